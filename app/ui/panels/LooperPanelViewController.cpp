/*
 * Runs the looper's panel: pages of parameter controls, a transport beside the first, a metronome
 * button and a lock button. The constructors bind the slot's parameters; connectToModel and
 * viewDidLoad subscribe to the models and the looper notifications. updateSyncConditions and
 * updateStateCondition fill the shared table parameterConditions, and applyParameterConditions
 * turns it into masks on the controls, so it has to run after them. Changed clock settings do this
 * at once, while looper notifications are merged into one asynchronous pass. The metronome button
 * takes its value from the tempo data and borrows a slot of the page.
 */
#include "app/ui/panels/LooperPanelViewController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/LooperStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/panels/LooperTransportViewController.h"
#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/panels/TempoParameterValues.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    /** The parameters the enabling rules grey out. */
    constexpr unsigned long ruledParameters[] = { 12, 18, 19, 20, 22 };
    // Keys of a parameter's inner map: the first flag comes from updateSyncConditions, the second
    // from updateStateCondition, and a parameter is enabled only when its flags are all true.
    // Parameter 18 gets only the second, so no sync rule greys it.
    constexpr int syncCondition = 0, stateCondition = 1;
} // namespace

LooperPanelViewController::LooperPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

LooperPanelViewController::LooperPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

LooperPanelViewController::~LooperPanelViewController() = default;

// Runs from both constructors, so deviceSettings and the parameter range are in place before
// connectToModel puts observers on them.
void LooperPanelViewController::setupController()
{
    auto* main = mainModel();
    deviceSettings = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    parameterConditions.max_load_factor (1.0f);
    // Gives each ruled parameter an entry before any rule has run; isConditionMet takes an empty
    // entry as enabled.
    for (const auto index : ruledParameters)
    {
        parameterConditions[index].max_load_factor (1.0f);
        parameterConditions[index].clear();
    }
    setPanelSource (SlotModel, true);
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // The upper number is two below the count. Without this test a block with 1 parameter would
    // give -1, which the cast to unsigned turns into a huge index.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
}

//==============================================================================
int LooperPanelViewController::parameterInt (unsigned long index) const
{
    // An index that is not bound reads as 0, so the sync rules can run on a block that lacks some
    // of their parameters.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return 0;
    return static_cast<int> (getParameterIntValue (index));
}

std::shared_ptr<velmo::mvc::ModelNode> LooperPanelViewController::midiDynamicSettings() const
{
    return deviceSettings != nullptr ? deviceSettings->getSubModel ("midiDynamicSettings") : nullptr;
}

std::shared_ptr<program::ParameterValue> LooperPanelViewController::tempoParameterValue (unsigned long id) const
{
    auto items = tempoValues::globalItems (mainModel());
    // Without a grid state the lookup uses scene 0.
    auto* grid = gridState();
    return tempoValues::currentValue (items.get(), program.get(), grid != nullptr ? grid->getSelectedScene() : 0, id);
}

// One false flag is enough to disable the parameter; a parameter with no entry or an empty one
// counts as enabled.
bool LooperPanelViewController::isConditionMet (unsigned long index) const
{
    const auto found = parameterConditions.find (index);
    if (found == parameterConditions.end())
        return true;
    for (const auto& [condition, met] : found->second)
        if (! met)
            return false;
    return true;
}

// The order of the list is the order of the slots that updatePanelSection fills. The text "13,
// 15,x" gives 13, 15 and 0, and an empty text gives the default 13 to 22.
std::vector<unsigned long> LooperPanelViewController::secondPageParameters() const
{
    auto* main = mainModel();
    auto buttons = main != nullptr ? main->getSubModel ("looperButtons") : nullptr;
    const auto text = readModelProperty (buttons.get(), "secondPageParameterIndices").toString().trim();
    std::vector<unsigned long> list;
    if (text.isEmpty())
    {
        for (unsigned long p = 13; p <= 22; ++p)
            list.push_back (p);
        return list;
    }
    for (const auto& token : juce::StringArray::fromTokens (text, ",", ""))
    {
        // A token that is not a number stands for parameter 0.
        const auto trimmed = token.trim();
        list.push_back (trimmed.containsOnly ("0123456789") && trimmed.isNotEmpty() ? (unsigned long) trimmed.getLargeIntValue() : 0ul);
    }
    return list;
}

//==============================================================================
void LooperPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();
    registerMenuActions ([] { return menuOptions; });
    registerAction ("selectPanelSection", [this] (const ActionArguments& arguments) {
        const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        // Only the slot's property is written here; the observer set in connectToModel then
        // rebuilds the page, so a change of section from elsewhere takes the same path.
        if (gridSlotModel != nullptr && tag >= 0)
            gridSlotModel->set ("selectedPanelSection", (int) tag);
    });
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    registerAction ("setParameterValueOn", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (1)); });
    registerAction ("setParameterValueOff", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (0)); });
    registerAction ("setParameterValue",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments) {
        setParameterValue (parameterTagOf (arguments), arguments.value.toString());
    });
    registerAction ("updateLooperLock", [this] (const ActionArguments&) {
        if (deviceSettings == nullptr)
            return;
        const auto current = readModelProperty (deviceSettings.get(), "looperLockMode");
        // A setting that was never written is void and counts as off, so the first press turns the
        // lock on.
        const bool next = current.isVoid() || ! static_cast<bool> (current);
        // The model is set first, so the lock button follows through its observer even when there
        // is no USB controller to send to.
        deviceSettings->set ("looperLockMode", next);
        if (auto* usb = getMainStateController() != nullptr ? getMainStateController()->getUsbController() : nullptr)
            GeneralSettingsMessageSender (usb).updateLooperLockMode (next);
    });
    registerAction ("toggleMetronomeUnmute", [this] (const ActionArguments&) {
        // Puts the button back to the current value before the message goes out, so a flip caused
        // by the click itself does not stay. Nothing is written to the model here: the button
        // changes when the observed tempo value does.
        updateMetronomeUnmuteButton();
        auto* main = mainModel();
        auto tempo = main != nullptr ? main->getSubModel ("tempo") : nullptr;
        // The value sent is the opposite of the tempo model's "enabled": 0 while it is on, 1 while
        // it is off.
        const float value = readModelBool (tempo.get(), "enabled") ? 0.0f : 1.0f;
        if (auto* usb = getMainStateController() != nullptr ? getMainStateController()->getUsbController() : nullptr)
            GlobalTempoMessageSender (usb).updateParameter ((std::uint32_t) metronomeTempoParameter, value);
    });
    registerAction ("setMetronomeUnmuteSceneMode", [this] (const ActionArguments& arguments) {
        if (getSourceModel() != nullptr && arguments.source != nullptr)
            handleMetronomeUnmuteSceneModeMenu (*arguments.source);
    });
}

// Each observer only refreshes the part that depends on its property. viewDidAppear runs the same
// updates once, so the state from before the first change is shown as well.
void LooperPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    if (gridSlotModel != nullptr)
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] { updatePanelSection(); }), 0);
    if (auto source = getSourceModel())
        observeModelNode (source.get(), Observation ("notify_flag", Observation::didChangeLate, [this] { updateModelUpdateMarker(); }), 0);
    for (unsigned long i = 0; i < parameterValues.size(); ++i)
        if (auto value = parameterValues[i])
            observeModelNode (value.get(), Observation ("value", Observation::didChangeLate, [this, i] {
                // These are the three parameters updateSyncConditions reads. The pass is queued
                // and not run here, so several of them changing together lead to a single pass.
                if (i == 18 || i == 19 || i == 20)
                    queueLooperStateChanged();
                updateToggledStates (i);
            }), 0);

    if (auto preset = tempoValues::presetParameter (program.get(), metronomeTempoParameter))
    {
        observeModelNode (preset.get(), Observation ("sceneMode", Observation::didChangeLate, [this] { updateMetronomeSceneModeIcon(); }), 0);
        auto* grid = gridState();
        const int scene = grid != nullptr ? grid->getSelectedScene() : 0;
        // The observer belongs to the value of the scene selected at this moment; a scene number
        // outside the preset's values gets none.
        if (scene >= 0 && scene < preset->getNumValues())
            if (auto value = preset->getValue (scene))
                observeModelNode (value.get(), Observation ("value", Observation::didChangeLate, [this] { updateMetronomeUnmuteButton(); }), 0);
    }
    if (auto items = tempoValues::globalItems (mainModel()))
    {
        if (auto start = items->getListItem ((int) metronomeTempoParameter))
            observeModelNode (start.get(), Observation ("value", Observation::didChangeLate, [this] { updateMetronomeUnmuteButton(); }), 0);
        // The icon shows only while the tempo type is 0, so a change of type refreshes it along
        // with the button.
        if (auto type = items->getListItem ((int) tempoValues::tempoType))
            observeModelNode (type.get(), Observation ("value", Observation::didChangeLate, [this] {
                updateMetronomeUnmuteButton();
                updateMetronomeSceneModeIcon();
            }), 0);
    }
    // Shared by the two clock settings, which enter the same rule in updateSyncConditions. The two
    // updates come first, because the last call only reads the table they fill.
    const auto rules = [this] {
        updateSyncConditions();
        updateStateCondition();
        applyParameterConditions();
    };
    if (deviceSettings != nullptr)
    {
        observeModelNode (deviceSettings.get(), Observation ("midiClockIn", Observation::didChangeLate, rules), 0);
        observeModelNode (deviceSettings.get(), Observation ("looperLockMode", Observation::didChangeLate, [this] { updateLooperLockButton(); }), 0);
    }
    if (auto dynamic = midiDynamicSettings())
        observeModelNode (dynamic.get(), Observation ("midiClockOut", Observation::didChangeLate, rules), 0);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate, [this] { updateParameterEditorButton(); }), 0);
}

void LooperPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    placeCategoryAndModelNameView();
    // The notification's data is ignored, because the queued pass reads the current state itself.
    // Meter updates and state changes share one queue, so a burst of them costs one pass.
    for (const auto& name : { notifications::stateChangedNotification, notifications::meterUpdatedNotification })
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification (name).setCallback (
            [this] (const velmo::mvc::NotificationManager&, const juce::var&) { queueLooperStateChanged(); }));
}

void LooperPanelViewController::viewDidUnload()
{
    // Undoes the registration of viewDidLoad, so a view that is loaded again does not leave the
    // panel with each observer twice.
    removeAllNotificationObservers();
    BasePanelViewController::viewDidUnload();
}

void LooperPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    // A first placing in mode 0; updatePanelSection below lays the same controls out again with
    // sectionLayoutMode once the section is known.
    layoutBypassAndSectionControls (0);
    updateLockVisibility();
    updateMenuButton();
    updateMissingCaptureView();
    updateModelUpdateMarker();
    updatePanelSection();
    updateSyncConditions();
    updateStateCondition();
    applyParameterConditions();
    updateLooperLockButton();
    styleMetronomeUnmuteButton();
    updateMetronomeUnmuteButton();
    updateMetronomeSceneModeIcon();
    updateParameterEditorButton();
}

void LooperPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    layoutBypassAndSectionControls (sectionLayoutMode);
}

//==============================================================================
void LooperPanelViewController::updatePanelSection()
{
    if (! isViewLoaded())
        return;
    removeParameterViewControllers();
    // All slots are hidden first, so a slot the new page leaves empty does not stay visible from
    // the page before.
    for (unsigned long n = 0; n < getParametersPerPage(); ++n)
        setParameterComponentVisible (n, false);
    updateSectionButtons();

    const int section = getSelectedPanelSection();
    auto view = getView();
    // Asks for the component before fetching it, so a layout that lacks one of these parts is
    // passed over.
    const auto show = [&view] (const char* name, bool visible) {
        if (view != nullptr && view->hasComponent (name))
            if (auto component = view->getComponent (name))
                component->setVisible (visible);
    };
    show ("metronomeUnmuteView", section == 1);
    for (unsigned long n = 0; n < getParametersPerPage(); ++n)
        show ((getParameterViewId (n) + "VerticalLine").toRawUTF8(), false);

    std::vector<unsigned long> list;
    unsigned long offset = 0;
    if (section == 0)
    {
        show ("looperTransportContainer", true);
        auto options = velmo::mvc::ModalWrapperControllerOptions()
                           .withName (transportChildId)
                           .withDefinition (LooperTransportViewController::defaultChildDefinition)
                           .withContainer ("looperTransportContainer");
        // The transport sits in a container of this panel and is not a dialog.
        options.wrapInModal = false;
        auto child = getOrCreateChild (options);
        // A child whose view is already loaded is left alone, so coming back to this section does
        // not load and attach it a second time.
        if (child != nullptr && ! child->isViewLoaded())
            loadAndAttachChild (child, {}, false);
        list = { 8, 9, 10, 11, 12 };
        // Leaves slots 0 to 4 without parameter controls on this page: parameter 8 goes to slot 5
        // and parameter 12 to slot 9.
        offset = 5;
    }
    else
    {
        show ("looperTransportContainer", false);
        list = secondPageParameters();
    }

    // -1 means the page has no slot for the metronome; the value of the page before must not
    // survive.
    metronomeSlot = -1;
    // Entries that would fall past the last slot are dropped. With the default list, which starts
    // at slot 0, parameter 13 takes slot 0 and parameter 15 slot 2.
    for (size_t i = 0; i < list.size() && i + offset < getParametersPerPage(); ++i)
    {
        const auto p = list[i];
        // This index only reserves a place: the metronome button goes there, no parameter control
        // is made, and the entries after it keep their slots. If the list holds it twice, the last
        // place wins.
        if (p == metronomeSlotParameter)
        {
            metronomeSlot = (int) i;
            continue;
        }
        // An index outside the bound parameters makes no view.
        if (p >= parameterValues.size() || parameterValues[p] == nullptr)
            continue;
        if (auto* parameter = repositoryParameterAt (p))
        {
            // The control's info mark shows the repository parameter's tooltip.
            if (p == 19)
                parameter->set ("tooltip", juce::String (syncTooltip));
            createParameterViewController (i + offset, *parameter);
        }
    }
    if (metronomeSlot >= 0 && view != nullptr)
    {
        const auto slot = getParameterViewId ((unsigned long) metronomeSlot);
        show ((slot + "VerticalLine").toRawUTF8(), metronomeSlot != 4 && metronomeSlot != 9);
        // The button's view takes over the bounds of the reserved slot, so it moves with the order
        // of the configured list.
        view->setNodeBounds ("metronomeUnmuteView", view->getNodeBounds (slot).toString());
    }
    updateSyncConditions();
    updateSyncConditions();
    updateStateCondition();
    // The masks sit on the controls made above, so the rules can be applied only after the loop.
    applyParameterConditions();
    layoutBypassAndSectionControls (sectionLayoutMode);
}

// Works out which parameters the sync settings allow. Nothing changes on screen until
// applyParameterConditions runs.
void LooperPanelViewController::updateSyncConditions()
{
    const int s = parameterInt (18), r = parameterInt (20), m = parameterInt (19);
    const bool clockIn = readModelBool (deviceSettings.get(), "midiClockIn");
    const int clockOut = readModelInt (midiDynamicSettings().get(), "midiClockOut");
    // a is parameter 18 being other than 0, b is parameter 20 being 0, and c is the clock input
    // being on while the clock output setting is 0.
    const bool a = s != 0, b = r == 0, c = clockIn && clockOut == 0;
    // Parameter 19 is open only when all three hold: with 18 at 0, 20 at another value or the
    // clock setting not fitting, it is greyed.
    parameterConditions[19][syncCondition] = a && b && c;
    // With a false, 12 is open. With a true and 20 not 0, it is open only while 19 is 1. With a
    // true and 20 at 0, it is closed only when c holds and 19 is not 0.
    parameterConditions[12][syncCondition] = (b || m == 1 || ! a) && (! a || ! b || ! c || m == 0);
    // Example with 18 = 1, 20 = 0, 19 = 1 and c true: 19 and 22 are open, 12 and 20 are greyed.
    // Setting 19 to 0 opens 12 and 20 as well.
    parameterConditions[20][syncCondition] = a && m != 1;
    parameterConditions[22][syncCondition] = a;
}

void LooperPanelViewController::updateStateCondition()
{
    auto* grid = gridState();
    auto* looper = grid != nullptr ? grid->getLooperStateController() : nullptr;
    // State 5 closes all ruled parameters, whatever the sync rules say; without a looper
    // controller the state counts as another one and they stay open.
    const bool notFive = looper == nullptr || looper->getCurrentState() != 5;
    for (const auto index : ruledParameters)
        parameterConditions[index][stateCondition] = notFive;
}

void LooperPanelViewController::applyParameterConditions()
{
    // Children of another kind, such as the transport, fail the cast and are passed over. A
    // control whose view is not loaded is skipped, so the rules have to be applied again after it
    // loads.
    for (const auto& child : getChildren())
        if (auto control = std::dynamic_pointer_cast<ParameterViewController> (child))
            if (parameterConditions.count (control->getParameterIndex()) != 0 && control->isViewLoaded())
                control->setDisabledMaskVisible (! isConditionMet (control->getParameterIndex()));
}

// Merges bursts: the first call triggers the pass, and further calls return until
// looperStateChanged has started.
void LooperPanelViewController::queueLooperStateChanged()
{
    if (looperStateChangePending)
        return;
    // Set before the trigger. In the other order, a pass that ran at once would clear the flag too
    // early, and it would then stay set and block later calls.
    looperStateChangePending = true;
    looperStateChangedAsync.trigger (*this);
}

void LooperPanelViewController::looperStateChanged()
{
    // Cleared before the work, so a change that arrives during the pass queues another one.
    looperStateChangePending = false;
    updateSyncConditions();
    updateStateCondition();
    applyParameterConditions();
}

//==============================================================================
void LooperPanelViewController::updateMetronomeUnmuteButton()
{
    auto button = findComponent<velmo::layout::TextButton> ("metronomeUnmuteTextButton");
    if (button == nullptr)
        return;
    const auto value = tempoParameterValue (metronomeTempoParameter);
    // A value that cannot be found counts as off.
    const bool on = value != nullptr && static_cast<bool> (value->getValue());
    const auto repository = tempoValues::repositoryParameter (mainModel(), metronomeTempoParameter);
    // Text and toggle both show the opposite of the value: with the value on, the button has the
    // text for 0 and is not toggled; with it off, it has the text for 1 and is toggled.
    if (repository != nullptr)
        button->setButtonText (repository->getText (juce::var (on ? 0 : 1), false).first);
    button->setToggleState (! on, juce::dontSendNotification);
}

// viewDidAppear calls this before updateMetronomeUnmuteButton, so the colours are in place when
// the toggle is set.
void LooperPanelViewController::styleMetronomeUnmuteButton()
{
    auto button = findComponent<velmo::layout::TextButton> ("metronomeUnmuteTextButton");
    auto* style = button != nullptr ? button->getComponentStyle() : nullptr;
    if (style == nullptr)
        return;
    style->setColour ("selectedBackgroundColour", getColour ("N100"));
    style->setColour ("selectedTextColour", getColour ("N20"));
    button->repaint();
}

void LooperPanelViewController::updateMetronomeSceneModeIcon()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    if (view == nullptr || ! view->hasComponent ("metronomeUnmuteSceneModeIcon"))
        return;
    auto items = tempoValues::globalItems (mainModel());
    auto preset = tempoValues::presetParameter (program.get(), metronomeTempoParameter);
    // Needs both the tempo type 0 and the preset's flag; under another type the flag keeps its
    // value but the icon is hidden.
    if (auto icon = view->getComponent ("metronomeUnmuteSceneModeIcon"))
        icon->setVisible (tempoValues::globalValue (items.get(), tempoValues::tempoType) == 0 && readModelBool (preset.get(), "sceneMode"));
}

void LooperPanelViewController::handleMetronomeUnmuteSceneModeMenu (juce::Component& component)
{
    auto items = tempoValues::globalItems (mainModel());
    auto preset = tempoValues::presetParameter (program.get(), metronomeTempoParameter);
    // With tempo type 1 the scene-mode icon is hidden too, so no menu is offered; the rest of the
    // method also relies on the preset parameter being there.
    if (tempoValues::globalValue (items.get(), tempoValues::tempoType) == 1 || preset == nullptr)
        return;
    std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    // Read when the menu opens, together with the item's text. The pick writes the opposite of
    // this value, not of whatever the flag has become in the meantime.
    const bool assigned = readModelBool (preset.get(), "sceneMode");
    const auto text = tempoValues::sceneModeMenuText (preset.get(), program.get());
    showMenu (
        getDefaultMenuOptions().withTargetComponent (&component), "malvorMenu",
        [weak, preset, assigned, text] (juce::PopupMenu& menu) {
            menu.addItem (text, [weak, preset, assigned] {
                // The item can be chosen after the panel has gone; the pick then does nothing. The
                // closure holds only a weak pointer, so an open menu does not keep the panel
                // alive.
                if (weak.lock() == nullptr)
                    return;
                // The icon follows through the "sceneMode" observer, so it changes even when there
                // is no USB controller to tell.
                preset->set ("sceneMode", ! assigned);
                if (auto* usb = getMainStateController() != nullptr ? getMainStateController()->getUsbController() : nullptr)
                    GridMessageSender (usb).updateTempoParameterSceneMode ((std::uint32_t) metronomeTempoParameter, ! assigned);
            });
        },
        {});
}

// connectToModel sets no observer for "looperLockEnabled"; the button and its line are brought up
// to date when the panel appears.
void LooperPanelViewController::updateLockVisibility()
{
    auto* main = mainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    const bool enabled = readModelBool (device.get(), "looperLockEnabled");
    auto view = isViewLoaded() ? getView() : nullptr;
    for (const char* name : { "looperLockButton", "lockButtonVerticalLine" })
        if (view != nullptr && view->hasComponent (name))
            if (auto component = view->getComponent (name))
                component->setVisible (enabled);
}

void LooperPanelViewController::updateLooperLockButton()
{
    // The toggle is set without a notification, so following the model does not act like a press
    // and flip the setting again.
    if (auto button = isViewLoaded() ? std::dynamic_pointer_cast<juce::Button> (getComponent ("looperLockButton")) : nullptr)
        button->setToggleState (readModelBool (deviceSettings.get(), "looperLockMode"), juce::dontSendNotification);
}
} // namespace velmo::malvor::common
