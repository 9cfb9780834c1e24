/*
 * Runs the tempo and metronome dialog, keeping its controls, the stored tempo values and the
 * connected unit in step. Values flow to the view through a table of updaters keyed by parameter
 * id, which observers on the global tempo list and on the loaded program call with the current
 * value. Edits flow the other way: registered actions find the parameter id, write the value node
 * and send a message over USB, while the metronome switch is sent without being stored. The models
 * and the table are set up in the constructors, before the observers use them. The program is held
 * from one preset connection to the matching disconnection, and holding it also marks that
 * connection as made.
 */
#include "app/ui/dialogs/TempoViewController.h"

#include "app/ui/panels/TempoParameterValues.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/ITempoStateController.h"
#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/panels/parameters/OutOfRangeToast.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MetronomeStepView.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    // Ties the view name of a combo box to the parameter whose step names fill it.
    struct ComboBoxRow
    {
        const char* name;
        unsigned long id;
    };
    const ComboBoxRow comboBoxes[] { { "soundComboBox", TempoViewController::sound },
                                     { "timeComboBox", TempoViewController::time },
                                     { "rhythmComboBox", TempoViewController::rhythm },
                                     { "routingComboBox", TempoViewController::routing } };

    const char* const globalText = "Tempo and Metronome settings are shared across all Presets. Any changes made will apply globally.";
    const char* const presetText =
        "Tempo and Metronome settings are stored within each Preset. Each Preset retains its own Tempo and Metronome configuration.";
} // namespace

TempoViewController::TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    // The models and the updater table must exist before connectToModel, which observes the former
    // and calls into the latter.
    fetchModels();
}

TempoViewController::TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    fetchModels();
}

TempoViewController::~TempoViewController() = default;

// Ids without an icon of their own, such as tempoType and the metronome steps, give an empty
// string, and updateSceneModeIcons takes that as the sign to skip them.
juce::String TempoViewController::sceneModeIconName (unsigned long id)
{
    switch (id)
    {
        case tempo: return "tempoSceneModeIcon";
        case led: return "ledSceneModeIcon";
        case volume: return "volumeSceneModeIcon";
        case start: return "startSceneModeIcon";
        case pan: return "panSceneModeIcon";
        case time: return "timeSceneModeIcon";
        case rhythm: return "rhythmSceneModeIcon";
        case sound: return "soundSceneModeIcon";
        case routing: return "routingSceneModeIcon";
        default: return {};
    }
}

// Time signature steps 0 to 11 get the quarter-based list and steps from 12 up the eighth-based
// one, so step 11 starts at "1/4" and step 12 at "1/8". Both lists have four entries, which lets
// updateTimeSignature swap them and keep the selected item id.
juce::StringArray TempoViewController::subdivisionsFor (int timeSignatureStep)
{
    if (timeSignatureStep < 12)
        return { "1/4", "1/8", "1/8T", "1/16" };
    return { "1/8", "1/16", "1/16T", "1/32" };
}

void TempoViewController::fetchModels()
{
    parameterUpdaters.max_load_factor (1.0f);
    auto main = dialogMainModel (*this);
    if (main != nullptr)
    {
        gridModel = main->getSubModel ("grid");
        tempoModel = main->getSubModel<velmo::mvc::ListModelNode> ("tempo");
        if (auto repository = main->getSubModel<modelRepo::Repository> ("modelRepoRepository"))
            tempoRepositoryModel = repository->getModel (tempoRepositoryModelId);
    }
    // Stands outside the null check so that the table is filled even when there is no main model.
    // In that case the model members stay null and the methods that use them have to cope with it.
    initializeParameterUpdaters();
}

//==============================================================================
void TempoViewController::initializeParameterUpdaters()
{
    using Value = std::shared_ptr<program::ParameterValue>;
    parameterUpdaters[tempo] = [this] (const Value& value) {
        // The editor is set without notification, so that showing a tempo is not taken for an edit
        // and sent back to the unit.
        if (auto editor = findInView<velmo::layout::NumberEditor> ("bpmEditor"); editor != nullptr && value != nullptr)
            editor->setValue (juce::dontSendNotification, (double) value->getValue());
    };
    // The type decides more than its two buttons: the info text, the scene labels and the scene
    // mode icons all depend on whether the settings are global or belong to the preset.
    parameterUpdaters[tempoType] = [this] (const Value& value) {
        updateTempoInfoLabel();
        updateSceneLabelsVisibility();
        updateSceneModeIcons();
        const auto stored = readModelProperty (value.get(), "value");
        const int type = stored.isVoid() ? 0 : (int) stored;
        // A missing value counts as 0, the preset type, and 1 is the global type. With any other
        // number the name stays empty, matches neither button, and both are switched off.
        const juce::String on = type == 0 ? "presetTempoButton" : type == 1 ? "globalTempoButton" : "";
        for (const char* name : { "globalTempoButton", "presetTempoButton" })
            if (auto button = findInView<juce::Button> (name))
                button->setToggleState (on == name, juce::dontSendNotification);
    };
    parameterUpdaters[led] = [this] (const Value& value) {
        if (auto live = findInView<velmo::layout::Switch> ("tempoLedSwitch"); live != nullptr && value != nullptr)
            live->setState (readModelBool (value.get(), "value"));
    };
    parameterUpdaters[volume] = [this] (const Value& value) { updateSlider ("volumeSlider", "volumeEditor", value); };
    // The value passed in is ignored because the switch also depends on the preroll state, so
    // updateMetronomeSwitch reads both itself.
    parameterUpdaters[start] = [this] (const Value&) { updateMetronomeSwitch(); };
    parameterUpdaters[pan] = [this] (const Value& value) { updateSlider ("panSlider", "panEditor", value); };
    parameterUpdaters[time] = [this] (const Value& value) { updateTimeSignature (value); };
    parameterUpdaters[rhythm] = [this] (const Value& value) { updateComboBox ("rhythmComboBox", value); };
    parameterUpdaters[sound] = [this] (const Value& value) { updateComboBox ("soundComboBox", value); };
    parameterUpdaters[routing] = [this] (const Value& value) { updateComboBox ("routingComboBox", value); };
    // The thirteen step ids have to be consecutive, here and wherever a step's index is worked out
    // as id - step1. Each lambda keeps its own copy of the id, since the loop variable is gone by
    // the time it runs.
    for (unsigned long id = step1; id <= step13; ++id)
        parameterUpdaters[id] = [this, id] (const Value&) { updateSteps (id); };
}

std::shared_ptr<program::Parameter> TempoViewController::presetParameter (unsigned long id) const
{
    return tempoValues::presetParameter (program.get(), id);
}

std::shared_ptr<modelRepo::Parameter> TempoViewController::repositoryParameter (unsigned long id) const
{
    return tempoRepositoryModel != nullptr ? tempoRepositoryModel->getParameter ((int) id) : nullptr;
}

// Hands the global list, the held program and the selected scene to tempoValues, so the rest of
// the class need not choose between them. The scene comes from the grid state controller when
// there is one, otherwise from the grid model. The result can be null and callers check for that
// before they store anything.
std::shared_ptr<program::ParameterValue> TempoViewController::getParameterValue (unsigned long id) const
{
    auto* grid = getMainStateController() != nullptr ? getMainStateController()->getGridStateController() : nullptr;
    const int scene = grid != nullptr ? grid->getSelectedScene() : readModelInt (gridModel.get(), "selectedScene");
    return tempoValues::currentValue (tempoModel.get(), program.get(), scene, id);
}

int TempoViewController::getGlobalParameterValue (unsigned long id) const
{
    return tempoValues::globalValue (tempoModel.get(), id);
}

// Passes the number on unchanged, so the caller must already have it in the form the message
// carries: the 0 to 1 value for sliders, lists, steps and the tempo, a plain 0 or 1 for the LED,
// the metronome and the tempo type. Without a USB controller nothing is sent, and the caller is
// not told.
void TempoViewController::send (unsigned long id, float value) const
{
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        GlobalTempoMessageSender (usb).updateParameter ((std::uint32_t) id, value);
}

// Stores the value in its own units but sends it scaled to 0 to 1 by the normaliser. If either the
// node or the normaliser is missing, neither step happens, so the model does not take a value that
// could not be scaled for the unit.
void TempoViewController::storeAndSend (unsigned long id, const juce::var& value, const modelRepo::Parameter* normaliser)
{
    auto node = getParameterValue (id);
    if (node == nullptr || normaliser == nullptr)
        return;
    const auto normalised = normaliser->convertTo0to1 (value);
    node->set ("value", value);
    send (id, (float) (double) normalised);
}

// The common path for a new tempo from the text field, the tempo buttons, the plus and minus
// buttons and tapping. The scaling comes from the value node's own repository parameter, so
// without a node the call has no effect.
void TempoViewController::setTempoValue (const juce::var& bpm)
{
    auto node = getParameterValue (tempo);
    storeAndSend (tempo, bpm, node != nullptr ? node->getRepositoryParameter() : nullptr);
}

void TempoViewController::setTempoType (int type)
{
    // The type is taken straight from the global list rather than through getParameterValue,
    // because it belongs to no preset; connectToPresetModels leaves it out for the same reason.
    auto item = tempoModel != nullptr ? std::dynamic_pointer_cast<program::ParameterValue> (tempoModel->getListItem ((int) tempoType)) : nullptr;
    if (item == nullptr)
        return;
    // Choosing the type that is already stored sends no message.
    if (readModelInt (item.get(), "value") != type)
    {
        item->set ("value", (float) type);
        send (tempoType, (float) type);
    }
    // Runs even when the type has not changed, so that a button flipped by the click is set back
    // to match the stored type.
    if (auto updater = parameterUpdaters.find (tempoType); updater != parameterUpdaters.end())
        updater->second (item);
}

void TempoViewController::updateParameter (unsigned long id)
{
    if (auto updater = parameterUpdaters.find (id); updater != parameterUpdaters.end())
        updater->second (getParameterValue (id));
    // The type decides whether the settings are shared or kept in the preset, so when it changes
    // all the other controls have to read their values again.
    if (id == tempoType)
        updateAllParameters();
}

void TempoViewController::updateAllParameters()
{
    // Ids without an entry in the table are passed over, so a parameter that has no control needs
    // no empty updater.
    for (unsigned long id = 0; id < numTempoParameters; ++id)
        if (auto updater = parameterUpdaters.find (id); updater != parameterUpdaters.end())
            updater->second (getParameterValue (id));
}

//==============================================================================
void TempoViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    // For text fields, sliders, combo boxes and the scene mode menu, the parameter id is the tag
    // of the control's node in the layout. A control with a wrong tag would therefore edit another
    // parameter.
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValueFromText (arguments.source, arguments.value); });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            showParameterSceneModeMenu (*arguments.source, (unsigned long) getNodeTag (*arguments.source));
    });
    // A tap is only registered here. The tempo that results is applied by the "tapTempo" observer
    // set up in connectToModel.
    registerAction ("tapTempoAction", [] (const ActionArguments&) {
        auto* main = getMainStateController();
        if (auto* tempoState = main != nullptr ? main->getTempoStateController() : nullptr)
            tempoState->registerTap();
    });
    registerAction ("toggleTempoLed", [this] (const ActionArguments&) {
        auto node = getParameterValue (led);
        if (node == nullptr)
            return;
        // An on/off value needs no scaling, so 0 or 1 is stored and sent directly instead of going
        // through storeAndSend.
        const bool on = ! readModelBool (node.get(), "value");
        node->set ("value", on ? 1.0 : 0.0);
        send (led, on ? 1.0f : 0.0f);
    });
    registerAction ("setTempoButton", [this] (const ActionArguments& arguments) {
        const auto name = arguments.source != nullptr ? arguments.source->getName() : juce::String();
        // The tempo is read from the end of the button's name: trimming the trailing digits gives
        // the length of the rest, and what follows is the number. A name ending in "120" gives
        // 120, and a '-' just before the digits makes the number negative. Renaming such a button
        // in the layout changes the tempo it sets.
        const auto digits = name.substring (name.trimCharactersAtEnd ("0123456789").length());
        int bpm = digits.getIntValue();
        if (digits.isNotEmpty() && name.dropLastCharacters (digits.length()).endsWithChar ('-'))
            bpm = -bpm;
        setTempoValue (bpm);
    });
    registerAction ("setStepState", [this] (const ActionArguments&) { setStepState(); });
    registerAction ("increaseTempo", [this] (const ActionArguments&) {
        auto editor = findInView<velmo::layout::NumberEditor> ("bpmEditor");
        // Steps from the number shown in the editor, not from the stored value. With a range that
        // ends at 240, a press at 239 sets 240 and a press at 240 works out 241 and does nothing.
        const double x = (editor != nullptr ? editor->getValue() : 0.0) + 1.0;
        if (x <= tempoRange.end)
            setTempoValue (x);
    });
    registerAction ("decreaseTempo", [this] (const ActionArguments&) {
        auto editor = findInView<velmo::layout::NumberEditor> ("bpmEditor");
        // The mirror of increaseTempo: with a range that starts at 40, a press at 40 works out 39
        // and is ignored.
        const double x = (editor != nullptr ? editor->getValue() : 0.0) - 1.0;
        if (x >= tempoRange.start)
            setTempoValue (x);
    });
    registerAction ("tempoTypeGlobal", [this] (const ActionArguments&) { setTempoType (1); });
    registerAction ("tempoTypePreset", [this] (const ActionArguments&) { setTempoType (0); });
    registerAction ("setTempoFromTextField", [this] (const ActionArguments& arguments) { setTempoValue (arguments.value); });
    registerAction ("setComboBoxParameter", [this] (const ActionArguments& arguments) { setComboBoxParameter (arguments.source); });
    registerAction ("setSliderParameter", [this] (const ActionArguments& arguments) { setSliderParameter (arguments.source); });
    // Sends the opposite of the tempo model's "enabled" and stores nothing. The switch is redrawn
    // once the start value or the preroll state changes in the model, unlike the LED switch, whose
    // value is stored at once.
    registerAction ("toggleMetronome", [this] (const ActionArguments&) { send (start, readModelBool (tempoModel.get(), "enabled") ? 0.0f : 1.0f); });
}

void TempoViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    // Picks up a preset that is already loaded. Later ones arrive through the "presetLoaded"
    // observer below.
    connectToPresetModels();
    // A null node is skipped, so a model that is not there costs its updates but does not stop the
    // remaining observers from being registered.
    const auto watch = [this] (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::StringArray& names, std::function<void()> callback) {
        if (node != nullptr)
            registerPropertyObserver (ModelObservation::ofProperties (*node, names, std::move (callback)));
    };
    watch (gridModel, { "presetLoaded" }, [this] {
        if (readModelBool (gridModel.get(), "presetLoaded"))
        {
            // The program is fetched and observed before the unit is asked for its tempo, so that
            // the preset's nodes are already being watched when an answer changes them.
            connectToPresetModels();
            auto* main = getMainStateController();
            if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
                GlobalTempoMessageSender (usb).requestTempo();
        }
        else
        {
            // Lets go of the program while no preset is loaded. Without this the early return in
            // connectToPresetModels would keep the old program when the next preset arrives.
            disconnectFromPresetModels();
        }
    });
    // Selecting a scene changes no value node, only which node is the current one, so the value
    // observers stay silent and the controls must be refreshed from here.
    watch (gridModel, { "selectedScene" }, [this] { updateAllParameters(); });
    if (tempoModel != nullptr)
    {
        watch (tempoModel, { "tapTempo" }, [this] {
            auto* main = getMainStateController();
            if (auto* tempoState = main != nullptr ? main->getTempoStateController() : nullptr)
                setTempoValue ((float) tempoState->getTapTempo());
        });
        // These observers cover the values in the global list. The preset's own values are
        // observed separately in connectToPresetModels, because they come and go with the program.
        for (unsigned long id = 0; id < numTempoParameters; ++id)
            watch (tempoModel->getListItem ((int) id), { "value" }, [this, id] { updateParameter (id); });
        watch (tempoModel, { "currentBeat" }, [this] { updateCurrentBeat(); });
        watch (tempoModel, { "prerollEnabled" }, [this] {
            updateMetronomeSwitch();
            updatePrerollState();
        });
    }
    auto main = dialogMainModel (*this);
    auto settings = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    watch (settings, { "internalMidiClockEnabled" }, [this] {
        updateTempoControlsEnabled();
        updateMidiClockState();
    });
    watch (settings, { "midiClockIn" }, [this] { updateMidiClockState(); });
    watch (settings != nullptr ? settings->getSubModel ("midiDynamicSettings") : nullptr, { "midiClockOut" }, [this] { updateMidiClockState(); });
    watch (settings, { "externalMidiClockTempoValue" }, [this] { updateExternalTempo(); });
    // The flag affects two things: the warning label, and which of the two tempo editors is shown.
    watch (settings, { "externalMidiClockOutOfRange" }, [this] {
        updateExternalTempo();
        updateMidiClockState();
    });
}

void TempoViewController::disconnectFromModel()
{
    // Comes before the base class so that the preset's observers are removed while their nodes are
    // still held. It also releases the program, so that a later connectToModel fetches the current
    // one instead of returning early.
    disconnectFromPresetModels();
    MalvorDialogViewController::disconnectFromModel();
}

void TempoViewController::connectToPresetModels()
{
    // A held program means the observers are already in place. This makes repeated calls harmless
    // and prevents double registration, but a change of program needs disconnectFromPresetModels
    // first.
    if (program != nullptr)
        return;
    auto* main = getMainStateController();
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    program = grid != nullptr ? grid->getProgram() : nullptr;
    if (program == nullptr)
        return;
    // The list holds shared pointers to the observed nodes, which keeps them alive until their
    // observers are removed.
    presetObserved.push_back (program);
    for (unsigned long id = 0; id < numTempoParameters; ++id)
    {
        if (id == tempoType)
            continue;
        auto parameter = presetParameter (id);
        if (parameter == nullptr)
            continue;
        presetObserved.push_back (parameter);
        registerPropertyObserver (ModelObservation::ofProperties (*parameter, { "sceneMode" }, [this, id] {
            // A metronome step draws its scene mode icon inside the step view, so it needs its own
            // updater. The other parameters have separate icon components, which are refreshed
            // together.
            if (id >= step1)
                updateParameter (id);
            else
                updateSceneModeIcons();
        }));
        // The values of all scenes are observed, yet the updater is always given the value for the
        // selected scene. An edit to another scene thus redraws the control with what it already
        // shows, and a change of scene needs no new observers.
        for (int scene = 0; scene < parameter->getNumValues(); ++scene)
            if (auto value = parameter->getValue (scene))
            {
                presetObserved.push_back (value);
                registerPropertyObserver (ModelObservation::ofProperties (*value, { "value" }, [this, id] {
                    if (auto updater = parameterUpdaters.find (id); updater != parameterUpdaters.end())
                        updater->second (getParameterValue (id));
                }));
            }
    }
}

void TempoViewController::disconnectFromPresetModels()
{
    if (program == nullptr)
        return;
    // Removal works with raw pointers to the nodes, so it must come before the list is cleared,
    // which may drop the last reference to some of them.
    for (const auto& node : presetObserved)
        removeModelObservers (node.get());
    presetObserved.clear();
    // Emptying the pointer is what allows connectToPresetModels to connect again.
    program.reset();
}

//==============================================================================
void TempoViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    // When this returns true the setup of the controls is skipped.
    if (closeWindowWithoutLayout (*this, "tempo"))
        return;
    setupComboBoxes();
    auto* main = getMainStateController();
    auto* tempoState = main != nullptr ? main->getTempoStateController() : nullptr;
    const auto range = tempoState != nullptr ? tempoState->getTapTempoRange() : juce::Range<float> (40.0f, 240.0f);
    // An empty or reversed range from the controller is ignored and tempoRange keeps the value it
    // had. The last two arguments make the range continuous and linear.
    if (range.getEnd() > range.getStart())
        tempoRange = juce::NormalisableRange<float> (range.getStart(), range.getEnd(), 0.0f, 1.0f);
    if (auto editor = findInView<velmo::layout::NumberEditor> ("bpmEditor"))
        editor->setRange (tempoRange.start, tempoRange.end, 1.0);
    // This editor shows the tempo of the external clock, so its limits are fixed and do not follow
    // tempoRange.
    if (auto editor = findInView<velmo::layout::NumberEditor> ("externalBpmEditor"))
        editor->setRange (1.0, 999.0, 1.0);
    updateExternalTempo();
    setupSlider ("volumeSlider", volume);
    setupSlider ("panSlider", pan);
}

void TempoViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    // viewDidLoad prepares only ranges, menus and the external tempo. The remaining controls get
    // their first values here.
    updateAllParameters();
    updateSceneModeIcons();
    updateTempoControlsEnabled();
    updatePrerollState();
    updateMidiClockState();
    updateCurrentBeat();
    // The factory may be called after this controller is gone, so it checks the weak pointer
    // before it uses the object. In that case it returns an empty menu without the styling.
    if (auto steps = findInView<velmo::layout::MetronomeStepView> ("metronomeStepView"))
        steps->setMenuFactory ([weak = weak_from_this(), this] {
            juce::PopupMenu menu;
            if (weak.lock() != nullptr)
                applyMenuLookAndFeel ("malvorMenu", menu);
            return menu;
        });
}

void TempoViewController::viewWillDisappear()
{
    MalvorDialogViewController::viewWillDisappear();
    if (auto* main = getMainStateController())
        main->setTempoSelected (false);
}

//==============================================================================
void TempoViewController::updateTempoInfoLabel()
{
    if (auto label = findInView<velmo::layout::TextLabel> ("tempoInfoLabel"))
        label->setText (getGlobalParameterValue (tempoType) != 0 ? globalText : presetText, juce::dontSendNotification);
}

// Scenes matter only to settings stored in the preset, so the labels are hidden for the global
// type.
void TempoViewController::updateSceneLabelsVisibility() { setComponentVisible ("sceneLabelsContainer", getGlobalParameterValue (tempoType) == 0); }

void TempoViewController::updateMetronomeSwitch()
{
    const bool on = readModelBool (getParameterValue (start).get(), "value");
    const bool preroll = readModelBool (tempoModel.get(), "prerollEnabled");
    if (auto button = findInView<juce::Button> ("metronomeMuteSwitch"))
    {
        // During preroll the switch shows as on whatever the start value is, and it is locked.
        // With start at 0 and preroll on, for example, it is lit but cannot be clicked; when
        // preroll ends it goes dark and is enabled again.
        button->setToggleState (on || preroll, juce::dontSendNotification);
        button->setEnabled (! preroll);
    }
}

void TempoViewController::updatePrerollState()
{
    const bool preroll = readModelBool (tempoModel.get(), "prerollEnabled");
    if (auto live = findInView ("tempoLedSwitch"))
        live->setEnabled (! preroll);
    setComponentVisible ("tempoWindowDisabledMask", preroll);
}

void TempoViewController::updateTempoControlsEnabled()
{
    auto main = dialogMainModel (*this);
    auto settings = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    const bool internal = readModelBool (settings.get(), "internalMidiClockEnabled");
    // These controls set the tempo by hand, which applies only while the internal clock is in use.
    // The metronome, volume and pan controls are left as they are.
    for (const char* name : { "bpmEditor", "increaseTempoButton", "decreaseTempoButton", "tapTempoButton" })
        if (auto component = findInView (name))
            component->setEnabled (internal);
}

void TempoViewController::updateMidiClockState()
{
    auto main = dialogMainModel (*this);
    auto settings = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    auto dynamic = settings != nullptr ? settings->getSubModel ("midiDynamicSettings") : nullptr;
    const bool clockOut = readModelBool (dynamic.get(), "midiClockOut");
    const bool internal = readModelBool (settings.get(), "internalMidiClockEnabled");
    const bool outOfRange = readModelBool (settings.get(), "externalMidiClockOutOfRange");
    // The dialog's own tempo editor gives way to the external one only when the internal clock is
    // off, no clock is sent out and the external clock is in range. If that clock then goes out of
    // range, the own editor returns, but updateTempoControlsEnabled keeps it disabled because the
    // internal clock is still off.
    const bool showOwn = outOfRange || clockOut || internal;
    setComponentVisible ("bpmEditor", showOwn);
    setComponentVisible ("externalBpmEditor", ! showOwn);
    if (auto view = getView())
        view->setNodeStyleName ("bpmEditor", clockOut ? "bpmEditorRed" : "bpmEditor");
    setComponentVisible ("bpmEditorMidiClockOutLabel", clockOut);
    setComponentVisible ("bpmEditorMidiClockInLabel", ! showOwn);
    updateTempoControlsEnabled();
}

void TempoViewController::updateExternalTempo()
{
    auto main = dialogMainModel (*this);
    auto settings = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    if (auto editor = findInView<velmo::layout::NumberEditor> ("externalBpmEditor"))
        editor->setValue (juce::dontSendNotification, (double) readModelInt (settings.get(), "externalMidiClockTempoValue"));
    setComponentVisible ("externalMidiClockOutOfRangeLabel", readModelBool (settings.get(), "externalMidiClockOutOfRange"));
}

//==============================================================================
bool TempoViewController::isParameterSceneModeShown (unsigned long id) const
{
    auto parameter = presetParameter (id);
    // Both conditions are needed because the flag stays in the preset when the type turns global,
    // where it has no meaning. Going back to the preset type brings the icon back without any
    // change to the flag.
    return parameter != nullptr && readModelBool (parameter.get(), "sceneMode") && getGlobalParameterValue (tempoType) == 0;
}

void TempoViewController::updateSceneModeIcons()
{
    // Stops before step1 because the step view draws the icons of the steps itself; updateSteps
    // sets those. This relies on the step ids coming after all the ids that have an icon.
    for (unsigned long id = 0; id < step1; ++id)
        if (const auto icon = sceneModeIconName (id); icon.isNotEmpty())
            setComponentVisible (icon, isParameterSceneModeShown (id));
}

juce::String TempoViewController::sceneModeMenuText (unsigned long id) const
{
    return tempoValues::sceneModeMenuText (presetParameter (id).get(), program.get());
}

void TempoViewController::showParameterSceneModeMenu (juce::Component& component, unsigned long id)
{
    // Scene mode can be changed only for settings kept in a loaded preset, so otherwise no menu
    // opens.
    if (getGlobalParameterValue (tempoType) == 1 || presetParameter (id) == nullptr)
        return;
    const auto options = getDefaultMenuOptions().withTargetComponent (&component).withMousePosition();
    std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    showMenu (
        options, "malvorMenu",
        [this, weak, id] (juce::PopupMenu& menu) {
            // The flag is read while the menu is being built and copied into the item, so the
            // click does the opposite of the state the menu was built with, even if the flag
            // changes while the menu is open.
            const bool assigned = readModelBool (presetParameter (id).get(), "sceneMode");
            menu.addItem (sceneModeMenuText (id), [weak, this, id, assigned] {
                if (weak.lock() != nullptr)
                    setParameterSceneMode (id, ! assigned);
            });
        },
        {});
}

void TempoViewController::setParameterSceneMode (unsigned long id, bool assigned)
{
    auto parameter = presetParameter (id);
    if (parameter == nullptr)
        return;
    // Only the model and the unit are told. The icon follows through the "sceneMode" observer set
    // up in connectToPresetModels.
    parameter->set ("sceneMode", assigned);
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        GridMessageSender (usb).updateTempoParameterSceneMode ((std::uint32_t) id, assigned);
}

//==============================================================================
void TempoViewController::fillComboBox (const juce::String& name, const juce::StringArray& items, bool timeSignatures)
{
    auto box = findInView<velmo::layout::ComboBox> (name);
    if (box == nullptr)
        return;
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // Item ids are the step plus one, because a JUCE combo box uses 0 for no selection. Step 0 is
    // item 1, and the readers subtract the one again. Items are added to those already there, so
    // refilling a box means clearing it first, as updateTimeSignature does.
    for (int i = 0; i < items.size(); ++i)
    {
        // The time signatures form two columns, the second starting at "3/8". The rounded bottom
        // corner of the left column therefore belongs to "13/4", found by name, while in a
        // single-column list the closing style goes to the last item.
        if (timeSignatures && items[i] == "3/8")
            box->getRootMenu()->addColumnBreak();
        juce::String styleName = "expTypeMenuItem";
        if (timeSignatures && items[i] == "13/4")
            styleName = "expTypeMenuBottomLeftRound";
        else if (! timeSignatures && i == items.size() - 1)
            styleName = "expTypeLastMenuItem";
        const auto style = skin != nullptr ? skin->getStyle ("malvorMenuItem", styleName) : nullptr;
        // The styled and the plain item use the same id, so selecting and reading a step work the
        // same when the skin or the style is missing.
        if (style != nullptr)
            box->getRootMenu()->addCustomItem (i + 1, std::make_unique<layout::MalvorMenuItem> (*style), nullptr, items[i]);
        else
            box->addItem (items[i], i + 1);
    }
}

void TempoViewController::setupComboBoxes()
{
    // The rhythm box also starts with the repository's names, but updateTimeSignature replaces
    // them with the subdivisions that suit the time signature.
    for (const auto& row : comboBoxes)
        if (auto parameter = repositoryParameter (row.id))
            fillComboBox (row.name, parameter->getStepNames(), row.id == time);
}

void TempoViewController::setupSlider (const juce::String& name, unsigned long id)
{
    auto slider = findInView<velmo::layout::TwoToneSlider> (name);
    auto parameter = repositoryParameter (id);
    if (slider == nullptr || parameter == nullptr)
        return;
    const auto range = parameter->getRange();
    // A range without length is not passed on, so the slider keeps the one it has. The interval of
    // 0 makes the slider continuous.
    if (range.getLength() > 0.0f)
        slider->setRange (range.getStart(), range.getEnd(), 0.0);
    // A double click, or a single click with Alt held, puts the slider back to the parameter's
    // default.
    slider->setDoubleClickReturnValue (true, (double) parameter->get ("defaultValue"), juce::ModifierKeys::altModifier);
    if (id == pan)
        slider->setStartFromCentre (true);
}

int TempoViewController::stepOf (const std::shared_ptr<program::ParameterValue>& value) const
{
    auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
    // With a repository parameter the step is worked out from the normalised value. Without one,
    // the stored number itself is taken as the step, which matches what setComboBoxParameter
    // stores.
    return parameter != nullptr ? parameter->getStepForNormalisedValue (value->getNormalisedValue()) : readModelInt (value.get(), "value");
}

void TempoViewController::updateComboBox (const juce::String& name, const std::shared_ptr<program::ParameterValue>& value)
{
    if (auto box = findInView<juce::ComboBox> (name); box != nullptr && value != nullptr)
        box->setSelectedId (stepOf (value) + 1, juce::dontSendNotification);
}

void TempoViewController::updateTimeSignature (const std::shared_ptr<program::ParameterValue>& value)
{
    if (value == nullptr)
        return;
    const int step = stepOf (value);
    if (auto box = findInView<juce::ComboBox> ("timeComboBox"))
        box->setSelectedId (step + 1, juce::dontSendNotification);
    if (auto rhythmBox = findInView<velmo::layout::ComboBox> ("rhythmComboBox"))
    {
        // Has to be read before the box is cleared, because clearing also drops the selection. The
        // clearing itself is silent, so that the empty state is not reported as a choice.
        const int selected = rhythmBox->getSelectedId();
        rhythmBox->clear (juce::dontSendNotification);
        fillComboBox ("rhythmComboBox", subdivisionsFor (step), false);
        // From none to the same id: the box reports the change later, which sends the
        // subdivision again under the new list's name.
        rhythmBox->setSelectedId (selected, juce::sendNotificationAsync);
    }
    if (auto steps = findInView<velmo::layout::MetronomeStepView> ("metronomeStepView"))
    {
        auto* parameter = value->getRepositoryParameter();
        const auto name = parameter != nullptr ? parameter->getText (value->getValue(), false).first : juce::String();
        steps->setTimeSignature (name, false, false);
    }
    // The steps come after setTimeSignature because updateSteps compares each index with the steps
    // the view then has.
    for (unsigned long id = step1; id <= step13; ++id)
        updateSteps (id);
}

void TempoViewController::updateSlider (const juce::String& sliderName, const juce::String& editorName,
                                        const std::shared_ptr<program::ParameterValue>& value)
{
    if (value == nullptr)
        return;
    if (auto slider = findInView<velmo::layout::TwoToneSlider> (sliderName))
        slider->setValue ((double) value->getValue(), juce::dontSendNotification);
    auto* parameter = value->getRepositoryParameter();
    // Without a repository parameter there is no way to format the value, so the slider moves but
    // the text stays as it was.
    if (auto editor = findInView<juce::TextEditor> (editorName); editor != nullptr && parameter != nullptr)
    {
        const auto [text, units] = parameter->getText (value->getValue(), true);
        editor->setText (text + " " + units, juce::dontSendNotification);
    }
}

void TempoViewController::updateSteps (unsigned long id)
{
    auto steps = findInView<velmo::layout::MetronomeStepView> ("metronomeStepView");
    if (steps == nullptr)
        return;
    // The view takes its step states as one array, so all thirteen are read again even when one
    // has changed. Only the icon of the given step is refreshed below.
    std::array<int, velmo::layout::MetronomeStepView::maximumSteps> states {};
    for (unsigned long k = step1; k <= step13; ++k)
        states[k - step1] = readModelInt (getParameterValue (k).get(), "value");
    steps->setStepStates (states);
    const auto index = (int) (id - step1);
    steps->setStepIcon (velmo::layout::getDrawable (states[(size_t) index] == 1 ? "sceneModeMicro.svg" : "sceneModeMicroBlack.svg"), index);
    // A short time signature has fewer steps than there are parameters. With four steps in the
    // view, step7 has index 6 and its icon flag is left alone.
    if (index < (int) steps->getSteps().size())
        steps->getSteps()[(size_t) index].iconVisible = isParameterSceneModeShown (id);
    steps->repaint();
}

void TempoViewController::updateCurrentBeat()
{
    if (auto steps = findInView<velmo::layout::MetronomeStepView> ("metronomeStepView"))
        steps->setHighlightedStep (readModelInt (tempoModel.get(), "currentBeat"));
}

void TempoViewController::setComboBoxParameter (juce::Component* source)
{
    auto* box = dynamic_cast<juce::ComboBox*> (source);
    if (box == nullptr)
        return;
    const auto id = (unsigned long) getNodeTag (*box);
    const int selected = box->getSelectedId();
    auto parameter = repositoryParameter (id);
    auto node = getParameterValue (id);
    // An id of 0 or less means that nothing is selected, which is not a step and must not be
    // stored.
    if (parameter == nullptr || node == nullptr || selected <= 0)
        return;
    const auto normalised = parameter->getNormalisedValueForStep (selected - 1);
    // The node keeps the plain step while the unit gets its normalised form. Choosing item 3
    // stores 2 and sends the normalised value of step 2. storeAndSend is not used because the
    // scaling here goes by step.
    node->set ("value", selected - 1);
    send (id, (float) (double) normalised);
}

void TempoViewController::setSliderParameter (juce::Component* source)
{
    auto* slider = dynamic_cast<velmo::layout::TwoToneSlider*> (source);
    if (slider == nullptr)
        return;
    const auto id = (unsigned long) getNodeTag (*slider);
    auto parameter = repositoryParameter (id);
    // The parameter may be null here; storeAndSend then does nothing.
    storeAndSend (id, slider->getValue(), parameter.get());
}

void TempoViewController::setParameterValueFromText (juce::Component* source, const juce::var& text)
{
    if (source == nullptr)
        return;
    const auto id = (unsigned long) getNodeTag (*source);
    auto node = getParameterValue (id);
    auto* parameter = node != nullptr ? node->getRepositoryParameter() : nullptr;
    if (parameter == nullptr)
        return;
    // When the source is a text editor its own text counts, and the action's argument is used only
    // for other kinds of source.
    const auto typed = dynamic_cast<juce::TextEditor*> (source) != nullptr ? dynamic_cast<juce::TextEditor*> (source)->getText() : text.toString();
    const auto value = parameter->getValueForText (typed);
    // A void result means the text gave no usable value. Running the updater puts the stored value
    // back in the field, and the toast then tells the user the permitted limits.
    if (value.isVoid())
    {
        updateParameter (id);
        showValueOutOfRangeToast (*parameter);
        return;
    }
    storeAndSend (id, value, parameter);
}

void TempoViewController::showValueOutOfRangeToast (const modelRepo::Parameter& parameter)
{
    postOutOfRangeToast (*this, parameter.getMinText(), parameter.getMaxText());
}

// The step view reports that something changed but not which step, so its states are compared with
// the stored values to find it. The first step that differs is stored and sent, and the loop ends
// there: one action carries one step change. If the view has step 3 at 1 and the model has 0,
// steps 1 and 2 match and are passed over, and only step 3 goes out.
void TempoViewController::setStepState()
{
    auto steps = findInView<velmo::layout::MetronomeStepView> ("metronomeStepView");
    if (steps == nullptr)
        return;
    std::array<int, velmo::layout::MetronomeStepView::maximumSteps> states {};
    steps->getStepStates (states);
    for (unsigned long id = step1; id <= step13; ++id)
    {
        auto node = getParameterValue (id);
        const int state = states[id - step1];
        if (node == nullptr || readModelInt (node.get(), "value") == state)
            continue;
        auto parameter = repositoryParameter (id);
        if (parameter == nullptr)
            return;
        const auto normalised = parameter->getNormalisedValueForStep (state);
        node->set ("value", (float) state);
        send (id, (float) (double) normalised);
        return;
    }
}
} // namespace velmo::malvor::common
