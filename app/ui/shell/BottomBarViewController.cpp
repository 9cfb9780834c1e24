/*
 * Connects the controls of the bottom bar to the state of the application: tempo, tuner, CPU load,
 * gig view, global EQ and gate indicators, and the size menu. Actions mostly change a state
 * controller or a model, and the observers set up in connectToModel then bring the new state back
 * to the controls through the update methods. Those methods read the models afresh and do nothing
 * for a component that is not there, so they can run in any state of the view. viewDidAppear runs
 * them once to bring a new view into step. Observers on the loaded preset come and go with it, and
 * presetProgram marks whether they are in place.
 */
#include "app/ui/shell/BottomBarViewController.h"

#include "app/core/ServiceEnvironment.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/services/StateProvider.h"
#include "app/state/GridStateController.h"
#include "app/state/IApplicationStateController.h"
#include "app/state/ITempoStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/iosettings/IOSettingsViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/GlobalModuleActivityIndicator.h"
#include "app/ui/shell/InputState.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/TunerMessageSender.h"
#include "velmo_application/VersionText.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/Tuner.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <cmath>

#ifndef MALVOR_CREDIT_TEXT
 // Used when the build does not define a credit text of its own; the release stage below works the
 // same way.
 #define MALVOR_CREDIT_TEXT "Developed by Brantel"
#endif
#ifndef MALVOR_RELEASE_STAGE
 #define MALVOR_RELEASE_STAGE 0
#endif

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;
using AllowClosing = velmo::mvc::ViewController::AllowClosing;
using Indicator = layout::GlobalModuleActivityIndicator;

// Indexed by note number modulo 12: 69 % 12 is 9, which is "A".
const char* const noteNames[12] { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" };

// This reader and the two after it turn a null node or an unset property into false or zero, so
// callers can pass on the result of a failed lookup unchecked.
bool readBool (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

int readInt (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

double readDouble (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? 0.0 : static_cast<double> (value);
}

// Null until the provider exists and has been started; asking does not create it.
IApplicationStateController* applicationState()
{
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? &provider->getApplicationStateController() : nullptr;
}

GridStateController* gridState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

/** Whole BPM and load values round halves away from zero. */
int roundHalfAway (double value) { return static_cast<int> (std::lround (value)); }
} // namespace

BottomBarViewController::BottomBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // Both constructors fetch the models so that connectToModel finds the members filled. A model
    // that is missing at this point leaves its member null, and observe passes over it.
    takeModels();
}

BottomBarViewController::BottomBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    takeModels();
}

BottomBarViewController::~BottomBarViewController()
{
    presetProgram.reset();
    tempoRange = juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f);
    tempoModel.reset();
    tunerModel.reset();
    gridModel.reset();
}

void BottomBarViewController::takeModels()
{
    gridModel = mainSubModel ("grid");
    tunerModel = mainSubModel ("tuner");
    // Taken as a list because its items are read by position: item 0 holds the global tempo and
    // item 1 the tempo type.
    if (auto* main = mainModel())
        tempoModel = main->getSubModel<velmo::mvc::ListModelNode> ("tempo");
}

juce::String BottomBarViewController::getCreditText() { return MALVOR_CREDIT_TEXT; }
int BottomBarViewController::getReleaseStage() { return MALVOR_RELEASE_STAGE; }

//==============================================================================
template <typename T>
std::shared_ptr<T> BottomBarViewController::find (const char* name) const
{
    // Model observers can fire while no view is loaded, so each lookup checks for one. A component
    // of another type than T also gives null.
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    return std::dynamic_pointer_cast<T> (getView()->getComponent (name));
}

void BottomBarViewController::setVisible (const char* name, bool visible) const
{
    if (auto component = find<juce::Component> (name))
        component->setVisible (visible);
}

velmo::mvc::ModelNode* BottomBarViewController::mainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> BottomBarViewController::mainSubModel (const char* name) const
{
    auto* model = mainModel();
    return model != nullptr ? model->getSubModel (name) : nullptr;
}

// Accepts a null node and then registers nothing, which lets the callers hand over chained lookups
// without testing each one.
void BottomBarViewController::observe (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::StringArray& names,
                                       std::function<void()> callback)
{
    if (node != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*node, names, std::move (callback)));
}

//==============================================================================
void BottomBarViewController::registerActions()
{
    registerAction ("resetHoverDevice", [this] (const ActionArguments&) { resetHoverDevice(); });
    registerAction ("tunerButtonAction", [this] (const ActionArguments&) { tunerButtonAction(); });
    // Flips the state and leaves the button alone; the "tempoSelected" observer sets its toggle.
    // The MIDI and tuner buttons follow their state in the same way.
    registerAction ("showTempoPanel", [] (const ActionArguments&) {
        if (auto* main = getMainStateController())
            main->setTempoSelected (! main->isTempoSelected());
    });
    registerAction ("setTempoFromText", [this] (const ActionArguments& arguments) { setTempoFromText (arguments.value); });
    registerAction ("setTempoFocusGained", [this] (const ActionArguments&) { setTempoEditing (true); });
    registerAction ("setTempoFocusLost", [this] (const ActionArguments&) { setTempoEditing (false); });
    // Registers the tap and no more. The tempo worked out from the taps comes back through the
    // "tapTempo" observer, which hands it to setTempo.
    registerAction ("handleTapTempo", [] (const ActionArguments&) {
        auto* main = getMainStateController();
        if (auto* tempo = main != nullptr ? main->getTempoStateController() : nullptr)
            tempo->registerTap();
    });
    registerAction ("resetHighlight", [this] (const ActionArguments&) { showToggled ("tapButton", false); });
    registerAction ("showMidiPanel", [] (const ActionArguments&) {
        if (auto* main = getMainStateController())
            main->setPresetMidiOutSelected (! main->isPresetMidiOutSelected());
    });
    registerAction ("toggleGigviewVisibility", [] (const ActionArguments&) {
        if (auto* grid = gridState())
            grid->toggleGigView();
    });
    registerAction ("setCPULoad", [this] (const ActionArguments&) { setCpuLoadSelectedFromButton(); });
    registerAction ("globalGateAction", [this] (const ActionArguments&) { globalGateAction(); });
    registerAction ("globalEQAction", [this] (const ActionArguments&) { globalEQAction(); });
    registerAction ("showAboutModal", [this] (const ActionArguments&) { showAboutModal(); });
    registerAction ("showSizeMenu", [this] (const ActionArguments& arguments) { showSizeMenu (arguments.source); });
}

void BottomBarViewController::connectToModel()
{
    // A preset may already be loaded when the bar connects. If there is none, this leaves
    // presetProgram null and the "presetLoaded" observer tries again later.
    connectToPresetModels();

    auto* main = mainModel();
    const auto mainNode = main != nullptr ? main->shared_from_this() : nullptr;
    const auto deviceSettings = mainSubModel ("deviceSettings");

    // The clock settings decide both whether the tempo may be edited and which tempo is displayed,
    // so both are refreshed.
    observe (deviceSettings, { "internalMidiClockEnabled", "externalMidiClockTempoValue", "externalMidiClockOutOfRange" }, [this] {
        updateTempoControlsEnabled();
        updateTempoDisplay();
    });
    observe (deviceSettings != nullptr ? deviceSettings->getSubModel ("globalEQ") : nullptr, { "bypass" }, [this] { updateGlobalEQIndicator(); });
    observe (tempoModel, { "tapTempo" }, [this] {
        auto* state = getMainStateController();
        if (auto* tempo = state != nullptr ? state->getTempoStateController() : nullptr)
            setTempo (static_cast<double> (tempo->getTapTempo()));
    });
    observe (mainNode, { "tunerSelected" }, [this] { updateTunerButton(); });
    observe (mainNode, { "tempoSelected" }, [this] { updateTempoButton(); });
    observe (mainNode, { "presetMidiOutSelected" }, [this] {
        if (auto* state = getMainStateController())
            showToggled ("midiButton", state->isPresetMidiOutSelected());
    });
    observe (mainNode, { "gigviewSelected" }, [this] { updateGigviewButton(); });
    observe (mainNode, { "cpuLoadSelected" }, [this] {
        updateCpuLoadButtonState();
        // The colours of the new selection state at once, not only at the next load report.
        updateCpuLoad();
        // Both indicators are also shown while the CPU load is selected, so their visibility has
        // to follow this property too.
        updateGlobalEQIndicator();
        updateGlobalGateIndicator();
    });
    observe (mainNode, { "inputGateControlDisabled" }, [this] { updateGlobalGateIndicator(); });
    observe (mainNode, { "globalEQDisabled" }, [this] { updateGlobalEQIndicator(); });
    observe (gridModel, { "presetLoaded" }, [this] { presetLoadedChanged(); });
    // The tempo display reads the tempo node of the selected scene when the tempo type is 0, so a
    // change of scene can change the number without any tempo value changing.
    observe (gridModel, { "selectedScene" }, [this] {
        updateGlobalGateIndicator();
        updateTempoDisplay();
    });
    observe (gridModel, { "cpuLoad" }, [this] { updateCpuLoad(); });
    // This refills the frequency table and does not redraw the tuner; the new reference shows with
    // the next "meter" value.
    observe (tunerModel, { "frequencyOffset" }, [this] { updateNoteFrequencies(); });
    observe (tunerModel, { "meter" }, [this] { updateLiveTuner(); });
    observe (tunerModel, { "liveTunerVisible" }, [this] { updateLiveTunerVisibility(); });
    // A change of the global tempo (item 0) or of the tempo type (item 1) can both alter what the
    // display shows.
    for (const int item : { 0, 1 })
        observe (tempoItem (item), { "value" }, [this] { updateTempoDisplay(); });
    observe (tempoModel, { "prerollEnabled" }, [this] { updateTempoControlsEnabled(); });
}

void BottomBarViewController::viewDidLoad()
{
    auto* main = getMainStateController();
    if (auto* tempo = main != nullptr ? main->getTempoStateController() : nullptr)
    {
        // Typed tempos are limited to the same range as tapped ones. Without a tempo controller
        // tempoRange keeps the value it had.
        const auto range = tempo->getTapTempoRange();
        tempoRange = juce::NormalisableRange<float> (range.getStart(), range.getEnd(), 0.0f, 1.0f);
    }
    if (auto editor = find<velmo::layout::NumberEditor> ("tempoEditLabel"))
        editor->setRange (tempoRange.start, tempoRange.end, 1.0);
    if (auto tuner = find<juce::Button> ("tunerButton"))
        tuner->setTooltip (tunerTooltip);
    if (auto credit = find<juce::Button> ("developedByButton"))
        credit->setButtonText (getCreditText());
}

void BottomBarViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateLiveTunerVisibility();
    // The table must be filled before updateLiveTuner, which looks the measured frequency up in
    // it.
    updateNoteFrequencies();
    updateLiveTuner();
    updateTunerButton();
    updateTempoButton();
    updateTempoControlsEnabled();
    updateGigviewButton();
    updateCpuLoadButtonState();
    updateCpuLoad();
    // A view that comes back starts with the up and down arrows and not with the check mark of an
    // edit left open.
    setTempoEditing (false);
    updateGlobalEQIndicator();
    updateGlobalGateIndicator();
    updateTempoDisplay();
    if (readBool (tunerModel.get(), "liveTunerVisible"))
    {
        // A live tuner left on keeps receiving the unit's pitch after the bar comes back.
        auto* main = getMainStateController();
        if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
            TunerMessageSender (usb).updateEnabledState (true);
    }
    updateVersionLabel();
}

// A layout pass repeats the visibility update, which also lays out the flex container for the
// parts now visible.
void BottomBarViewController::viewDidLayout() { updateLiveTunerVisibility(); }

//==============================================================================
void BottomBarViewController::resetHoverDevice()
{
    if (auto* grid = gridState())
        grid->clearHover();
    setTempoEditing (false);
}

void BottomBarViewController::showToggled (const char* name, bool toggled) const
{
    // Without a notification, because this only shows a state held elsewhere; sending one would
    // make the button report a change as if the user had made it.
    if (auto button = find<juce::Button> (name))
        button->setToggleState (toggled, juce::dontSendNotification);
}

void BottomBarViewController::updateTunerButton()
{
    if (auto* main = getMainStateController())
        showToggled ("tunerButton", main->isTunerSelected());
}

void BottomBarViewController::updateTempoButton()
{
    if (auto* main = getMainStateController())
        showToggled ("tempoButton", main->isTempoSelected());
}

void BottomBarViewController::updateGigviewButton()
{
    if (auto* grid = gridState())
        showToggled ("gigviewButton", grid->isGigviewSelected());
}

void BottomBarViewController::showAboutModal()
{
    getOrCreateChild (Options().attachedToRoot().withDefinition ("aboutViewController.xml").withName ("aboutViewController"));
}

//==============================================================================
// Size menu and version.
void BottomBarViewController::showSizeMenu (juce::Component* clicked)
{
    auto* button = dynamic_cast<velmo::layout::DrawableButton*> (clicked);
    if (button == nullptr)
    {
        VELMO_LOG_ERROR ("CANNOT CAST COMPONENT: " << (clicked != nullptr ? clicked->getName() : juce::String()));
        return;
    }

    // Above and to the left of the button.
    const float scale = juce::Component::getApproximateScaleFactorForComponent (button);
    const auto bounds = button->getScreenBounds();
    // The offsets are scaled because the bounds are in screen coordinates. At scale 1, a button of
    // 40 by 30 at (1000, 700) gives x = 1000 - (72 + 40) = 888 and y = 700 - (176 + 30) = 494.
    const juce::Rectangle<int> area (bounds.getX() - (static_cast<int> (72.0f * scale) + bounds.getWidth()),
                                     bounds.getY() - (static_cast<int> (176.0f * scale) + bounds.getHeight()), bounds.getWidth(),
                                     bounds.getHeight());
    const auto options = getDefaultMenuOptions().withTargetComponent (button).withTargetScreenArea (area);
    showToggleButtonMenu (
        *button, options, "malvorMenu", [this] (juce::PopupMenu& menu) { fillSizeMenu (menu); },
        [weak = weak_from_this(), this] (int result) {
            // The result arrives once the menu has closed, and the controller may have gone by
            // then; the weak pointer is tested before this is touched.
            if (weak.lock() != nullptr)
                sizeMenuItemChosen (result);
        });
}

void BottomBarViewController::fillSizeMenu (juce::PopupMenu& menu) const
{
    auto* application = applicationState();
    if (application == nullptr)
        return;
    const auto names = application->getWindowSizeList();
    // Item ids start at 1 because a popup menu answers 0 when it is dismissed without a choice.
    // sizeMenuItemChosen takes the 1 off again, so the third entry has id 3 and selects index 2.
    for (size_t i = 0; i < names.size(); ++i)
        menu.addItem (static_cast<int> (i) + 1, names[i], true, application->isWindowSizeSelected (i));
}

void BottomBarViewController::sizeMenuItemChosen (int result) const
{
    // Dismissing the menu leaves the window size as it is.
    if (result <= 0)
        return;
    if (auto* application = applicationState())
        application->setWindowSize (static_cast<size_t> (result - 1));
}

void BottomBarViewController::updateVersionLabel()
{
    const auto identity = serviceEnvironment::getApplicationIdentity();
    if (auto label = find<velmo::layout::TextLabel> ("versionLabel"))
        label->setText (velmo::application::VersionText::makeVersionLabelText (identity), juce::dontSendNotification);

    const auto badge = velmo::application::getReleaseStageBadge (getReleaseStage());
    // An empty badge text leaves the badge as the layout has it. The view is checked here because
    // the style name is set on it directly and not through find.
    if (badge.isNotEmpty() && isViewLoaded())
    {
        getView()->setNodeStyleName ("releaseStageBadge", badge);
        setVisible ("releaseStageBadge", true);
    }
}

//==============================================================================
// The loaded preset.
void BottomBarViewController::presetLoadedChanged()
{
    if (readBool (gridModel.get(), "presetLoaded"))
    {
        // Connecting comes before the updates because the gate indicator searches presetProgram
        // for an active gate and finds none while it is null.
        connectToPresetModels();
        updateGlobalGateIndicator();
        updateTempoDisplay();
    }
    else
    {
        disconnectPresetModels();
    }
}

void BottomBarViewController::connectToPresetModels()
{
    // A program already held means its observers are registered; returning here keeps a second
    // call from adding them twice.
    if (presetProgram != nullptr)
        return;
    auto* grid = gridState();
    presetProgram = grid != nullptr ? grid->getProgram() : nullptr;
    if (presetProgram == nullptr)
        return;

    observe (presetProgram, { "tempo" }, [this] { updateTempoDisplay(); });
    // All eight scenes are observed, not just the selected one, so nothing has to be registered
    // again when the scene changes. The grid cannot be null here, since the program came from it.
    for (int scene = 0; scene < 8; ++scene)
        observe (grid->getTempoValueNode (scene), { "value" }, [this] { updateTempoDisplay(); });
    for (int i = 0; i < presetProgram->getNumChains(); ++i)
    {
        auto chain = presetProgram->getChain (i);
        if (chain == nullptr)
            continue;
        // A chain without an input is left out of the search for an active gate, so a change of
        // input can turn the indicator on or off.
        observe (chain, { "input" }, [this] { updateGlobalGateIndicator(); });
        for (int c = 0; c < chain->getNumInputControls(); ++c)
        {
            auto control = chain->getInputControl (c);
            // Value 0 of parameter 1 is the same node that findActiveGateChain reads. A null
            // anywhere on the way ends in a null node, which observe ignores.
            auto gate = control != nullptr ? control->getParameter (1) : nullptr;
            observe (gate != nullptr ? gate->getValue (0) : nullptr, { "value" }, [this] { updateGlobalGateIndicator(); });
        }
    }
}

void BottomBarViewController::disconnectPresetModels()
{
    if (presetProgram == nullptr)
        return;
    // This walks the same nodes as connectToPresetModels. A node added to one of the two methods
    // has to be added to the other, or its observer outlasts the preset.
    removeModelObservers (presetProgram.get());
    if (auto* grid = gridState())
        for (int scene = 0; scene < 8; ++scene)
            if (auto value = grid->getTempoValueNode (scene))
                removeModelObservers (value.get());
    for (int i = 0; i < presetProgram->getNumChains(); ++i)
    {
        auto chain = presetProgram->getChain (i);
        if (chain == nullptr)
            continue;
        removeModelObservers (chain.get());
        for (int c = 0; c < chain->getNumInputControls(); ++c)
        {
            auto control = chain->getInputControl (c);
            auto gate = control != nullptr ? control->getParameter (1) : nullptr;
            if (auto value = gate != nullptr ? gate->getValue (0) : nullptr)
                removeModelObservers (value.get());
        }
    }
    // Released last, because the chains above are reached through it. With it null, the next
    // preset can connect.
    presetProgram.reset();
}

//==============================================================================
// Tempo.
std::shared_ptr<velmo::mvc::ModelNode> BottomBarViewController::tempoItem (int index) const
{
    return tempoModel != nullptr ? tempoModel->getListItem (index) : nullptr;
}

// Type 0 means the tempo of the selected scene and type 1 the global tempo. A missing item reads
// as 0 and so counts as the scene's.
int BottomBarViewController::tempoType() const { return readInt (tempoItem (1).get(), "value"); }

std::shared_ptr<velmo::mvc::ModelNode> BottomBarViewController::sceneTempoValue() const
{
    auto* grid = gridState();
    return grid != nullptr ? grid->getTempoValueNode (grid->getSelectedScene()) : nullptr;
}

// Limits the value without rounding it. In a range of 40 to 240, 300 becomes 240, 20 becomes 40
// and 120.4 stays as it is. An empty or reversed range gives its start.
float BottomBarViewController::snapToTempoRange (float value) const
{
    const float start = tempoRange.start, end = tempoRange.end;
    if (value <= start || end <= start)
        return start;
    if (value >= end)
        return end;
    return value;
}

void BottomBarViewController::setTempoFromText (const juce::var& value)
{
    // Typed input is limited to the range here, before setTempo, which writes and sends what it is
    // given.
    setTempo (static_cast<double> (snapToTempoRange (static_cast<float> (static_cast<double> (value)))));
}

void BottomBarViewController::setTempo (double bpm)
{
    // The type picks which model value is written; with any type other than 0 or 1 none is. The
    // message to the unit further down does not depend on the type.
    const int type = tempoType();
    if (type == 0)
    {
        // A scene keeps whole BPM, so 120.5 is stored as 121, while the global tempo below keeps
        // its fraction.
        if (auto scene = sceneTempoValue())
            scene->set ("value", roundHalfAway (bpm));
    }
    else if (type == 1)
    {
        if (auto global = tempoItem (0))
            global->set ("value", bpm);
    }

    // The parameter behind the global tempo supplies the conversion to the 0 to 1 value that is
    // sent. If it or the USB controller is missing, the model has still been changed but no
    // message goes out.
    auto* value = dynamic_cast<program::ParameterValue*> (tempoItem (0).get());
    auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
    auto* main = getMainStateController();
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    if (parameter == nullptr || usb == nullptr)
        return;
    const auto normalised = parameter->convertTo0to1 (bpm);
    GlobalTempoMessageSender (usb).updateParameter (0, static_cast<float> (static_cast<double> (normalised)));
}

void BottomBarViewController::updateTempoDisplay()
{
    auto editor = find<velmo::layout::NumberEditor> ("tempoEditLabel");
    if (editor == nullptr)
        return;

    const auto settings = mainSubModel ("deviceSettings");
    const int type = tempoType();
    const int externalTempo = readInt (settings.get(), "externalMidiClockTempoValue");
    const bool internalClock = readBool (settings.get(), "internalMidiClockEnabled");
    const bool outOfRange = readBool (settings.get(), "externalMidiClockOutOfRange");

    // The preset's or global tempo is shown while the unit runs on its own clock, and also when
    // the external clock is out of range and has no usable tempo to show.
    if (internalClock || outOfRange)
    {
        // The two branches use different ranges, so each sets its own before the value.
        editor->setRange (tempoRange.start, tempoRange.end, 1.0);
        // For a tempo type other than 0 or 1 the method returns before setting a value, and the
        // editor keeps the number it had.
        double value = 0.0;
        if (type == 0)
            value = readDouble (sceneTempoValue().get(), "value");
        else if (type == 1)
            value = readDouble (tempoItem (0).get(), "value");
        else
            return;
        editor->setValue (juce::dontSendNotification, value);
        return;
    }

    // The unit follows an external clock in range: its tempo, whatever it is.
    editor->setRange (1.0, 999.0, 1.0);
    editor->setValue (juce::dontSendNotification, static_cast<double> (externalTempo));
}

void BottomBarViewController::updateTempoControlsEnabled()
{
    const auto settings = mainSubModel ("deviceSettings");
    // Missing device settings read as no internal clock, which disables the controls.
    const bool enabled = readBool (settings.get(), "internalMidiClockEnabled") && ! readBool (tempoModel.get(), "prerollEnabled");
    for (const char* name : { "tempoEditLabel", "tapButton" })
        if (auto component = find<juce::Component> (name))
            component->setEnabled (enabled);
}

void BottomBarViewController::setTempoEditing (bool editing)
{
    // Brought forward without taking the keyboard focus; taking it would pull the focus out of the
    // tempo field while the user types.
    for (const char* name : { "tempoEditCheckMark", "tempoEditDown", "tempoEditUp" })
        if (auto image = find<juce::Component> (name))
            image->toFront (false);
    setVisible ("tempoEditCheckMark", editing);
    setVisible ("tempoEditDown", ! editing);
    setVisible ("tempoEditUp", ! editing);
}

//==============================================================================
// Live tuner.
void BottomBarViewController::fillNoteFrequencies (NoteFrequencies& table, float frequencyOffset)
{
    // Equal temperament around note 69. With an offset of 2 the reference is 442 Hz, so note 69 is
    // 442, note 81 about 884 and note 57 about 221.
    const float reference = 440.0f + frequencyOffset;
    // The twelfth root of two, the ratio between neighbouring notes.
    constexpr float semitone = 1.0594631f;
    for (int n = 0; n < numNotes; ++n)
        table[(size_t) n] = reference * std::pow (semitone, static_cast<float> (n - 69));
}

BottomBarViewController::TunerReading BottomBarViewController::readTuning (const NoteFrequencies& f, float m)
{
    TunerReading reading;
    // The first and last notes are left out because each lacks a neighbour to measure its band
    // against. A frequency outside the bands, such as the 0 of a missing meter value, returns the
    // reading as it was constructed.
    for (size_t n = 1; n < numNotes - 1; ++n)
    {
        // A note's band reaches halfway, in hertz, to each neighbour. For 440 Hz, between 415.30
        // and 466.16, that is about 427.65 to 453.08. The lower edge belongs to the note and the
        // upper edge to the next one.
        const float lower = f[n] - (f[n] - f[n - 1]) * 0.5f;
        const float upper = f[n] + (f[n + 1] - f[n]) * 0.5f;
        if (m >= lower && m < upper)
        {
            reading.note = static_cast<int> (n);
            // A measured 445 Hz against 440 gives about 19.6 cents. That is outside the open range
            // of 2 cents either way and so not in tune, and the position becomes about 0.696.
            reading.cents = 1200.0f * std::log2 (m / f[n]);
            reading.inTune = reading.cents > -2.0f && reading.cents < 2.0f;
            // Moves cents to a scale where 0.5 is exactly in tune. The halfway point in hertz lies
            // about 50.7 cents above the note, so the position can go slightly past 1 at the upper
            // edge of a band.
            reading.position = (50.0f + reading.cents) * 0.01f;
            break;
        }
    }
    return reading;
}

// The name carries no octave. A number outside the table gives an empty text.
juce::String BottomBarViewController::getNoteName (int note)
{
    return note >= 0 && note < numNotes ? juce::String (noteNames[note % 12]) : juce::String();
}

void BottomBarViewController::updateNoteFrequencies()
{
    // An unset offset reads as 0, which puts the reference at 440 Hz.
    fillNoteFrequencies (noteFrequencies, static_cast<float> (readDouble (tunerModel.get(), "frequencyOffset")));
}

void BottomBarViewController::updateLiveTuner()
{
    showTuning (readTuning (noteFrequencies, static_cast<float> (readDouble (tunerModel.get(), "meter"))),
                find<velmo::layout::LiveTuner> ("liveTuner").get(), find<velmo::layout::TextLabel> ("liveTunerLabel").get());
}

// Either component may be null and is then skipped. Without a note the tuner is made inactive and
// the label hidden, and their last position and text stay as they were.
void BottomBarViewController::showTuning (const TunerReading& reading, velmo::layout::LiveTuner* tuner, velmo::layout::TextLabel* label)
{
    if (tuner != nullptr)
        tuner->setActive (reading.hasNote());
    if (label != nullptr)
        label->setVisible (reading.hasNote());
    if (! reading.hasNote())
        return;
    if (tuner != nullptr)
        tuner->setTuning (reading.position, reading.inTune);
    if (label != nullptr)
        label->setText (getNoteName (reading.note), juce::dontSendNotification);
}

void BottomBarViewController::updateLiveTunerVisibility()
{
    const bool visible = readBool (tunerModel.get(), "liveTunerVisible");
    setVisible ("tunerButton", ! visible);
    setVisible ("liveTunerView", visible);
    // The tuner button and the live tuner take turns in the row, so the container is laid out
    // again after the change of visibility.
    if (auto flex = find<velmo::layout::FlexContainer> ("bottomBarFlexContainer"))
        flex->resized();
    // The button takes its toggle from the state again as it returns to view.
    if (! visible)
        updateTunerButton();
}

void BottomBarViewController::tunerButtonAction()
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    // With the command key held, the click switches the live tuner in the bar; a plain click
    // switches the tuner itself.
    if (InputState::isCommandDown())
        main->toggleLiveTunerVisible();
    else
        main->setTunerSelected (! main->isTunerSelected());
}

//==============================================================================
// CPU load.
juce::String BottomBarViewController::cpuLoadText (double load) { return "CPU " + juce::String (roundHalfAway (load)) + "%"; }

void BottomBarViewController::updateCpuLoad()
{
    auto button = find<velmo::layout::TextButton> ("cpuLoadButton");
    if (button == nullptr)
        return;
    const double load = readDouble (gridModel.get(), "cpuLoad");
    // Compares the rounded load, the same number the button shows, so text and colour agree. With
    // a limit of 80, a load of 79.5 reads "CPU 80%" and already warns.
    const bool warning = roundHalfAway (load) >= cpuWarningLoad;
    button->setButtonText (cpuLoadText (load));

    auto* main = getMainStateController();
    const bool selected = main != nullptr && main->isCpuLoadSelected();
    // Writes into the button's own style and repaints it; a button without a style keeps its
    // colours.
    const auto write = [&button] (const char* name, int paletteIndex) {
        if (auto* style = button->getComponentStyle())
        {
            style->setColour (name, layout::paletteColour (paletteIndex));
            button->repaint();
        }
    };
    // Writes just the colours of the current selection state. Those of the other state may be out
    // of date until the selection changes, which is why that change also runs updateCpuLoad.
    if (selected)
    {
        write ("selectedBackgroundColour", warning ? 28 : 10);
        write ("selectedTextColour", warning ? 0 : 4);
    }
    else
    {
        write ("normalBackgroundColour", 32);
        write ("normalTextColour", warning ? 28 : 10);
    }
}

void BottomBarViewController::updateCpuLoadButtonState()
{
    if (auto* main = getMainStateController())
        showToggled ("cpuLoadButton", main->isCpuLoadSelected());
}

void BottomBarViewController::setCpuLoadSelectedFromButton()
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    main->setCpuLoadSelected (! main->isCpuLoadSelected());
    // Read again after the switch, so the grid is brought up when the CPU load has become selected
    // and left alone when it has been deselected.
    if (main->isCpuLoadSelected())
        if (auto* grid = main->getGridStateController())
            grid->showGrid();
}

void BottomBarViewController::showCpuLoadModal (const juce::String& moduleName)
{
    // The gate and the EQ share this one dialog name; the texts are filled in by the appear
    // callback.
    auto dialog = getOrCreateChild<velmo::mvc::GenericDialogViewController> (Options()
                                                                                  .attachedToRoot()
                                                                                  .withName (cpuWarningName)
                                                                                  .withType ("genericDialogViewController")
                                                                                  .withView ("globalFXWarningModal.xml")
                                                                                  .asModal());
    if (dialog == nullptr)
        return;

    // The module name is captured by value because the callback runs when the dialog appears, when
    // the caller's string may be gone.
    dialog->setAppearCallback ([moduleName] (velmo::mvc::ViewController& shown) {
        const auto setText = [&shown] (const char* name, const juce::String& text) {
            if (auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (shown.getComponent (name)))
                label->setText (text, juce::dontSendNotification);
        };
        setText ("titleLabel", moduleName + " disabled");
        setText ("messageLabel", moduleName + " was automatically disabled, as the CPU load for this Preset is too high.");
    });
    // Shared by the escape key and all three buttons, so every way out of the dialog closes it
    // alike.
    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (AllowClosing::TopLevelOnly); };
    dialog->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cpuMonitorButton", [close] (velmo::mvc::ViewController& shown) {
        // Selecting the CPU load also makes both indicators visible through the "cpuLoadSelected"
        // observer, and their buttons then lead to the settings instead of this dialog.
        if (auto* main = getMainStateController())
            main->setCpuLoadSelected (true);
        close (shown);
    });
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("closeButton", close);
}

//==============================================================================
// Global indicators.
void BottomBarViewController::updateGlobalEQIndicator()
{
    auto indicator = find<Indicator> ("globalEQIndicatorButton");
    if (indicator == nullptr)
        return;
    auto* main = mainModel();
    const auto settings = mainSubModel ("deviceSettings");
    const auto globalEQ = settings != nullptr ? settings->getSubModel ("globalEQ") : nullptr;
    const bool disabled = readBool (main, "globalEQDisabled");
    // An EQ that has been disabled counts as active whatever its bypass says. An unset bypass
    // reads as false and so as active.
    const bool active = disabled || ! readBool (globalEQ.get(), "bypass");
    // A disabled EQ is shown at all times, an enabled one just while the CPU load is selected.
    // globalEQAction builds on this.
    indicator->setVisible (disabled || readBool (main, "cpuLoadSelected"));
    indicator->setState (disabled, active);
}

void BottomBarViewController::updateGlobalGateIndicator()
{
    auto indicator = find<Indicator> ("globalGateIndicatorButton");
    if (indicator == nullptr)
        return;
    auto* main = mainModel();
    const bool disabled = readBool (main, "inputGateControlDisabled");
    indicator->setVisible (disabled || readBool (main, "cpuLoadSelected"));
    // The chains are searched only when the gate control is not disabled, since a disabled one
    // counts as active anyway.
    indicator->setState (disabled, disabled || findActiveGateChain().has_value());
}

// Gives the "index" property of the first chain with an active gate, which need not equal its
// position in the loop. Without a program or such a gate there is no value, which the indicator
// shows as inactive and globalGateAction turns into input 0.
std::optional<int> BottomBarViewController::findActiveGateChain() const
{
    if (presetProgram == nullptr)
        return std::nullopt;
    auto* grid = gridState();
    for (int i = 0; i < presetProgram->getNumChains(); ++i)
    {
        auto chain = presetProgram->getChain (i);
        // Chains with no input, or fed by another chain, do not count, even if their gate value
        // says on.
        if (chain == nullptr || chain->hasNoInput() || (grid != nullptr && grid->isChainFedByOtherChain ((std::uint64_t) i)))
            continue;
        for (int c = 0; c < chain->getNumInputControls(); ++c)
        {
            auto control = chain->getInputControl (c);
            auto gate = control != nullptr ? control->getParameter (1) : nullptr;
            auto value = gate != nullptr ? gate->getValue (0) : nullptr;
            // The value works like a bypass: false means that the gate is on.
            if (value != nullptr && ! readBool (value.get(), "value"))
                return readInt (chain.get(), "index");
        }
    }
    return std::nullopt;
}

void BottomBarViewController::globalEQAction()
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    // With the CPU load not selected, the indicator is visible just when the EQ has been disabled,
    // so a click then explains why instead of opening the settings.
    if (! main->isCpuLoadSelected())
    {
        showCpuLoadModal ("Global EQ");
        return;
    }

    // The I/O settings window on its global EQ page; leaving the global EQ closes it again.
    const auto io = mainSubModel ("io");
    // The window's definition file comes from the model of the unit. Without one there is nothing
    // to open, and the click ends in a log entry.
    const auto value = io != nullptr ? io->get ("ioSettingsViewControllerFile") : juce::var();
    const auto file = value.isVoid() ? juce::String() : value.toString();
    if (file.isEmpty())
    {
        VELMO_LOG_WARN ("No I/O settings window for this unit: its global EQ page cannot open");
        return;
    }
    auto window = getOrCreateChild<IOSettingsViewController> (
        Options().attachedToRoot().withDefinition (file).withName ("modalIOSettingsViewController").asModal());
    if (window == nullptr)
        return;
    window->setOpenedForGlobalEQ (true);
    // The previous selection goes back to its default before "globalEQ" is selected below, so no
    // earlier choice of input or output remains in the settings.
    if (const auto settings = mainSubModel ("deviceSettings"))
        if (const auto definition = settings->getPropertyDefinition ("previousSelectedIO"))
            settings->set ("previousSelectedIO", definition->getDefaultValue());
    if (const auto browser = mainSubModel ("deviceSettingsBrowser"))
        browser->set ("selectedIO", juce::String ("globalEQ"));
}

void BottomBarViewController::globalGateAction()
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    // The same rule as for the EQ: the indicator shows without the CPU load selected just when the
    // gate control was disabled, and the dialog says so.
    if (! main->isCpuLoadSelected())
    {
        showCpuLoadModal ("Input Gate Control");
        return;
    }
    // Goes to the first chain whose gate is on, or to input 0 when none is.
    if (auto* grid = main->getGridStateController())
        grid->setSelectedInputPort (findActiveGateChain().value_or (0));
}
} // namespace velmo::malvor::common
