// The tempo dialog in the program over a booted simulated unit whose catalogue holds the tempo
// block with its 23 parameters and whose preset holds a tempo program, opened as the bottom
// bar's TEMPO button opens it: the tempo stepped to its limit, tapped, the metronome started,
// the subdivisions that follow the time signature, the global and preset texts, the scene-mode
// menu of a preset parameter, the tempo LED switch's off and on looks, and the dialog as the
// window shows it under Xvfb (with MALVOR_SCREENSHOT_DIR set, the pictures are kept there).
#include "GridSectionProgram.h"

#include "app/state/TempoStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/dialogs/TempoViewController.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/MetronomeStepView.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// The 21 names are the step names of the TIME parameter, and a name's position is the parameter's
// value: "4/4" is 2 and "6/8" is 13. Inserting or moving a name shifts the values and normalised
// numbers the tests use.
const char* const timeSignatures = "2/4,3/4,4/4,5/4,6/4,7/4,8/4,9/4,10/4,11/4,12/4,13/4,3/8,6/8,9/8,12/8,5/8 (3+2),5/8 (2+3),"
                                   "7/8 (3+2+2),7/8 (2+3+2),7/8 (2+2+3)";

/** The preset catalogue with the tempo block's 23 parameters. */
juce::String tempoCatalogue()
{
    // The order of the parameters below is their index, which the tests use as a bare number: BPM
    // is 0, TYPE 1, VOLUME 3, START 4, TIME 6 and RHYTHM 7. A new parameter belongs at the end, or
    // those numbers must change as well.
    juce::String tempo = "<Model id=\"25000\" name=\"Tempo\" blob=\"t\">";
    tempo << "<Parameter name=\"BPM\" type=\"float\" min=\"40\" max=\"240\" defaultValue=\"120\"/>"
          << "<Parameter name=\"TYPE\" type=\"int\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Preset,Global\" defaultValue=\"1\"/>"
          << "<Parameter name=\"LED\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
          << "<Parameter name=\"VOLUME\" type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>"
          << "<Parameter name=\"START\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
          << "<Parameter name=\"PAN\" type=\"float\" min=\"-50\" max=\"50\" defaultValue=\"0\"/>"
          << "<Parameter name=\"TIME\" type=\"int\" min=\"0\" max=\"20\" steps=\"21\" stepNames=\"" << timeSignatures << "\" defaultValue=\"2\"/>"
          << "<Parameter name=\"RHYTHM\" type=\"int\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"1/4,1/8,1/8T,1/16\"/>"
          << "<Parameter name=\"SOUND\" type=\"int\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"Click,Wood,Beep\"/>"
          << "<Parameter name=\"ROUTING\" type=\"int\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"Main,Phones,All\"/>";
    // Ten parameters come before the steps, so STEP1 has index 10 and STEP13 index 22, which makes
    // 23 in all. STEP3 is therefore index 12.
    for (int step = 1; step <= 13; ++step)
        tempo << "<Parameter name=\"STEP" << step << "\" type=\"int\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"Normal,Mute,Accent 1,Accent 2\"/>";
    tempo << "</Model>";
    const juce::String catalogue (presetCatalogue);
    // Cuts the existing block from its opening tag through the first closing tag after it and puts
    // the new one in its place. This relies on the shared catalogue already holding a model with
    // this id; the rest of the catalogue stays as it is.
    const auto from = catalogue.indexOf ("<Model id=\"25000\"");
    const auto to = catalogue.indexOf (from, "</Model>") + juce::String ("</Model>").length();
    return catalogue.replaceSection (from, to - from, tempo);
}

// Boots to the grid with the extended catalogue and a preset that carries a tempo program, then
// opens the dialog, so each test starts with the dialog loaded. Tests act through the dialog's
// actions or through messages from the unit, and read the result from the tempo model, the
// components and the frames the unit received.
struct TempoDialogProgram : GridSectionProgram
{
    void SetUp() override
    {
        GridSectionProgram::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be asked for
        // here before anything is booted.
        if (IsSkipped())
            return;
        auto preset = gridPresetMessage ([] (int, int) { return ::Model(); });
        // Scene 2 is the third one, which is why the menu text later names "Main Scene C".
        preset.set_default_scene (2);
        // The 23 parameters match the catalogue block, so a parameter index means the same in the
        // preset as in the model.
        auto tempo = modelMessage (25000, 23, 8);
        // Values travel normalised over the parameter's range: 40 + 0.4 * 200 = 120.
        for (auto& value : *tempo.mutable_params (0)->mutable_param_values())
            value.set_float_value (0.4f); // 120 BPM in every scene
        // Parameter 4 is START. It is the one put in scene mode here, so the preset view must mark
        // the metronome and leave the tempo unmarked.
        tempo.mutable_params (4)->set_scene_mode (true);
        *preset.add_tempoprogramdata() = tempo;
        ASSERT_TRUE (bootToGrid (tempoCatalogue(), preset));
        ASSERT_NE (dialogRepository(), nullptr) << "the catalogue's tempo block";
        // Sets the state that makes the main view open the dialog; the wait below covers both its
        // appearance and the loading of its view.
        getMainStateController()->setTempoSelected (true);
        // The limit given to stepUntil counts from the start of the clock, so the time already
        // passed is added to get 5000 more from now. A negative result means the condition was not
        // met.
        ASSERT_GE (stepUntil ([&] { return dialog() != nullptr && dialog()->isViewLoaded(); }, clock.now - start + 5000.0), 0.0);
        stepTo (clock.now - start + 100.0);
    }

    static velmo::mvc::ModelNode* main() { return getMainStateController()->getMainModel(); }
    static std::shared_ptr<velmo::mvc::ListModelNode> tempoModel() { return main()->getSubModel<velmo::mvc::ListModelNode> ("tempo"); }
    static std::shared_ptr<velmo::mvc::ModelNode> tempoItem (int index) { return tempoModel()->getListItem (index); }
    // Null when the main model has no repository or the repository has no tempo block, so the
    // set-up can assert on one pointer.
    std::shared_ptr<velmo::malvor::modelRepo::Model> dialogRepository() const
    {
        auto repository = main()->getSubModel<velmo::malvor::modelRepo::Repository> ("modelRepoRepository");
        return repository != nullptr ? repository->getModel (25000) : nullptr;
    }

    // Looks the dialog up afresh on each call and gives null while the main view or the dialog is
    // absent, so it can serve as a wait condition.
    std::shared_ptr<TempoViewController> dialog() const
    {
        auto view = screenOf<MainViewController> ("mainViewController");
        return view != nullptr ? std::dynamic_pointer_cast<TempoViewController> (view->findChild ("tempoViewController")) : nullptr;
    }

    // Needs an open dialog, since the result of dialog() is used without a check. A component of
    // another class than the one asked for comes back as null.
    template <typename T = juce::Component>
    std::shared_ptr<T> component (const char* name) const
    {
        return std::dynamic_pointer_cast<T> (dialog()->getComponent (name));
    }

    struct Sent
    {
        // The parameter's position in the catalogue block, 0 to 22.
        std::uint32_t index;
        // The first value, normalised to 0..1. A parameter sent without a value is recorded as -1,
        // which lies outside that range.
        float value;
    };
    /** The tempo parameters the program sent, in order. */
    std::vector<Sent> tempoSent() const
    {
        // Built from all tempo frames received so far, so the list grows during a test. Tests note
        // its size before an action and look at what came after.
        std::vector<Sent> sent;
        for (const auto& frame : unit->framesOfType ((int) MalvorMessageType::GlobalTempo))
        {
            const auto message = frame.frame.parsed<pb::GlobalTempoMessage>();
            // Messages with another action are left out, so that requests do not count as changed
            // parameters.
            if (message.action() != pb::MessageAction::UPDATE)
                continue;
            for (const auto& param : message.params())
                sent.push_back ({ param.index(), param.param_values_size() > 0 ? param.param_values (0).float_value() : -1.0f });
        }
        return sent;
    }

    /** The unit reports one tempo parameter's value; waits until the dialog's item holds it. */
    void reportParameter (int index, float normalised, const std::function<bool()>& arrived)
    {
        // Goes the way a real report does, as a frame from the unit, so the dialog's reaction to
        // incoming values is tested and not just the model. The caller's condition says when the
        // value has arrived.
        pb::GlobalTempoMessage message;
        message.set_action (pb::MessageAction::UPDATE);
        auto* param = message.add_params();
        param->set_index ((std::uint32_t) index);
        param->add_param_values()->set_float_value (normalised);
        unit->send (UnitFrame::of (MalvorMessageType::GlobalTempo, message));
        ASSERT_GE (stepUntil (arrived, clock.now - start + 5000.0), 0.0);
    }

    void reportTempo (double bpm)
    {
        // Normalises over 40 to 240: 239 becomes 0.995. The value comes back through a float, so
        // the wait compares with a small tolerance instead of asking for equality.
        reportParameter (0, (float) ((bpm - 40.0) / 200.0), [&] { return std::abs ((double) tempoItem (0)->get ("value") - bpm) < 1e-3; });
    }

    juce::StringArray comboItems (const char* name) const
    {
        // Stays empty when there is no combo box of that name, so a comparison with the expected
        // items fails without a null access.
        juce::StringArray items;
        if (auto box = component<juce::ComboBox> (name))
            for (int i = 0; i < box->getNumItems(); ++i)
                items.add (box->getItemText (i));
        return items;
    }
};

TEST_F (TempoDialogProgram, TheTempoStepsUpToItsLimitIsTappedInWholeBeatsAndTheMetronomeStartsFromTheUnitsState)
{
    ASSERT_EQ ((int) tempoItem (1)->get ("value"), 1) << "global settings";
    auto editor = component<velmo::layout::NumberEditor> ("bpmEditor");
    ASSERT_NE (editor, nullptr);

    // At 240 a step up sends nothing; at 239 it sends 240, normalised.
    reportTempo (240.0);
    EXPECT_DOUBLE_EQ (editor->getValue(), 240.0);
    // The count at the limit. The refused step must leave it unchanged, and the later wait uses it
    // to notice the step from 239.
    const auto before = tempoSent().size();
    EXPECT_TRUE (dialog()->performAction ("increaseTempo", {}));
    EXPECT_EQ (tempoSent().size(), before);
    reportTempo (239.0);
    EXPECT_TRUE (dialog()->performAction ("increaseTempo", {}));
    ASSERT_GE (stepUntil ([&] { return tempoSent().size() > before; }, clock.now - start + 5000.0), 0.0);
    EXPECT_EQ (tempoSent().back().index, 0u);
    // 240 is the top of the range: (240 - 40) / 200 = 1.
    EXPECT_FLOAT_EQ (tempoSent().back().value, 1.0f);
    EXPECT_DOUBLE_EQ ((double) tempoItem (0)->get ("value"), 240.0);

    // Taps 501 ms apart (119.76 BPM) store and send 119.
    auto& tempoState = dynamic_cast<TempoStateController&> (*getMainStateController()->getTempoStateController());
    tempoState.registerTapAt (10000);
    tempoState.registerTapAt (10501);
    // 60000 / 501 is 119.76, and the fraction is dropped, not rounded, which would give 120.
    EXPECT_DOUBLE_EQ ((double) tempoItem (0)->get ("value"), 119.0);
    // 119 is sent as (119 - 40) / 200 = 0.395. The wait looks at the last sent value because the
    // step to 240 is already in the list.
    ASSERT_GE (stepUntil ([&] { return tempoSent().back().index == 0 && std::abs (tempoSent().back().value - 0.395f) < 1e-4f; },
                          clock.now - start + 5000.0),
               0.0);

    // The unit says the metronome runs: the switch asks it to stop and changes nothing itself.
    pb::GlobalTempoMessage running;
    running.set_action (pb::MessageAction::UPDATE);
    // The running state comes in the metronome status, not as a value of parameter 4, so the two
    // can be told apart below.
    running.mutable_metronome_status()->set_is_enabled (1);
    unit->send (UnitFrame::of (MalvorMessageType::GlobalTempo, running));
    ASSERT_GE (stepUntil ([&] { return tempoModel()->get<bool> ("enabled"); }, clock.now - start + 5000.0), 0.0);
    // Remembered to show that the action leaves the stored START value alone; the request goes out
    // to the unit and the model keeps what it had.
    const auto start4 = tempoItem (4)->get ("value");
    const auto beforeStart = tempoSent().size();
    EXPECT_TRUE (dialog()->performAction ("toggleMetronome", {}));
    EXPECT_EQ (tempoItem (4)->get ("value"), start4);
    ASSERT_GE (stepUntil ([&] { return tempoSent().size() > beforeStart; }, clock.now - start + 5000.0), 0.0);
    EXPECT_EQ (tempoSent().back().index, 4u);
    // The unit reported a running metronome, so the request is 0, which is "Off" in the START step
    // names.
    EXPECT_FLOAT_EQ (tempoSent().back().value, 0.0f);
}

TEST_F (TempoDialogProgram, TheSubdivisionsFollowTheTimeSignatureAndAreSentAgainUnderTheNewName)
{
    EXPECT_EQ (comboItems ("timeComboBox").size(), 21);
    EXPECT_EQ (comboItems ("soundComboBox"), juce::StringArray ({ "Click", "Wood", "Beep" }));
    // 4/4 with the subdivision "1/8" (id 2).
    reportParameter (6, 0.1f, [&] { return (int) tempoItem (6)->get ("value") == 2; });
    // RHYTHM runs from 0 to 3, so a third is value 1, "1/8". Combo box ids start at 1, hence the
    // selected id 2 below.
    reportParameter (7, 1.0f / 3.0f, [&] { return (int) tempoItem (7)->get ("value") == 1; });
    auto time = component<juce::ComboBox> ("timeComboBox");
    auto rhythm = component<juce::ComboBox> ("rhythmComboBox");
    ASSERT_NE (time, nullptr);
    ASSERT_NE (rhythm, nullptr);
    EXPECT_EQ (time->getText(), "4/4");
    EXPECT_EQ (comboItems ("rhythmComboBox"), juce::StringArray ({ "1/4", "1/8", "1/8T", "1/16" }));
    EXPECT_EQ (rhythm->getSelectedId(), 2);
    EXPECT_EQ (rhythm->getText(), "1/8");

    // 6/8: the same id, now "1/16", and the subdivision goes to the unit again at step 1.
    const auto before = tempoSent().size();
    // 0.65 * 20 = 13, the position of "6/8".
    reportParameter (6, 0.65f, [&] { return (int) tempoItem (6)->get ("value") == 13; });
    EXPECT_EQ (time->getText(), "6/8");
    EXPECT_EQ (comboItems ("rhythmComboBox"), juce::StringArray ({ "1/8", "1/16", "1/16T", "1/32" }));
    EXPECT_EQ (rhythm->getSelectedId(), 2);
    EXPECT_EQ (rhythm->getText(), "1/16");
    ASSERT_GE (stepUntil ([&] { return tempoSent().size() > before; }, clock.now - start + 5000.0), 0.0);
    EXPECT_EQ (tempoSent().back().index, 7u);
    // Value 1 of 0..3 is still a third: the choice keeps its place in the list while its name
    // changes.
    EXPECT_NEAR (tempoSent().back().value, 1.0f / 3.0f, 1e-5f);
}

TEST_F (TempoDialogProgram, PresetSettingsShowTheScenesAndOfferToRestoreTheMainScene)
{
    auto info = component<velmo::layout::TextLabel> ("tempoInfoLabel");
    ASSERT_NE (info, nullptr);
    EXPECT_TRUE (info->getText().startsWith ("Tempo and Metronome settings are shared across all Presets."));
    EXPECT_FALSE (component ("sceneLabelsContainer")->isVisible());
    EXPECT_FALSE (component ("startSceneModeIcon")->isVisible());
    // The text can be asked for while global settings are shown; it reads parameter 4's scene mode
    // and the preset's default scene.
    EXPECT_EQ (dialog()->sceneModeMenuText (4), "Unassign (restore Main Scene C)");

    // Clicking "Global" again sends nothing and keeps the buttons.
    const auto before = tempoSent().size();
    EXPECT_TRUE (dialog()->performAction ("tempoTypeGlobal", {}));
    EXPECT_TRUE (component<juce::Button> ("globalTempoButton")->getToggleState());
    EXPECT_FALSE (component<juce::Button> ("presetTempoButton")->getToggleState());

    // Preset: the selector, the preset text and the mark of the metronome's scene mode.
    EXPECT_TRUE (dialog()->performAction ("tempoTypePreset", {}));
    EXPECT_EQ ((int) tempoItem (1)->get ("value"), 0);
    // (The subdivision list is filled again for the preset's time signature and sends its choice.)
    const auto typeSent = [&] {
        std::vector<float> values;
        // One copy for the whole loop, since each call to tempoSent() parses the frames again.
        const auto sent = tempoSent();
        for (size_t i = before; i < sent.size(); ++i)
            if (sent[i].index == 1)
                values.push_back (sent[i].value);
        return values;
    };
    ASSERT_GE (stepUntil ([&] { return ! typeSent().empty(); }, clock.now - start + 5000.0), 0.0);
    // 0 is "Preset" in the TYPE step names. Comparing the whole list also rules out a second send.
    EXPECT_EQ (typeSent(), std::vector<float> { 0.0f });
    EXPECT_TRUE (info->getText().startsWith ("Tempo and Metronome settings are stored within each Preset."));
    EXPECT_TRUE (component ("sceneLabelsContainer")->isVisible());
    EXPECT_TRUE (component ("startSceneModeIcon")->isVisible());
    // The tempo parameter was not put in scene mode in the set-up, so its icon stays hidden even
    // with preset settings.
    EXPECT_FALSE (component ("tempoSceneModeIcon")->isVisible());
    // The preset stores 0.4, which is 120 BPM.
    EXPECT_DOUBLE_EQ (component<velmo::layout::NumberEditor> ("bpmEditor")->getValue(), 120.0);

    // Unassigning sends the tempo parameter's scene mode off in a grid message.
    const auto grids = gridMark();
    dialog()->setParameterSceneMode (4, false);
    EXPECT_FALSE (component ("startSceneModeIcon")->isVisible());
    EXPECT_EQ (dialog()->sceneModeMenuText (4), "Assign to Scenes");
    ASSERT_GE (stepUntil ([&] { return gridMark() > grids; }, clock.now - start + 5000.0), 0.0);
    const auto message = unit->framesOfType (MalvorMessageType::Grid).back().frame.parsed<pb::GridMessage>();
    ASSERT_EQ (message.preset().tempoprogramdata_size(), 1);
    ASSERT_GE (message.preset().tempoprogramdata (0).params_size(), 1);
    const auto& param = message.preset().tempoprogramdata (0).params (0);
    // The changed parameter is the first entry of the message, and its index field says which one
    // it is; the place in the message does not.
    EXPECT_EQ (param.index(), 4u);
    // False is also what an unset field reads as, so its presence is checked first: the unit has
    // to be told explicitly to switch scene mode off.
    EXPECT_TRUE (param.has_scene_mode());
    EXPECT_FALSE (param.scene_mode());
}

TEST_F (TempoDialogProgram, AStepChangeSendsTheFirstChangedStepAndUnusableTextRestoresTheVolumeWithAWarning)
{
    auto steps = component<velmo::layout::MetronomeStepView> ("metronomeStepView");
    ASSERT_NE (steps, nullptr);
    std::array<int, velmo::layout::MetronomeStepView::maximumSteps> states {};
    steps->getStepStates (states);
    EXPECT_EQ (states[2], 0);

    // Step 3 set to Accent 1 by the widget: parameter 12 is stored and sent at step 2 of 4.
    states[2] = 2;
    steps->setStepStates (states);
    const auto before = tempoSent().size();
    // The action takes the states from the widget and compares them with the stored parameters, so
    // the widget has to be changed before it runs.
    EXPECT_TRUE (dialog()->performAction ("setStepState", {}));
    EXPECT_EQ ((int) tempoItem (12)->get ("value"), 2);
    ASSERT_GE (stepUntil ([&] { return tempoSent().size() > before; }, clock.now - start + 5000.0), 0.0);
    EXPECT_EQ (tempoSent().back().index, 12u);
    // Value 2 of 0..3 is sent as 2 / 3.
    EXPECT_NEAR (tempoSent().back().value, 2.0f / 3.0f, 1e-5f);
    // Nothing differs any more: nothing more is sent.
    EXPECT_TRUE (dialog()->performAction ("setStepState", {}));
    // Lets time pass before counting, so that a send which should not happen would have had the
    // chance to arrive.
    stepTo (clock.now - start + 200.0);
    EXPECT_EQ (tempoSent().size(), before + 1);

    // A volume above its maximum: the field shows the stored volume again and a warning names
    // the limits at the warning level; nothing is sent.
    juce::StringArray toasts;
    std::vector<int> levels;
    // The callback writes to the local lists by reference, so the observer has to be removed
    // before this test returns.
    velmo::mvc::NotificationObserver toastObserver (nullptr);
    toastObserver.forNotification ("showToastMessageNotification")
        .setCallback ([&] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
            // Payloads of another class are passed over; the count of toasts below covers toast
            // data alone.
            if (auto* data = dynamic_cast<ToastMessageData*> (payload.getObject()))
            {
                toasts.add (data->toast.getTitle() + ": " + data->toast.getMessage());
                levels.push_back (data->toast.getLevel());
            }
        });
    auto notifications = program.getManager().getNotificationManager();
    notifications->addObserver (toastObserver);
    auto field = component<juce::TextEditor> ("volumeEditor");
    ASSERT_NE (field, nullptr);
    const auto shown = field->getText();
    const auto volume = tempoItem (3)->get ("value");
    // Set without a notification, so the field's own listeners do not react and the action below
    // is the one thing that handles the text. 99 lies above the VOLUME maximum of 10.
    field->setText ("99", juce::dontSendNotification);
    const auto sentBefore = tempoSent().size();
    velmo::mvc::ViewController::ActionArguments typed;
    // The action learns from the source which field was edited, and so which parameter the text is
    // for.
    typed.source = field.get();
    EXPECT_TRUE (dialog()->performAction ("setParameterValueFromText", typed));
    // Run before the observer is removed, so that a toast still waiting in the message queue is
    // counted.
    drainMessageQueue();
    notifications->removeObserver (toastObserver);
    EXPECT_EQ (field->getText(), shown);
    EXPECT_EQ (tempoItem (3)->get ("value"), volume);
    ASSERT_EQ (toasts.size(), 1);
    EXPECT_TRUE (toasts[0].startsWith ("Grid: Value out of range. Please enter values from ")) << toasts[0];
    // A left-over "%p" would mean that a limit was not filled into the text.
    EXPECT_FALSE (toasts[0].contains ("%p")) << toasts[0];
    EXPECT_EQ (levels, std::vector<int> { 1 }) << "a warning";
    EXPECT_EQ (tempoSent().size(), sentBefore);
}

TEST_F (TempoDialogProgram, TheCountInMasksTheDialogAndAnExternalClockShowsItsTempoInBlue)
{
    pb::GlobalTempoMessage countIn;
    countIn.set_action (pb::MessageAction::UPDATE);
    // The count-in arrives as part of the metronome status; the mask and the disabled switches
    // must follow from that report.
    countIn.mutable_metronome_status()->set_preroll_enabled (1);
    unit->send (UnitFrame::of (MalvorMessageType::GlobalTempo, countIn));
    ASSERT_GE (stepUntil ([&] { return tempoModel()->get<bool> ("prerollEnabled"); }, clock.now - start + 5000.0), 0.0);
    EXPECT_TRUE (component ("tempoWindowDisabledMask")->isVisible());
    EXPECT_FALSE (component ("tempoLedSwitch")->isEnabled());
    EXPECT_FALSE (component ("metronomeMuteSwitch")->isEnabled());
    EXPECT_TRUE (component<juce::Button> ("metronomeMuteSwitch")->getToggleState());

    // Following an external clock in range: the blue editor with its tempo and "MIDI Clock In".
    auto settings = main()->getSubModel ("deviceSettings");
    // MIDI clock out is switched off first, so that the "MIDI Clock Out" label must be hidden when
    // the clock-in label is shown.
    settings->getSubModel ("midiDynamicSettings")->set ("midiClockOut", 0);
    settings->set ("internalMidiClockEnabled", false);
    settings->set ("externalMidiClockOutOfRange", false);
    settings->set ("externalMidiClockTempoValue", 133);
    EXPECT_FALSE (component ("bpmEditor")->isVisible());
    EXPECT_TRUE (component ("externalBpmEditor")->isVisible());
    EXPECT_DOUBLE_EQ (component<velmo::layout::NumberEditor> ("externalBpmEditor")->getValue(), 133.0);
    EXPECT_TRUE (component ("bpmEditorMidiClockInLabel")->isVisible());
    EXPECT_FALSE (component ("bpmEditorMidiClockOutLabel")->isVisible());
    EXPECT_FALSE (component ("tapTempoButton")->isEnabled());
    // Out of range: the own editor with "MIDI Clock In Out of Range".
    settings->set ("externalMidiClockOutOfRange", true);
    // The external clock's tempo and the other settings are unchanged; the out-of-range flag alone
    // brings the own editor back.
    EXPECT_TRUE (component ("bpmEditor")->isVisible());
    EXPECT_FALSE (component ("bpmEditorMidiClockInLabel")->isVisible());
    EXPECT_TRUE (component ("externalMidiClockOutOfRangeLabel")->isVisible());
}

TEST_F (TempoDialogProgram, TheTempoLedSwitchReadsOffAndOnWithASolidKnobAndNoRing)
{
    auto led = component<velmo::layout::Switch> ("tempoLedSwitch");
    ASSERT_NE (led, nullptr);
    // The switch's bounds in window coordinates, so the same area can be cut from each picture of
    // the window.
    const auto area = program.getWindow()->getLocalArea (led.get(), led->getLocalBounds());
    EXPECT_EQ (area.getWidth(), 40);
    EXPECT_EQ (area.getHeight(), 24);
    // The test does not assume which way the switch starts; the two pictures are sorted by this
    // value at the end.
    const bool wasOn = led->getState();
    const auto before = pictureOfSwitch (grab(), area);
    // Clicked as the user clicks it; the pointer then leaves it.
    clickAt (centreOf (*led));
    ASSERT_GE (stepUntil ([&] { return led->getState() != wasOn; }, clock.now - start + 3000.0), 0.0);
    // Moves the pointer off the switch before the second picture, so a hover look cannot be taken
    // for the switched look.
    moveTo ({ 2, 2 });
    const auto picture = grab();
    keepPicture (picture, "tempoLedSwitched.png");
    const auto after = pictureOfSwitch (picture, area);
    // The off picture goes first and the on picture second. If the switch was on at the start, the
    // later picture is the off one.
    expectSwitchReadsOffThenOn (wasOn ? after : before, wasOn ? before : after);
}

TEST_F (TempoDialogProgram, ScreenshotTempoIsA624By520BoxWithItsHeaderAndTheTempoInTheClockOutColour)
{
    reportTempo (120.0);
    // Gives the window time to settle after the report before the picture is taken.
    stepTo (clock.now - start + 600.0);
    const auto picture = grab();
    keepPicture (picture, "tempo.png");
    // The box position below depends on this window size: (1064 - 624) / 2 = 220 and (758 - 520) /
    // 2 = 119.
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);
    // The box centred in the window, its header across the top 53 px.
    expectDialogBox (picture, { 220, 119, 624, 520 }, juce::Colour (0xff252525), juce::Colour (0xff1e1e1e));
    // The unit sends MIDI clock out: "120" in red in the tempo editor (x 276 to 426, y 305 to
    // 377), "MIDI Clock Out" under it.
    EXPECT_TRUE (component ("bpmEditorMidiClockOutLabel")->isVisible());
    // The part of the editor covered by red pixels. An empty area means that the text is missing
    // or has another colour.
    const auto tempo = areaIn (picture, { 276, 305, 150, 72 }, opaquely (juce::Colour (0xffff4d4d)));
    ASSERT_FALSE (tempo.isEmpty());
    // The editor's centre is 276 + 150 / 2 = 351; the tolerance leaves room for the shapes of the
    // digits.
    EXPECT_NEAR (tempo.getCentreX(), 351, 6) << tempo.toString();
    // More than 30 px tall, so small red text in the same area would not pass for the tempo.
    EXPECT_GT (tempo.getHeight(), 30) << tempo.toString();
}
} // namespace
