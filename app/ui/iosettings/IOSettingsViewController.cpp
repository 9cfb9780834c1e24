/*
 * Runs the I/O settings window: it shows the page of the selected port or the global EQ, and sends
 * edits to the unit. The browser model's "selectedIO" drives it. A change of it first cancels a
 * pedal calibration, then picks the child page, rebuilds the headphone rows, applies the mute
 * state and refreshes the calibration controls, in that order, since the later steps work on the
 * page the first one selected. Actions change the models or send messages, and observers set up in
 * connectToModel bring the view up to date. Metering and preset subscriptions are taken while the
 * view is loaded and given back when it unloads.
 */
#include "app/ui/iosettings/IOSettingsViewController.h"

#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/iosettings/IOSettingViewControllerDefinition.h"
#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/ui/shell/ModelObservation.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GlobalEQMessageSender.h"
#include "app/usb/senders/IOSettingsMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

namespace velmo::malvor::common
{
namespace
{
bool readBool (const velmo::mvc::ModelNode* node, const char* name) { return node != nullptr && (bool) node->get (name); }

// Does nothing for a null component, for one that is not a TextLabel or for a label without a
// style, so callers can pass the result of a lookup unchecked. The colour is set on the style
// object, hence the explicit repaint of the label.
void setLabelColour (juce::Component* component, int paletteIndex)
{
    auto* label = dynamic_cast<velmo::layout::TextLabel*> (component);
    auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
    if (style == nullptr)
        return;
    style->setColour ("normalTextColour", layout::paletteColour (paletteIndex));
    label->repaint();
}

/** A component that only some pages have (the mute overlays, the pedal buttons): none, and no
    log line, on a page without it. */
std::shared_ptr<juce::Component> partOf (const velmo::mvc::ViewController& panel, const char* name)
{
    const auto view = panel.isViewLoaded() ? panel.getView() : nullptr;
    return view != nullptr && view->hasComponent (name) ? view->getComponent (name) : nullptr;
}

// Shows a state without sending a notification, so that following the model does not set off the
// button's own click handling. Null and components that are not buttons are ignored.
void setToggle (juce::Component* component, bool on)
{
    if (auto* button = dynamic_cast<juce::Button*> (component))
        button->setToggleState (on, juce::dontSendNotification);
}
} // namespace

IOSettingsViewController::~IOSettingsViewController() = default;

juce::String IOSettingsViewController::getTitle (bool globalEQSelected) const
{
    const auto found = titlesBySelection.find (globalEQSelected);
    return found != titlesBySelection.end() ? found->second : juce::String();
}

juce::String IOSettingsViewController::selectedIO() const
{
    const auto browser = getAttachedModel();
    return browser != nullptr ? browser->get ("selectedIO").toString() : juce::String();
}

void IOSettingsViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // The button is held down while the menu is open; the menu's closing callback in
    // showSpecialPresetsMenu releases it.
    registerAction ("openIOPresetsMenu", [this] (const ActionArguments&) {
        if (auto button = findInView<juce::Button> ("ioPresetsButton"))
            button->setToggleState (true, juce::dontSendNotification);
        showPresetsMenuForSelectedIO();
    });
    // The pedal is the last digit of the selection, so "exp2" gives 2. One action serves two
    // buttons: a source whose name contains "recalibrate" starts the calibration, and any other
    // source, or none, ends it.
    registerAction ("recalibrateExp", [this] (const ActionArguments& arguments) {
        const int pedal = selectedIO().getLastCharacters (1).getIntValue();
        const bool start = arguments.source != nullptr && arguments.source->getName().contains ("recalibrate");
        recalibrate (pedal, start);
    });
    // Names pedal 1 outright. On the "exp12" page the last digit would give 2, while
    // updateRecalibrationState shows pedal 1 there.
    registerAction ("recalibrateExp1", [this] (const ActionArguments& arguments) {
        recalibrate (1, arguments.source != nullptr && arguments.source->getName().contains ("recalibrate"));
    });
    registerAction ("updateIOSettingsUSB", [this] (const ActionArguments& arguments) {
        auto* unit = settingsUnitFor ("the I/O setting");
        auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
        if (unit != nullptr && main != nullptr)
            IOSettingsMessageSender (unit).updateIOSettings (*main, arguments.value.toString());
    });

    // Registers one action that sends one general setting. The settings node is looked up when the
    // action runs, not when it is registered, so the value sent is the one in the model at that
    // moment; if the node is gone, nothing is sent.
    const auto general = [this] (const char* action, const char* what, std::function<bool (const GeneralSettingsMessageSender&, const velmo::mvc::ModelNode&)> send) {
        registerAction (action, [this, what, send] (const ActionArguments&) {
            const auto node = deviceSettingsNode.lock();
            if (node != nullptr)
                sendGeneralSettings (what, [&] (const GeneralSettingsMessageSender& sender) { return send (sender, *node); });
        });
    };
    general ("updateMidiOverUSB", "MIDI over USB", [] (const auto& s, const auto& n) { return s.updateMidiOverUSB ((bool) n.get ("midiOverUSB")); });
    general ("updateMidiThru", "MIDI thru", [] (const auto& s, const auto& n) { return s.updateMidiThru ((bool) n.get ("midiThru")); });
    general ("updateIgnoreDuplicatePC", "the duplicate PC filter",
             [] (const auto& s, const auto& n) { return s.ignoreDuplicatePC ((bool) n.get ("ignoreDuplicatePC")); });
    general ("updateMidiClockIn", "MIDI clock in", [] (const auto& s, const auto& n) { return s.updateMidiClockIn ((bool) n.get ("midiClockIn")); });
    general ("updateMidiChannel", "the MIDI channel", [] (const auto& s, const auto& n) { return s.updateMidiChannel ((int) n.get ("midiChannel")); });
    // The clock-out value sits one level deeper than the others, in "midiDynamicSettings"; 0 is
    // sent when that node is absent.
    general ("updateMidiClockOut", "MIDI clock out", [] (const auto& s, const auto& n) {
        const auto dynamic = n.getSubModel ("midiDynamicSettings");
        return s.updateMidiClockOut (dynamic != nullptr ? (int) dynamic->get ("midiClockOut") : 0);
    });

    // One action per output port, with the port captured by value. The names must match those
    // updateHeadphoneFeeds gives its knobs: the knob for port 2 runs "updateIOHPFeed2".
    for (int port = 0; port < numOutputPorts; ++port)
        registerAction ("updateIOHPFeed" + juce::String (port), [this, port] (const ActionArguments&) {
            auto* unit = settingsUnitFor ("the headphone feed");
            auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
            if (unit != nullptr && main != nullptr)
                IOSettingsMessageSender (unit).updateIOHPFeed (*main, port);
        });

    registerAction ("updateGlobalEQSelected", [this] (const ActionArguments&) { toggleGlobalEQ(); });
    registerAction ("setGlobalEQBypass", [this] (const ActionArguments&) { toggleGlobalEQBypass(); });
}

void IOSettingsViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
    if (main != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "globalEQDisabled" }, [this] {
            updateGlobalEQStatusLabel();
            updateGlobalEQBypassIndicator();
        }));

    // The chains are kept because updateHeadphoneFeeds builds its rows from this list. Clearing it
    // first keeps a repeated connection from listing the chains twice.
    observedChains.clear();
    auto* grid = getMainStateController() != nullptr ? getMainStateController()->getGridStateController() : nullptr;
    if (const auto program = grid != nullptr ? grid->getProgram() : nullptr)
        for (int i = 0; i < program->getNumChains(); ++i)
            if (auto chain = program->getChain (i))
            {
                observeModel (chain, velmo::mvc::ModelObserverSpec ("output", velmo::mvc::ModelObserverSpec::didChangeLate, [this] { updateHeadphoneFeeds(); }), 0);
                observedChains.push_back (chain);
            }

    if (globalEQModel != nullptr)
        observeModel (globalEQModel, velmo::mvc::ModelObserverSpec (juce::StringArray { "out12assigned", "out34assigned", "bypass" }, velmo::mvc::ModelObserverSpec::didChangeLate, [this] {
                          updateGlobalEQHeader();
                          updateGlobalEQBypassIndicator();
                      }), 0);

    // Two moments of the same change are used. After it, the page is rebuilt; updateSelectedIO has
    // to come first because the other three work on the current child, and the mute state has to
    // follow the headphone rows. Before it, the calibration is cancelled while the old selection
    // can still be read.
    if (const auto browser = getAttachedModel())
        observeModelWithSpecs (browser,
                               { velmo::mvc::ModelObserverSpec (juce::StringArray { "selectedIO", "selectedUSBPanel" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                [this] {
                                                                    updateSelectedIO();
                                                                    updateHeadphoneFeeds();
                                                                    updateOutputMuteState();
                                                                    updateRecalibrationState();
                                                                }),
                                 velmo::mvc::ModelObserverSpec ("selectedIO", velmo::mvc::ModelObserverSpec::willChangeLate, [this] { cancelRecalibration(); }) },
                               0);

    const auto settings = deviceSettingsNode.lock();
    if (settings == nullptr)
        return;
    // Linked and separate outputs have different pages, so a change of linking has to select the
    // page again before its mute state is applied.
    observeModel (settings, velmo::mvc::ModelObserverSpec (juce::StringArray { "output12Linked", "output34Linked" }, velmo::mvc::ModelObserverSpec::didChangeLate, [this] {
                      updateSelectedIO();
                      updateHeadphoneFeeds();
                      updateOutputMuteState();
                  }), 0);
    for (const auto* pedal : { "exp1Settings", "exp2Settings" })
        if (auto node = settings->getSubModel (pedal))
            registerPropertyObserver (ModelObservation::ofProperties (*node, { "recalibrating" }, [this] { updateRecalibrationState(); }));

    // Collects the names of the models that may carry a mute: the two linked pairs plus the port
    // model of each jack. Each name is added once, so a model named by several jacks gets a single
    // observer. Empty names and models without a "mute" property are dropped below.
    juce::StringArray muted { "output12Settings", "output34Settings" };
    if (const auto plugButtons = ioModel != nullptr ? ioModel->getSubModel<velmo::mvc::ListModelNode> ("plugButton") : nullptr)
        for (const auto& element : plugButtons->getItems())
            if (element != nullptr)
                muted.addIfNotAlreadyThere (element->get ("portModel").toString());
    for (const auto& name : muted)
        if (auto node = name.isNotEmpty() ? settings->getSubModel (name) : nullptr; node != nullptr && node->getPropertyDefinition ("mute") != nullptr)
            observeModel (node, velmo::mvc::ModelObserverSpec ("mute", velmo::mvc::ModelObserverSpec::didChangeLate, [this] { updateOutputMuteState(); }), 0);
}

void IOSettingsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    // Leaves before metering is switched on or a page is selected, when the window is closed for
    // want of a layout.
    if (closeWindowWithoutLayout (*this, "I/O settings"))
        return;
    updateSelectedIO();
    updateHeadphoneFeeds();
    updateOutputMuteState();
    // The flag records that this window switched the meters on, so a second load does not enable
    // them twice and viewWillUnload disables them only if they were enabled here.
    if (auto* main = getMainStateController(); main != nullptr && main->getUsbController() != nullptr && ! meteringIO)
    {
        main->getUsbController()->enableIOMeters();
        meteringIO = true;
    }
}

// Gives back what the loaded view had taken, before the base class unloads it: the I/O meters if
// this window enabled them, and the preset subscription if one is held.
void IOSettingsViewController::viewWillUnload()
{
    auto* main = getMainStateController();
    if (meteringIO && main != nullptr && main->getUsbController() != nullptr)
        main->getUsbController()->disableIOMeters();
    meteringIO = false;
    holdPresetUpdates (PresetUpdates::none);
    BaseMalvorViewController::viewWillUnload();
}

void IOSettingsViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateGlobalEQStatusLabel();
    updateGlobalEQHeader();
    updateGlobalEQBypassIndicator();
    updateRecalibrationState();
}

// The bypass switch has one of two horizontal positions, x = 623 with the global EQ shown and 653
// otherwise, and keeps its y. This runs after the base class's layout step, and
// updateGlobalEQHeader calls it as well, since a change of page moves the switch without a new
// layout.
void IOSettingsViewController::viewDidLayout()
{
    BaseMalvorViewController::viewDidLayout();
    if (auto bypass = findInView<juce::Component> ("globalEQBypassSwitch"))
        bypass->setTopLeftPosition (isGlobalEQShown() ? 623 : 653, bypass->getY());
}

void IOSettingsViewController::holdPresetUpdates (PresetUpdates kind)
{
    // The unit counts the subscriptions: the window holds at most one, of the kind it shows,
    // so that switching pages back and forth and closing leaves both counts where they were.
    if (kind == heldPresetUpdates)
        return;
    auto* main = getMainStateController();
    auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr;
    if (presets != nullptr)
    {
        // The old kind is released before the new one is taken. Going from the "usb" page to
        // "globalEQ", for example, drops the I/O subscription and then adds the global EQ one;
        // PresetUpdates::none only releases.
        if (heldPresetUpdates == PresetUpdates::ioSettings)
            presets->unsubscribeIOSettingsPresets();
        else if (heldPresetUpdates == PresetUpdates::globalEQ)
            presets->unsubscribeGlobalEQPresets();
        if (kind == PresetUpdates::ioSettings)
            presets->subscribeIOSettingsPresets();
        else if (kind == PresetUpdates::globalEQ)
            presets->subscribeGlobalEQPresets();
    }
    // Without a preset controller nothing was subscribed, so none is recorded and a later call
    // tries again instead of returning early above.
    heldPresetUpdates = presets != nullptr ? kind : PresetUpdates::none;
}

// Returns null both for a missing child, which is logged, and when the cast gives none; callers
// have to test the result.
std::shared_ptr<IOSettingViewController> IOSettingsViewController::getIOSettingChild (velmo::mvc::ViewController& panel,
                                                                                     const juce::String& identifier) const
{
    auto child = panel.findChild (identifier);
    if (child == nullptr)
    {
        VELMO_LOG_ERROR ("CANNOT FIND CHILD VIEW CONTROLLER: " << identifier);
        return nullptr;
    }
    return castController<IOSettingViewController> (child);
}

void IOSettingsViewController::nameSettings (velmo::mvc::ViewController& panel, const juce::StringArray& settings, const juce::String& name) const
{
    for (const auto& setting : settings)
        if (auto row = getIOSettingChild (panel, setting))
        {
            // The name has to be set first, because the update takes the caption from it.
            row->setSettingName (name);
            row->updateSettingNameTexts();
        }
}

// Maps the selection to the name of a child page, selects it and then adjusts what depends on it:
// captions, the preset subscription, the header and the title colour. A selection that is not
// among the property's enum values changes nothing, so the page shown before stays.
void IOSettingsViewController::updateSelectedIO()
{
    const auto browser = getAttachedModel();
    if (browser == nullptr)
        return;
    const auto selection = selectedIO();
    if (velmo::mvc::indexOfEnumValue (browser->getPropertyDefinition ("selectedIO"), selection) < 0)
        return;

    // The global EQ has its own container and title colour and needs no device settings, so it is
    // dealt with completely here and returns.
    if (selection == "globalEQ")
    {
        holdPresetUpdates (PresetUpdates::globalEQ);
        updateGlobalEQHeader();
        setSelectedChild ("globalEQViewController");
        setComponentVisible ("globalEQContainer", true);
        setLabelColour (findInView<juce::Component> ("titleSelectedIOLabel").get(), 19);
        return;
    }

    const auto settings = deviceSettingsNode.lock();
    const bool linked12 = readBool (settings.get(), "output12Linked"), linked34 = readBool (settings.get(), "output34Linked");
    // The default name is the selection plus "ViewController", so "input1" gives
    // "input1ViewController". The branches below replace it where the page's name differs or
    // depends on the linking or the USB panel.
    juce::String child = selection + "ViewController";
    juce::String caption;
    juce::StringArray captioned;
    // Only panel 2 selects the second USB page; any other value shows the first.
    if (selection == "usb")
        child = (int) browser->get ("selectedUSBPanel") == 2 ? "usb2ViewController" : "usbViewController";
    else if (selection == "input1" || selection == "input2")
    {
        // For "input2" the level and meter rows are both captioned "INPUT 2 LEVEL". The caption is
        // derived from the selection, as for the sends and returns below.
        caption = "INPUT " + selection.getLastCharacters (1) + " LEVEL";
        captioned = { "inputLevelViewController", "meterViewController" };
    }
    else if (selection == "out12")
        child = linked12 ? "outputs12LinkedViewController" : "outputs12ViewController";
    else if (selection == "out34")
        child = linked34 ? "outputs34LinkedViewController" : "outputs34ViewController";
    else if (selection == "send1" || selection == "send2")
    {
        caption = "SEND " + selection.getLastCharacters (1) + " LEVEL";
        captioned = { "levelViewController", "meterViewController" };
    }
    else if (selection == "ret1" || selection == "ret2")
    {
        // The selection's short form differs from the page's name: "ret1" gives
        // "return1ViewController" and the caption "RET 1 LEVEL".
        child = "return" + selection.getLastCharacters (1) + "ViewController";
        caption = "RET " + selection.getLastCharacters (1) + " LEVEL";
        captioned = { "levelViewController", "meterViewController" };
    }
    else if (selection == "ret12")
        child = "return12ViewController";
    else if (selection == "headphones")
        child = "hpViewController";

    // Selecting comes before naming, because getCurrentChild must return the new page for its rows
    // to be captioned.
    setSelectedChild (child);
    if (auto panel = getCurrentChild(); panel != nullptr && ! captioned.isEmpty())
        nameSettings (*panel, captioned, caption);

    holdPresetUpdates (PresetUpdates::ioSettings);
    updateGlobalEQHeader();
    setComponentVisible ("globalEQContainer", false);
    setLabelColour (findInView<juce::Component> ("titleSelectedIOLabel").get(), 16);
}

// Rebuilds the rows of the headphones page from the outputs the program's chains are routed to: a
// level knob and a meter for each distinct physical output. It does nothing while another page is
// selected. The rows made earlier are removed first, so repeated calls do not pile them up, and
// without device settings the page is left without feeds.
void IOSettingsViewController::updateHeadphoneFeeds()
{
    if (selectedIO() != "headphones")
        return;
    auto panel = getCurrentChild();
    if (panel == nullptr)
        return;
    for (const auto& feed : headphoneFeedControllers)
        panel->removeChild (feed);
    headphoneFeedControllers.clear();

    auto* factory = velmo::mvc::ViewControllerFactory::getInstance();
    const auto settings = deviceSettingsNode.lock();
    const auto feeds = settings != nullptr ? settings->getSubModel<velmo::mvc::ArrayModelNode> ("hpSettings") : nullptr;
    if (factory == nullptr || feeds == nullptr)
        return;

    // Makes the controller, adds it to the page and then loads its view. Only a controller the
    // page accepted is remembered, since headphoneFeedControllers is the list the next rebuild
    // removes from the page.
    const auto add = [&] (const std::shared_ptr<IOSettingViewControllerDefinition>& definition) {
        auto made = factory->createWithDefinition (definition, getManager(), panel.get(), {});
        if (made == nullptr || ! panel->addChild (made))
            return;
        panel->loadAndAttachChild (made, {}, false);
        headphoneFeedControllers.push_back (made);
    };
    // Builds the definition in code, with the type, layout and view filled in here. The view names
    // the place on the page where the row goes. The result is null if the factory makes a
    // different kind of definition.
    const auto makeDefinition = [&] (const juce::String& name, const juce::String& view) {
        auto definition = std::dynamic_pointer_cast<IOSettingViewControllerDefinition> (factory->makeDefinition ("ioSettingViewController"));
        if (definition != nullptr)
        {
            definition->type = "ioSettingViewController";
            definition->name = name;
            definition->layout = "ioSettingView.xml";
            definition->view = view;
        }
        return definition;
    };

    // Ports that already have a place. Two chains routed to the same output give one knob and one
    // meter, and the size of this list is also the index of the next free place.
    std::vector<int> handled;
    for (const auto& chain : observedChains)
    {
        const int port = (int) chain->get ("output");
        if (! IOUtils::isPhysicalOutput (port) || std::find (handled.begin(), handled.end(), port) != handled.end())
            continue;
        // The page has four places for feeds; a program routing to more outputs shows the first four.
        if ((int) handled.size() == maxHeadphoneFeeds)
            break;
        // Counts from 0, so the third distinct output gets place 2: its knob goes to "control3"
        // and its meter to "control8".
        const int place = (int) handled.size();
        handled.push_back (port);
        const auto name = IOUtils::getOutputShortName (ioModel.get(), port);
        // Null when the port has no entry in "hpSettings". The knob is then left out, but the port
        // keeps its place and can still get a meter.
        const auto feed = juce::isPositiveAndBelow (port, feeds->getNumItems()) ? feeds->getItemUnchecked (port) : nullptr;

        if (auto knob = makeDefinition ("hpFeed" + juce::String (port), "control" + juce::String (place + 1)); knob != nullptr && feed != nullptr)
        {
            knob->model = feed;
            knob->property = "level";
            knob->widgetType = "knob";
            knob->settingName = name.toUpperCase();
            knob->valuePostfix = " dB";
            knob->knobOffAtMin = true;
            // Replaces the default action, so an edit of this knob runs the action registered for
            // its own port in registerActions.
            knob->updateActionName = "updateIOHPFeed" + juce::String (port);
            add (knob);
        }

        // One output can stand for several metered ports. Only those with a settings model on this
        // unit are collected, as model paths; if none is left, the output gets no meter.
        juce::StringArray sources;
        for (const int meterPort : IOUtils::getOutputPortComponents (port))
            if (const auto model = IOUtils::getOutputSettingsName (meterPort); model.has_value() && settings->getSubModel (*model) != nullptr)
                sources.add (settings->getSubModel (*model)->getPath());
        if (sources.isEmpty())
            continue;
        if (auto meter = makeDefinition ("hpFeedMeter" + juce::String (port), "control" + juce::String (place + 6)))
        {
            meter->property = sources[0] + ":levelMeter";
            // Two sources share one dual meter, the second through property2; with a single source
            // the plain meter is used.
            if (sources.size() == 2)
            {
                meter->widgetType = "dualMeter";
                meter->property2 = sources[1] + ":levelMeter";
            }
            else
                meter->widgetType = "meter";
            meter->settingName = name;
            meter->valuePostfix = " dB";
            add (meter);
        }
    }
}

// Covers muted outputs with an overlay and disables their rows. It has to run after the page is
// selected and after the headphone rows are rebuilt, because it works on the current child's
// present rows.
void IOSettingsViewController::updateOutputMuteState()
{
    auto panel = getCurrentChild();
    if (panel == nullptr)
        return;
    auto top = partOf (*panel, "mutedOverlayTop");
    auto bottom = partOf (*panel, "mutedOverlayBottom");
    const auto settings = deviceSettingsNode.lock();
    const auto mute = [&] (const char* model) {
        const auto node = settings != nullptr ? settings->getSubModel (model) : nullptr;
        return readBool (node.get(), "mute");
    };
    // Applies a rule to the setting rows of the page, by identifier. Children of another type are
    // skipped, as are rows without an active container, such as those whose view is not loaded
    // yet.
    const auto forEachRow = [&] (const std::function<bool (const juce::String&)>& enabled) {
        for (const auto& child : panel->getChildren())
            if (child != nullptr && typeid (*child) == typeid (IOSettingViewController))
                if (auto* container = static_cast<IOSettingViewController&> (*child).getActiveContainer())
                    container->setEnabled (enabled (child->getIdentifier().toString()));
    };
    const auto show = [] (const std::shared_ptr<juce::Component>& overlay, bool visible) {
        if (overlay != nullptr)
            overlay->setVisible (visible);
    };

    const auto selection = selectedIO();
    if (selection == "out12" || selection == "out34")
    {
        const bool pair12 = selection == "out12";
        if (readBool (settings.get(), pair12 ? "output12Linked" : "output34Linked"))
        {
            const bool muted = mute (pair12 ? "output12Settings" : "output34Settings");
            show (top, muted);
            show (bottom, false);
            // A linked pair has one mute and one overlay. The "mute" row itself stays enabled,
            // otherwise the pair could not be unmuted from this page.
            forEachRow ([muted] (const juce::String& id) { return id == "mute" || ! muted; });
        }
        else
        {
            const bool muted1 = mute (pair12 ? "output1Settings" : "output3Settings");
            const bool muted2 = mute (pair12 ? "output2Settings" : "output4Settings");
            show (top, muted1);
            show (bottom, muted2);
            // Separate outputs are judged row by row: identifiers ending in "1" follow the first
            // output, the others the second, and rows containing "mute" stay enabled. With only
            // the first output muted, the rows ending in "1" are disabled and the rest stay
            // usable.
            forEachRow ([muted1, muted2] (const juce::String& id) { return id.contains ("mute") || ! (id.endsWith ("1") ? muted1 : muted2); });
        }
        return;
    }
    // Pages other than the two output pages are reset in full: overlays hidden, where there are
    // any, and all the setting rows enabled.
    show (top, false);
    show (bottom, false);
    forEachRow ([] (const juce::String&) { return true; });
}

// Switches the header between its two forms. With the global EQ shown, the button that opens it
// and the label beside it give way to the closing button, and the title changes. The status text
// and the position of the bypass switch depend on the same state, so both are refreshed at the
// end.
void IOSettingsViewController::updateGlobalEQHeader()
{
    const bool shown = isGlobalEQShown();
    if (auto open = findInView<juce::Component> ("openGlobalEQButton"))
    {
        setToggle (open.get(), shown);
        open->setVisible (! shown);
    }
    setComponentVisible ("globalEQLabelNearToggle", ! shown);
    if (auto title = findInView<velmo::layout::TextLabel> ("titleLabel"))
        title->setText (getTitle (shown), juce::dontSendNotification);
    setComponentVisible ("closeGlobalEQButton", shown);
    updateGlobalEQStatusLabel();
    viewDidLayout();
}

void IOSettingsViewController::updateGlobalEQStatusLabel()
{
    // The label is shared with the port pages, so its text and colour are left alone unless the
    // global EQ is shown.
    if (! isGlobalEQShown())
        return;
    auto label = findInView<velmo::layout::TextLabel> ("titleSelectedIOLabel");
    if (label == nullptr)
        return;
    auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
    const bool disabled = readBool (main, "globalEQDisabled");
    setLabelColour (label.get(), disabled ? 26 : 19);
    label->setText (disabled ? "Global EQ is disabled, please free up some CPU capacity" : "Parametric-5", juce::dontSendNotification);
}

// Both indicators show bypass when the global EQ is bypassed or when it is disabled. With
// "globalEQDisabled" true and "bypass" false they are on, though the stored bypass is unchanged.
void IOSettingsViewController::updateGlobalEQBypassIndicator()
{
    auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
    const bool bypassed = readBool (main, "globalEQDisabled") || readBool (globalEQModel.get(), "bypass");
    setToggle (findInView<juce::Component> ("openGlobalEQButtonBypassedIndicator").get(), bypassed);
    setToggle (findInView<juce::Component> ("globalEQBypassSwitch").get(), bypassed);
}

// Swaps the current page with the remembered one. From "input1", the first toggle selects
// "globalEQ" and remembers "input1"; the second selects "input1" again and remembers "globalEQ".
// Without a browser model or device settings nothing happens.
void IOSettingsViewController::toggleGlobalEQ()
{
    const auto browser = getAttachedModel();
    const auto settings = deviceSettingsNode.lock();
    if (browser == nullptr || settings == nullptr)
        return;
    // A copy taken before the selection changes: setting "selectedIO" below alters what
    // selectedIO() returns, and the old page still has to be stored.
    const auto selection = selectedIO();
    if (selection == "globalEQ")
    {
        // The remembered page is read here before the next line overwrites it.
        browser->set ("selectedIO", settings->get ("previousSelectedIO").toString());
        settings->set ("previousSelectedIO", juce::String ("globalEQ"));
    }
    else
    {
        browser->set ("selectedIO", juce::String ("globalEQ"));
        settings->set ("previousSelectedIO", selection);
    }
    // A one-time request: the flag is cleared before the window closes itself, so it applies to a
    // single toggle.
    if (closeOnGlobalEQToggle)
    {
        closeOnGlobalEQToggle = false;
        closeSelf (AllowClosing::AnyLevel);
    }
}

void IOSettingsViewController::toggleGlobalEQBypass()
{
    auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr;
    // A disabled global EQ cannot be switched out of bypass. The click may have changed the
    // switch, so it is put back on, and neither the model nor the unit is touched.
    if (readBool (main, "globalEQDisabled"))
    {
        setToggle (findInView<juce::Component> ("globalEQBypassSwitch").get(), true);
        return;
    }
    if (globalEQModel == nullptr)
        return;
    const bool bypass = ! readBool (globalEQModel.get(), "bypass");
    // The model is changed first and whether or not a unit is there; its observers then refresh
    // the indicators. The unit gets the same value if one is available.
    globalEQModel->set ("bypass", bypass);
    if (auto* unit = settingsUnitFor ("the global EQ bypass"))
        GlobalEQMessageSender (unit).updateBypass (bypass);
}

// Starts or ends the calibration of pedal 1 or 2; other numbers are ignored, such as the 0 that a
// selection without a final digit gives. The "recalibrating" flag is set even when no unit took
// the message, and its observer updates the buttons.
void IOSettingsViewController::recalibrate (int pedal, bool start)
{
    if (pedal != 1 && pedal != 2)
        return;
    if (auto* unit = settingsUnitFor ("the expression pedal calibration"))
        IOSettingsMessageSender (unit).recalibrateExpPedal (pedal, start);
    const auto settings = deviceSettingsNode.lock();
    if (auto node = settings != nullptr ? settings->getSubModel ("exp" + juce::String (pedal) + "Settings") : nullptr)
        node->set ("recalibrating", start);
}

void IOSettingsViewController::cancelRecalibration()
{
    // Runs before the selection changes: it still reads the page being left.
    const auto leaving = selectedIO();
    // The end message goes out whenever one of these pages is left, whether or not a calibration
    // was running.
    if (leaving == "exp1" || leaving == "exp2")
        recalibrate (leaving.getLastCharacters (1).getIntValue(), false);
}

void IOSettingsViewController::updateRecalibrationState()
{
    const auto selection = selectedIO();
    if (! selection.contains ("exp"))
        return;
    // The shared page stands for pedal 1 and needs its own case, since the trailing number of
    // "exp12" is 12. For "exp2" the trailing number is the pedal itself.
    updateRecalibrationControls (selection == "exp12" ? 1 : selection.getTrailingIntValue());
}

// Shows the two buttons as opposites. While a calibration runs, the recalibrate button is on and
// disabled and the save button is off and enabled; otherwise it is the other way round. Parts the
// page does not have are skipped, and without a settings node the state reads as not calibrating.
void IOSettingsViewController::updateRecalibrationControls (int pedal)
{
    auto panel = getCurrentChild();
    if (panel == nullptr || ! panel->isViewLoaded())
        return;
    const auto settings = deviceSettingsNode.lock();
    const auto node = settings != nullptr ? settings->getSubModel ("exp" + juce::String (pedal) + "Settings") : nullptr;
    const bool recalibrating = readBool (node.get(), "recalibrating");
    if (auto button = partOf (*panel, "recalibrateButton"))
    {
        setToggle (button.get(), recalibrating);
        button->setEnabled (! recalibrating);
    }
    if (auto button = partOf (*panel, "saveButton"))
    {
        setToggle (button.get(), ! recalibrating);
        button->setEnabled (recalibrating);
    }
    auto* label = dynamic_cast<velmo::layout::TextLabel*> (partOf (*panel, "extLabel").get());
    if (auto* style = label != nullptr ? label->getComponentStyle() : nullptr)
    {
        style->setColour ("normalTextColour", getColour (recalibrating ? "doubler" : "N100"));
        label->repaint();
    }
}
} // namespace velmo::malvor::common

namespace velmo::malvor::common
{
// Picks the preset repository by what the window shows: the global EQ's while it is shown,
// otherwise that of the I/O settings. Without a preset controller or a repository no menu opens.
void IOSettingsViewController::showPresetsMenuForSelectedIO()
{
    auto* main = getMainStateController();
    auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr;
    if (presets == nullptr)
        return;
    const bool globalEQ = isGlobalEQShown();
    if (auto model = globalEQ ? presets->getGlobalEQRepositoryModel() : presets->getIOSettingsRepositoryModel())
        showSpecialPresetsMenu (model, globalEQ ? velmo::mvc::SpecialPresetType::GlobalEQPreset : velmo::mvc::SpecialPresetType::IOPreset);
}

// Prepares the title, colour and property names for the kind of preset, then opens a menu with one
// item that saves the current parameters and one that opens the preset window. The callbacks can
// run after this method has returned, so they capture values and hold the window weakly.
void IOSettingsViewController::showSpecialPresetsMenu (std::shared_ptr<modelRepo::Model> model, const velmo::mvc::EnumBase& kind)
{
    if (model == nullptr)
        return;
    const bool globalEQ = kind == velmo::mvc::SpecialPresetType::GlobalEQPreset;
    const juce::String title = globalEQ ? "Global EQ Presets" : "I/O Settings Presets";
    const int colour = globalEQ ? 17 : 16;
    const juce::String activeProperty = globalEQ ? "activeGlobalEQPreset" : "activeIOSettingsPreset";
    auto factoryPresets = model->getSubModel ("factoryPresets");
    auto userPresets = model->getSubModel ("userPresets");
    // Identifies the repository in the save notification; 0 stands in when the model has no "id".
    const int modelId = model->hasProperty ("id") ? static_cast<int> (model->get ("id")) : 0;
    // The value is copied out because the callbacks run later, when the object behind the kind
    // reference need not exist any more.
    const auto kindValue = kind.value;
    auto weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this());
    auto style = layout::findMalvorMenuItemStyle (getManager().getLayoutFactory(), "mainMenuItem", false);

    auto fill = [weak, model, factoryPresets, userPresets, modelId, title, colour, activeProperty, kindValue, style] (juce::PopupMenu& menu) {
        // Read when the menu is filled, so the save item reflects the preset active at that
        // moment.
        auto presetsModel = getCurrentMainModelNode ("specialPresets");
        const auto active = presetsModel != nullptr ? velmo::mvc::PropertyTypeModel::getNode (presetsModel->get (activeProperty)) : nullptr;
        layout::addMalvorMenuItem (menu, style, "Save Current Parameters as...", false, active == nullptr, [modelId] {
            // The record is reference counted. The var made from it holds its own reference, so
            // the record outlives this callback if the notification is kept.
            specialPresets::SpecialPresetNotificationData::Ptr record (new specialPresets::SpecialPresetNotificationData());
            record->hash = modelId;
            if (auto* service = NotificationService::getInstance())
                service->sendNotification (velmo::mvc::Notification()
                                               .setName (notifications::saveCurrentParametersAsSpecialPresetNotification)
                                               .setData (juce::var (record.get())));
        });
        menu.addSeparator();
        layout::addMalvorMenuItem (menu, style, title, false, true, [weak, factoryPresets, userPresets, title, colour, activeProperty, kindValue] {
            // Window and browser model are looked up again at the click, as either may have gone
            // since the menu was built; then nothing opens.
            auto owner = weak.lock();
            auto specialPresetsNow = getCurrentMainModelNode ("specialPresets");
            auto browser = specialPresetsNow != nullptr ? specialPresetsNow->getSubModel ("specialPresetsBrowser") : nullptr;
            if (owner == nullptr || browser == nullptr)
                return;
            // The browser model is given its sources, the preset type and the name of the
            // active-preset property before the window opens, so that these are in place from the
            // start.
            browser->set ("factoryPresetsSourceModel", velmo::mvc::PropertyTypeModel::makeValue (factoryPresets));
            browser->set ("userPresetsSourceModel", velmo::mvc::PropertyTypeModel::makeValue (userPresets));
            browser->set ("specialPresetType", kindValue);
            browser->set<juce::String> ("activeSpecialPresetProperty", activeProperty);
            openSpecialPresetWindow (*owner, title, {}, layout::paletteColour (colour), {});
        });
    };
    // Releases the button that "openIOPresetsMenu" held down. The static cast is valid because the
    // weak pointer was made from this very controller, and a window closed in the meantime is
    // skipped.
    auto closed = [weak] (int) {
        if (auto owner = std::static_pointer_cast<IOSettingsViewController> (weak.lock()))
            if (auto button = owner->findInView<juce::Button> ("ioPresetsButton"))
                button->setToggleState (false, juce::dontSendNotification);
    };
    auto target = findInView<juce::Component> ("ioPresetsButton");
    showMenu (getDefaultMenuOptions().withTargetComponent (target.get()), "malvorMenu", fill, closed);
}
} // namespace velmo::malvor::common
