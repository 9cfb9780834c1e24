// The bottom bar in the program over a booted simulated unit: the strip at the foot of the main
// view with its version and credit, tempo typed, tapped and followed from an external clock,
// the live tuner fed by the unit's pitch, the CPU load with its colours and warning dialog, the
// two global indicators, GIG VIEW and the window-size menu.
#include "ProgramScreenshot.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/services/StateProvider.h"
#include "app/state/GridStateController.h"
#include "app/state/IApplicationStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/TempoStateController.h"
#include "app/ui/layout/GlobalModuleActivityIndicator.h"
#include "app/ui/shell/BottomBarViewController.h"
#include "app/ui/shell/InputState.h"
#include "app/ui/shell/MainViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "support/ApplicationModels.h"
#include "support/LogCapture.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tuner.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <ProductionAutomation.pb.h>

#include <algorithm>
#include <limits>
#include <tuple>

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// Drives the program on a stepped clock with a simulated unit plugged in, and reads results at
// three places: the model nodes, the bar's components and the frames the unit received. Call
// bootToBottomBar() first and check its result, since component() and the model helpers follow
// their pointers without a null check. Times passed to stepTo and stepUntil count from start, so
// "a little later" is written as clock.now - start plus the wait.
struct BottomBarProgram : ProgramScreenshot
{
    // The program runs for 4600 before the unit is plugged, then up to the 30000 mark for the
    // bar's view to load. A null result means the bar did not come up in that time; the tests
    // assert on it before they touch a component.
    std::shared_ptr<BottomBarViewController> bootToBottomBar()
    {
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        if (stepUntil ([&] { return bar() != nullptr && bar()->isViewLoaded(); }, 30000) < 0.0)
            return nullptr;
        // stepTo takes a point in time, not a length: elapsed time plus 200 moves on by 200, while
        // a bare 200 would name a moment long past.
        stepTo (clock.now - start + 200.0);
        return bar();
    }

    // Looked up anew at each call, so it can serve as the polling condition during the boot: it
    // gives null as long as the main view or its bottom bar child does not exist.
    std::shared_ptr<BottomBarViewController> bar() const
    {
        auto main = screenOf<MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<BottomBarViewController> (main->findChild ("bottomBarViewController")) : nullptr;
    }

    // These go through the main state controller without checking it, so they are for use after
    // the boot. The unit's messages, the bar's actions and the tests' own writes meet in this
    // model.
    static velmo::mvc::ModelNode* main() { return getMainStateController()->getMainModel(); }
    static std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) { return main()->getSubModel (name); }
    static GridStateController& grid() { return *getMainStateController()->getGridStateController(); }

    template <typename T = juce::Component>
    std::shared_ptr<T> component (const char* name) const
    {
        // The cast gives null both for an unknown name and for a component of another type, so one
        // null check by the caller covers both. bar() itself is not checked here.
        return std::dynamic_pointer_cast<T> (bar()->getComponent (name));
    }

    juce::Rectangle<int> boundsOf (const char* name) const
    {
        // A component's bounds are relative to its parent, so the parent is the source of the
        // conversion. The result is in window coordinates, the same as the pixels of grab(), and
        // the screenshot test uses it directly to pick areas of the picture. A missing component
        // gives an empty rectangle.
        auto c = component (name);
        return c != nullptr ? program.getWindow()->getLocalArea (c->getParentComponent(), c->getBounds()) : juce::Rectangle<int>();
    }

    bool visible (const char* name) const
    {
        auto c = component (name);
        // This is the component's own flag; a hidden parent does not change it. The tests use it
        // for controls the bar itself shows and hides.
        return c != nullptr && c->isVisible();
    }

    bool toggled (const char* name) const
    {
        auto button = component<juce::Button> (name);
        return button != nullptr && button->getToggleState();
    }

    juce::String buttonText (const char* name) const
    {
        auto button = component<juce::Button> (name);
        // The placeholder makes a missing button fail the text comparison with a readable message
        // instead of crashing the test. labelText does the same for labels.
        return button != nullptr ? button->getButtonText() : juce::String ("(no button)");
    }

    juce::String labelText (const char* name) const
    {
        auto label = component<velmo::layout::TextLabel> (name);
        return label != nullptr ? label->getText() : juce::String ("(no label)");
    }

    juce::Colour styleColour (const char* name, const char* colour) const
    {
        auto node = component<velmo::layout::TextButton> (name);
        auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        // Colours are read by their style key, so the normal and the selected look can be checked
        // separately, whatever state the button is in. Without a button or style the result is
        // JUCE's default colour, transparent black.
        return style != nullptr ? style->getColour (colour) : juce::Colour();
    }

    /** The unit reports a message; the bar has heard it once the program's loop has run. */
    void report (int type, const google::protobuf::Message& message, const std::function<bool()>& arrived)
    {
        unit->send (UnitFrame::of (type, message));
        // The arrived condition should describe something the model does not hold yet: a value
        // already there satisfies it before the message has been heard. The ASSERT leaves this
        // helper but not the calling test, which runs on with a recorded failure.
        ASSERT_GE (stepUntil (arrived, clock.now - start + 5000.0), 0.0);
    }

    void reportCpuLoad (float load)
    {
        pb::CPULoadMessage message;
        message.set_action (pb::MessageAction::UPDATE);
        message.set_cpu_total_load (load);
        // The load goes out as a float and is read back as a double, so they are compared with a
        // margin. 1e-4 is small enough to tell 89.5 from 89.49, which the CPU test sends one after
        // the other.
        report (MalvorMessageType::CPULoad, message, [&] { return std::abs (grid().getGridModel()->get<double> ("cpuLoad") - load) < 1e-4; });
    }

    void reportMeter (float hz)
    {
        pb::TunerMessage message;
        message.set_action (pb::MessageAction::UPDATE);
        message.set_meter (hz);
        // The wait ends when the model's meter is within 0.001 Hz of the reported pitch. The bar's
        // note and marker are then read without further stepping, so they must follow the model
        // change directly.
        report (MalvorMessageType::Tuner, message, [&] { return std::abs (subModel ("tuner")->get<double> ("meter") - hz) < 1e-3; });
    }

    std::vector<pb::GlobalTempoMessage> tempoUpdates() const
    {
        // The list covers the tempo frames the unit has recorded, not just the latest. Callers
        // therefore note its size first and wait for that size plus one. Tempo messages with
        // another action are left out and do not disturb the count.
        std::vector<pb::GlobalTempoMessage> result;
        for (const auto& frame : unit->framesOfType ((int) MalvorMessageType::GlobalTempo))
        {
            auto message = frame.frame.parsed<pb::GlobalTempoMessage>();
            if (message.action() == pb::MessageAction::UPDATE)
                result.push_back (message);
        }
        return result;
    }

    /** Waits until the unit has had that many tempo updates; the last one's parameter 0 value. */
    float lastSentTempo (size_t count)
    {
        EXPECT_TRUE (InProcessProgram::until ([&] {
            // Each turn moves the program's clock on by 10 and then counts again, so the program
            // gets to send its frame while the helper waits.
            stepTo (clock.now - start + 10.0);
            return tempoUpdates().size() >= count;
        })) << "tempo updates: " << tempoUpdates().size() << " of " << count;
        const auto updates = tempoUpdates();
        // The sizes are checked before indexing, because the wait above may have timed out or a
        // message may carry no values. A tempo is sent in its 0 to 1 form, so -1 cannot match an
        // expected value and the caller's comparison fails.
        if (updates.size() < count || updates.back().params_size() == 0 || updates.back().params (0).param_values_size() == 0)
            return -1.0f;
        EXPECT_EQ (updates.back().params (0).index(), 0u);
        return updates.back().params (0).param_values (0).float_value();
    }

    std::shared_ptr<velmo::mvc::ModelNode> tempoItem (int index) const
    {
        auto tempo = main()->getSubModel<velmo::mvc::ListModelNode> ("tempo");
        // Item 0 holds the global tempo and item 1 the type that chooses where a typed tempo goes:
        // 0 for the selected scene, 1 for the global one. The same "tempo" node also carries plain
        // properties such as tapTempo and prerollEnabled.
        return tempo != nullptr ? tempo->getListItem (index) : nullptr;
    }

    std::shared_ptr<velmo::mvc::GenericDialogViewController> warningDialog() const
    {
        auto root = program.getRoot();
        // The dialog is a child of the root, not of the bar, and is found by the name the bar
        // gives it. Null stands for "closed", which the warning test polls for.
        return root != nullptr ? std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (
                                     root->findChild (BottomBarViewController::cpuWarningName))
                               : nullptr;
    }

    static juce::String dialogText (velmo::mvc::ViewController& dialog, const char* name)
    {
        auto component = dialog.getComponent (name);
        // The dialog's texts sit on two kinds of component, labels for the title and message and
        // buttons for the choices, so both casts are tried under one name.
        if (auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (component))
            return label->getText();
        if (auto button = std::dynamic_pointer_cast<juce::Button> (component))
            return button->getButtonText();
        return "(none)";
    }

    /** Makes sure the model has that many parameters, adding bare ones the repository did not give. */
    static void ensureParameters (velmo::malvor::program::Model& model, int count)
    {
        auto list = model.getSubModel<velmo::mvc::ListModelNode> ("parameters");
        ASSERT_NE (list, nullptr);
        // The count is a minimum: parameters already there stay, and the missing ones are added
        // one by one. With count 2 and an empty list, indexes 0 and 1 are made, so getParameter
        // (1) can then be used.
        while (list->getNumItems() < count)
            list->addListItem (createNode<velmo::malvor::program::Parameter> ("programParameter.xml"), nullptr);
    }

    /** The chain of the grid's program (the unit's preset of the boot) routed, with one input
        control per gate flag (true: the gate control is off). */
    void routeChain (int index, int input, int output, std::initializer_list<bool> gatesOff)
    {
        auto chain = grid().getProgram()->getChain (index);
        ASSERT_NE (chain, nullptr);
        // An input of 0 means the chain has none; other inputs are numbered from 1. An output of
        // 16 feeds chain 2, as the indicator test uses it.
        chain->set ("input", input);
        chain->set ("output", output);
        for (const bool off : gatesOff)
        {
            auto control = chain->addInputControl();
            ASSERT_NE (control, nullptr);
            ensureParameters (*control, 2);
            // The flag sits in parameter 1 and works in reverse: true turns the gate off. So a
            // list of { false } adds one input control whose gate is on. Controls are added to
            // those the chain already has.
            control->getParameter (1)->getValue (0)->set ("value", off);
        }
    }

    /** The program's scene tempo values, made when the repository gave none. */
    void ensureSceneTempos()
    {
        auto program = grid().getProgram();
        auto tempo = program->getTempoProgram (0);
        // The first tempo program is used if there is one, so values from the preset stay. One
        // parameter is the least that the scene values need; asking for node 7 then shows that the
        // higher scenes have a value too, not just scenes 2 and 3, which the tempo test writes.
        if (tempo == nullptr)
            tempo = program->addTempoProgram();
        ASSERT_NE (tempo, nullptr);
        ensureParameters (*tempo, 1);
        ASSERT_NE (grid().getTempoValueNode (7), nullptr);
    }

    /** A false and then a true "presetLoaded": the bar observes the program as it is now. */
    void reloadPreset()
    {
        // The first true makes sure that the false after it is a real change, whatever the
        // property held before. The false drops the bar's observers and the last true makes them
        // anew, so nodes added to the program since the load are observed too.
        grid().getGridModel()->set ("presetLoaded", true);
        grid().getGridModel()->set ("presetLoaded", false);
        grid().getGridModel()->set ("presetLoaded", true);
    }

    // Set by bootToBottomBar() when the unit is plugged in. Tests send reports through it and read
    // back the frames the program sent to it.
    std::shared_ptr<SimulatedUnit> unit;
};


//==============================================================================
TEST (BottomBarTuner, TheNearestNoteAndItsCentsFollowTheBandsOfTheReference)
{
    BottomBarViewController::NoteFrequencies at440 {}, at442 {};
    // The second argument is the distance in Hz from 440, so 2 gives a table whose A is 442.
    // Indexes are MIDI note numbers: 69 is that A, 70 lies a semitone higher at 440 x 2^(1/12) =
    // 466.16, and 60 nine semitones lower at 261.63.
    BottomBarViewController::fillNoteFrequencies (at440, 0.0f);
    BottomBarViewController::fillNoteFrequencies (at442, 2.0f);
    EXPECT_FLOAT_EQ (at440[69], 440.0f);
    EXPECT_NEAR (at440[70], 466.16f, 0.01f);
    EXPECT_NEAR (at440[60], 261.63f, 0.01f);

    // The border between two notes is the middle in Hz, not in cents. 453.08 Hz is 50.7 cents
    // above A but 49.3 below Bb, so the two floats on either side of it read as -49.3 and +50.7
    // cents.
    const float midpoint = (at440[69] + at440[70]) * 0.5f; // about 453.08 Hz
    const struct
    {
        const BottomBarViewController::NoteFrequencies& table;
        float hz;
        const char* note;
        float cents, position;
        bool inTune;
    } cases[] {
        { at440, 440.0f, "A", 0.0f, 0.5f, true },
        { at440, 441.0f, "A", 3.93f, 0.539f, false },
        { at440, 439.5f, "A", -1.97f, 0.480f, true },
        { at442, 442.0f, "A", 0.0f, 0.5f, true },
        { at440, std::nextafter (midpoint, 1000.0f), "Bb", -49.3f, 0.007f, false },
        { at440, std::nextafter (midpoint, 0.0f), "A", 50.7f, 1.007f, false },
        { at440, 261.63f, "C", 0.0f, 0.5f, true },
        { at440, 8.42f, "Db", -49.04f, 0.0096f, false },
    };
    for (const auto& c : cases)
    {
        // The position is 0.5 plus cents / 100, not clamped to 1: 441 Hz is 3.93 cents sharp and
        // gives 0.539, and the float just below the midpoint gives 0.5 + 0.507 = 1.007.
        const auto reading = BottomBarViewController::readTuning (c.table, c.hz);
        ASSERT_TRUE (reading.hasNote()) << c.hz;
        EXPECT_EQ (BottomBarViewController::getNoteName (reading.note), c.note) << c.hz;
        EXPECT_NEAR (reading.cents, c.cents, 0.1f) << c.hz;
        EXPECT_NEAR (reading.position, c.position, 0.001f) << c.hz;
        // The table brackets the in-tune limit: 1.97 cents flat still counts as in tune, 3.93
        // cents sharp does not.
        EXPECT_EQ (reading.inTune, c.inTune) << c.hz;
    }

    // Notes 0 and 107 are never chosen: the search runs from about 8.42 Hz to below 3840.2 Hz.
    const float lowest = at440[1] - (at440[1] - at440[0]) * 0.5f, highest = at440[106] + (at440[107] - at440[106]) * 0.5f;
    // The ends are midpoints as well. Between notes 0 and 1 that is (8.176 + 8.662) / 2 = 8.419
    // Hz, which is why 8.42 Hz in the table above still reads as Db.
    EXPECT_NEAR (lowest, 8.42f, 0.01f) << lowest;
    EXPECT_NEAR (highest, 3840.2f, 0.1f) << highest;
    // std::nextafter gives the neighbouring float, so the ends are tested as tightly as the type
    // allows. The upper end itself has no note, while the float just below it is still note 106.
    // Zero, negative and NaN input must also give no note rather than an index outside the table.
    for (const float none : { 0.0f, std::nextafter (lowest, 0.0f), highest, 5000.0f, -440.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_FALSE (BottomBarViewController::readTuning (at440, none).hasNote()) << none;
    EXPECT_EQ (BottomBarViewController::readTuning (at440, std::nextafter (highest, 0.0f)).note, 106) << "Bb7";
}

//==============================================================================
TEST_F (BottomBarProgram, TheStripAtTheFootShowsTheVersionTheCreditAndTheButtonsOfAConnectedUnit)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    // The strip is 32 high and ends at 726 + 32 = 758, the height of the window. Its labels and
    // the size button are 24 high at y 730, which leaves 4 pixels above and below.
    EXPECT_EQ (boundsOf ("bottomBarView"), juce::Rectangle<int> (0, 726, 1064, 32));
    EXPECT_EQ (boundsOf ("bottomBarFlexContainer"), juce::Rectangle<int> (0, 726, 600, 32));
    EXPECT_EQ (boundsOf ("versionLabel"), juce::Rectangle<int> (625, 730, 230, 24));
    EXPECT_EQ (boundsOf ("developedByButton"), juce::Rectangle<int> (863, 730, 170, 24));
    EXPECT_EQ (boundsOf ("sizeMenuButton"), juce::Rectangle<int> (1032, 730, 24, 24));
    EXPECT_EQ (boundsOf ("tunerButton").getWidth(), 61);
    EXPECT_EQ (boundsOf ("tunerButton").getX(), 8);

    EXPECT_EQ (labelText ("versionLabel"), "Pentar Malvor Control v4.2.0");
    EXPECT_EQ (buttonText ("developedByButton"), BottomBarViewController::getCreditText());
    // The comparison before this would also hold for two empty strings, so the credit is checked
    // for content on its own.
    EXPECT_TRUE (BottomBarViewController::getCreditText().isNotEmpty());
    EXPECT_EQ (component<juce::Button> ("tunerButton")->getTooltip(), "Open Tuner Window (CMD + Click to toggle Live Tuner)");
    EXPECT_FALSE (visible ("releaseStageBadge")) << "a general release has no badge";
    EXPECT_FALSE (visible ("cloudEnvBadge"));
    EXPECT_TRUE (visible ("tunerButton"));
    EXPECT_FALSE (visible ("liveTunerView"));
    EXPECT_FALSE (visible ("globalEQIndicatorButton"));
    EXPECT_FALSE (visible ("globalGateIndicatorButton"));
    EXPECT_EQ (buttonText ("cpuLoadButton"), "CPU 0%");
    EXPECT_TRUE (visible ("tempoEditUp"));
    EXPECT_FALSE (visible ("tempoEditCheckMark"));

    // The plain buttons follow their selections; TEMPO and MIDI flip them.
    const struct { const char* property; const char* button; } toggles[] {
        { "tunerSelected", "tunerButton" }, { "tempoSelected", "tempoButton" }, { "presetMidiOutSelected", "midiButton" }, { "gigviewSelected", "gigviewButton" } };
    for (const auto& t : toggles)
    {
        // Nothing is stepped between the write and the check: the button must follow its property
        // at once. Setting it back to false also leaves the panels closed for the actions below,
        // which expect to start from there.
        main()->set (t.property, true);
        EXPECT_TRUE (toggled (t.button)) << t.property;
        main()->set (t.property, false);
        EXPECT_FALSE (toggled (t.button)) << t.property;
    }
    EXPECT_TRUE (b->performAction ("showMidiPanel", {}));
    EXPECT_TRUE (main()->get<bool> ("presetMidiOutSelected"));
    EXPECT_TRUE (b->performAction ("showTempoPanel", {}));
    EXPECT_TRUE (main()->get<bool> ("tempoSelected"));
    EXPECT_TRUE (b->performAction ("showTempoPanel", {}));
    EXPECT_FALSE (main()->get<bool> ("tempoSelected"));

    // Entering the bar clears the grid's hover marks and shows the editor's arrows again.
    b->setTempoEditing (true);
    EXPECT_TRUE (visible ("tempoEditCheckMark"));
    EXPECT_FALSE (visible ("tempoEditUp"));
    grid().getGridModel()->set ("hoverDevice", 2);
    grid().getGridModel()->set ("hoveredSlot", velmo::IndexPath (1, 2).toVar());
    // The state above is set up so that one action has three things to undo: the hovered device,
    // the hovered slot and the editing look of the tempo field. -1 and (-1, -1) mean that nothing
    // is hovered.
    EXPECT_TRUE (b->performAction ("resetHoverDevice", {}));
    EXPECT_EQ (grid().getGridModel()->get<int> ("hoverDevice"), -1);
    EXPECT_EQ (velmo::IndexPath::fromVar (grid().getGridModel()->get ("hoveredSlot")), velmo::IndexPath (-1, -1));
    EXPECT_FALSE (visible ("tempoEditCheckMark"));
    EXPECT_TRUE (visible ("tempoEditUp"));
    EXPECT_TRUE (visible ("tempoEditDown"));
}

// Follows one path for several sources: a tempo comes in by typing or tapping, lands in the node
// chosen by the type, and goes to the unit as a 0 to 1 value. The running count in sent ties each
// step to its own frame, so a new step that sends a tempo must also advance it if another frame
// check follows.
TEST_F (BottomBarProgram, TypedAndTappedTemposGoToTheSceneOrTheGlobalTempoAndToTheUnit)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    // The order matters: the scene nodes must exist before the preset is reloaded, because the bar
    // starts observing the program when "presetLoaded" turns true.
    ensureSceneTempos();
    reloadPreset();
    // With the internal clock on, the editor shows the unit's own tempo. With it off, an external
    // clock in range would take over the display, as the next test shows.
    subModel ("deviceSettings")->set ("internalMidiClockEnabled", true);
    auto global = tempoItem (0), type = tempoItem (1);
    ASSERT_NE (global, nullptr);
    ASSERT_NE (type, nullptr);
    auto* parameter = dynamic_cast<velmo::malvor::program::ParameterValue&> (*global).getRepositoryParameter();
    ASSERT_NE (parameter, nullptr);
    // The unit receives the tempo in the parameter's 0 to 1 form. The expectation goes through the
    // same parameter, so the test does not repeat its scale, and is narrowed to float because the
    // frame carries one.
    const auto normalised = [parameter] (double bpm) { return (float) (double) parameter->convertTo0to1 (bpm); };
    EXPECT_EQ (b->getTempoRange().start, 40.0f);
    EXPECT_EQ (b->getTempoRange().end, 240.0f);
    auto editor = component<velmo::layout::NumberEditor> ("tempoEditLabel");
    ASSERT_NE (editor, nullptr);

    // Type 0: the selected scene's tempo, rounded, clamped into 40 to 240.
    type->set ("value", 0);
    grid().setSelectedScene (3, false);
    // Scene 2 acts as a witness: its 100 must still be there after scene 3 has been written four
    // times.
    grid().getTempoValueNode (2)->set ("value", 100);
    // Frames sent before this point, for instance during the boot, are counted here, so that
    // ++sent below asks for one more than those.
    size_t sent = tempoUpdates().size();
    const struct { double typed; int written; } scene[] { { 128.0, 128 }, { 300.0, 240 }, { 20.0, 40 }, { 99.6, 100 } };
    for (const auto& c : scene)
    {
        EXPECT_TRUE (b->performAction ("setTempoFromText", { editor.get(), juce::var (c.typed) }));
        const auto written = grid().getTempoValueNode (3)->get ("value");
        // A scene's tempo is stored as a whole number and the global one further down as a double,
        // so the type of the var is checked as well as its value.
        EXPECT_TRUE (written.isInt() || written.isInt64()) << c.typed;
        EXPECT_EQ ((int) written, c.written) << c.typed;
        // The expected frame is made from the typed number after clamping, not from the rounded
        // one: for 300 it is 240 that gets converted, and for 99.6 it is 99.6, although the
        // scene's node then holds 100.
        EXPECT_FLOAT_EQ (lastSentTempo (++sent), normalised (std::clamp (c.typed, 40.0, 240.0))) << c.typed;
        EXPECT_DOUBLE_EQ (editor->getValue(), c.written) << "the editor follows the scene's tempo";
    }
    EXPECT_EQ ((int) grid().getTempoValueNode (2)->get ("value"), 100) << "another scene keeps its tempo";

    // Type 1: the global tempo, as a double.
    type->set ("value", 1);
    EXPECT_TRUE (b->performAction ("setTempoFromText", { editor.get(), juce::var (90) }));
    // The number was passed in as an int. The node must hold a double all the same.
    EXPECT_TRUE (global->get ("value").isDouble());
    EXPECT_DOUBLE_EQ ((double) global->get ("value"), 90.0);
    EXPECT_FLOAT_EQ (lastSentTempo (++sent), normalised (90.0));
    EXPECT_DOUBLE_EQ (editor->getValue(), 90.0);
    // Shown as "90 BPM"; edited, the number alone.
    EXPECT_EQ (editor->getTextFromValue (editor->getValue()), "90 BPM");
    editor->showTextBox();
    // Opening the box can leave messages in the queue, so these are run before the text field is
    // looked for.
    ASSERT_TRUE (drainMessageQueue());
    int typed = 0;
    // The field belongs to a juce::Label among the editor's children and exists just while it is
    // being edited. Counting the fields found matters, because without one the text check in the
    // loop would not run and nothing would fail.
    for (auto* child : editor->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (auto* field = label->getCurrentTextEditor())
            {
                EXPECT_EQ (field->getText(), "90");
                ++typed;
            }
    EXPECT_EQ (typed, 1) << "the value box opened for typing";
    // False means that the field's contents are not discarded. They are still "90", the value
    // already set, so the tempo stays as it was.
    editor->hideTextBox (false);

    // A tap tempo of 121.7 is written and sent as 121.
    subModel ("tempo")->set ("tapTempo", 121.7);
    // A tapped tempo loses its fraction, unlike a typed one, which is rounded: 121.7 becomes 121,
    // while 99.6 above became 100.
    EXPECT_DOUBLE_EQ ((double) global->get ("value"), 121.0);
    EXPECT_FLOAT_EQ (lastSentTempo (++sent), normalised (121.0));

    // Two taps half a second apart make 120 through the tempo state controller.
    auto& tempoState = dynamic_cast<TempoStateController&> (*getMainStateController()->getTempoStateController());
    // The taps are given in milliseconds, so the result does not depend on real time: 10500 -
    // 10000 = 500, and 60000 / 500 = 120.
    tempoState.registerTapAt (10000);
    tempoState.registerTapAt (10500);
    EXPECT_DOUBLE_EQ ((double) global->get ("value"), 120.0);

    // TAP lights only while pressed.
    component<juce::Button> ("tapButton")->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (b->performAction ("resetHighlight", {}));
    EXPECT_FALSE (toggled ("tapButton"));
}

TEST_F (BottomBarProgram, AnExternalClockInRangeShowsItsTempoAndTheEditorAndTapFollowTheClockAndTheCountIn)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    auto settings = subModel ("deviceSettings");
    tempoItem (1)->set ("value", 1);
    // 97 for the global tempo and 133 for the external clock are different on purpose of the
    // check: the number in the editor tells which source was chosen.
    tempoItem (0)->set ("value", 97.0);
    settings->set ("externalMidiClockTempoValue", 133);
    auto editor = component<velmo::layout::NumberEditor> ("tempoEditLabel");
    auto tap = component ("tapButton");
    ASSERT_NE (editor, nullptr);

    const struct
    {
        bool internal, outOfRange, preroll;
        double shown, maximum;
        bool enabled;
    } cases[] {
        { true, false, false, 97.0, 240.0, true },
        { false, false, false, 133.0, 999.0, false },
        { false, true, false, 97.0, 240.0, false },
        { true, false, true, 97.0, 240.0, false },
        { true, true, false, 97.0, 240.0, true },
    };
    // The external tempo shows when the internal clock is off and the external one is in range:
    // 133, with limits of 1 to 999. Out of range, the editor falls back to 97 and 40 to 240 but
    // stays disabled. The controls are enabled with the internal clock on and no count-in; the
    // last row shows that the out-of-range flag then has no effect.
    for (const auto& c : cases)
    {
        subModel ("tempo")->set ("prerollEnabled", c.preroll);
        settings->set ("externalMidiClockOutOfRange", c.outOfRange);
        settings->set ("internalMidiClockEnabled", c.internal);
        // Both updates are called after the three flags are set, so that a case is judged on its
        // full combination and not on the state between two writes.
        b->updateTempoDisplay();
        b->updateTempoControlsEnabled();
        const auto label = juce::String ((int) c.internal) + "/" + juce::String ((int) c.outOfRange) + "/" + juce::String ((int) c.preroll);
        EXPECT_DOUBLE_EQ (editor->getValue(), c.shown) << label;
        EXPECT_DOUBLE_EQ (editor->getMaximum(), c.maximum) << label;
        EXPECT_DOUBLE_EQ (editor->getMinimum(), c.maximum > 240.0 ? 1.0 : 40.0) << label;
        EXPECT_EQ (editor->isEnabled(), c.enabled) << label;
        EXPECT_EQ (tap->isEnabled(), c.enabled) << label;
    }
}

TEST_F (BottomBarProgram, TheUnitsPitchShowsInTheLiveTunerAndTheCommandKeyTogglesOnlyTheLiveTuner)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    auto tuner = subModel ("tuner");

    // Ctrl (JUCE's command key here) with a click: the live tuner takes the TUNER button's place.
    {
        // The source replaces the keyboard's modifier state for as long as the object lives. The
        // braces around it end that before the following checks, and the plain click later sets
        // its own source without modifiers, so a key really held down plays no part.
        InputState::ScopedSource command ([] { return juce::ModifierKeys (juce::ModifierKeys::commandModifier); });
        EXPECT_TRUE (b->performAction ("tunerButtonAction", {}));
    }
    EXPECT_TRUE (tuner->get<bool> ("liveTunerVisible"));
    EXPECT_FALSE (main()->get<bool> ("tunerSelected")) << "no tuner window";
    EXPECT_TRUE (visible ("liveTunerView"));
    EXPECT_FALSE (visible ("tunerButton"));
    EXPECT_EQ (boundsOf ("liveTunerView").getWidth(), 106);
    // The next part of the row starts at x 106, exactly where the live tuner's width of 106 ends.
    EXPECT_EQ (boundsOf ("bottomBarSubView").getX(), 106) << "the flex row lays out again";

    const auto liveTuner = component<velmo::layout::LiveTuner> ("liveTuner");
    ASSERT_NE (liveTuner, nullptr);
    // The positions follow the same rule as in the table test: 261 Hz is about 4.2 cents below C
    // at 261.63, which gives 0.5 - 0.042 = 0.458, while 466.16 Hz is Bb itself and stays at 0.5.
    const struct { float hz; const char* note; float position; } pitches[] { { 441.0f, "A", 0.539f }, { 466.16f, "Bb", 0.5f }, { 261.0f, "C", 0.458f } };
    for (const auto& p : pitches)
    {
        reportMeter (p.hz);
        EXPECT_TRUE (liveTuner->isActive()) << p.hz;
        EXPECT_TRUE (visible ("liveTunerLabel")) << p.hz;
        EXPECT_EQ (labelText ("liveTunerLabel"), p.note) << p.hz;
        EXPECT_NEAR (liveTuner->getPosition(), p.position, 0.001f) << p.hz;
    }
    // A pitch of 0 has no note, so the meter goes inactive and the label is hidden rather than
    // keeping the last note.
    reportMeter (0.0f);
    EXPECT_FALSE (liveTuner->isActive());
    EXPECT_FALSE (visible ("liveTunerLabel"));

    // A new reference refills the table: at 442 Hz, 442 is an A in tune.
    tuner->set ("frequencyOffset", 2.0);
    EXPECT_FLOAT_EQ (b->getNoteFrequencies()[69], 442.0f);
    // Against the old table 442 Hz would be 7.85 cents sharp, at about 0.578, so a centred marker
    // proves that the reading uses the refilled one.
    reportMeter (442.0f);
    EXPECT_NEAR (liveTuner->getPosition(), 0.5f, 0.001f);

    // The bar coming back with the live tuner on switches the unit's tuner on again.
    const auto enables = [&] {
        size_t count = 0;
        for (const auto& frame : unit->framesOfType ((int) MalvorMessageType::Tuner))
        {
            const auto message = frame.frame.parsed<pb::TunerMessage>();
            // Tuner frames also carry other things, so a frame counts just when the field is
            // present and true. A frame that switches the meter off is not counted.
            count += message.has_enable_meter() && message.enable_meter() ? 1 : 0;
        }
        return count;
    };
    // Showing the live tuner may already have sent such a frame, so the count is taken first. The
    // wait below asks for exactly one more, and a second frame would not pass for it.
    const auto before = enables();
    b->viewDidAppear();
    EXPECT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 10.0);
        return enables() == before + 1;
    })) << enables() << " after " << before;

    // A plain click on the live tuner opens the tuner window; Ctrl-click hides the live tuner.
    {
        InputState::ScopedSource none ([] { return juce::ModifierKeys(); });
        EXPECT_TRUE (b->performAction ("tunerButtonAction", {}));
    }
    EXPECT_TRUE (main()->get<bool> ("tunerSelected"));
    EXPECT_TRUE (tuner->get<bool> ("liveTunerVisible"));
    {
        InputState::ScopedSource command ([] { return juce::ModifierKeys (juce::ModifierKeys::commandModifier); });
        EXPECT_TRUE (b->performAction ("tunerButtonAction", {}));
    }
    EXPECT_FALSE (tuner->get<bool> ("liveTunerVisible"));
    // The command click changes the live tuner alone: the tuner window opened by the plain click
    // stays open, and the TUNER button, visible again, shows it as on.
    EXPECT_TRUE (main()->get<bool> ("tunerSelected"));
    EXPECT_TRUE (visible ("tunerButton"));
    EXPECT_TRUE (toggled ("tunerButton")) << "the TUNER button shows the open window again";
}

TEST_F (BottomBarProgram, TheCpuLoadShowsRoundedAndWarnsFromNinetyAndTheCpuViewRecoloursAtOnce)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    const juce::Colour yellow (0xffffd236), grey (0xff959595), black (0xff000000), dark (0xff1e1e1e), clear (0x00000000);

    // Colour and text agree on the rounded load: 89.5 shows as 90 and is yellow, 89.49 shows as 89
    // and stays grey.
    const struct { float load; const char* text; juce::Colour colour; } loads[] {
        { 89.5f, "CPU 90%", yellow }, { 89.49f, "CPU 89%", grey }, { 95.0f, "CPU 95%", yellow }, { 0.4f, "CPU 0%", grey } };
    for (const auto& l : loads)
    {
        reportCpuLoad (l.load);
        EXPECT_EQ (buttonText ("cpuLoadButton"), l.text) << l.load;
        EXPECT_EQ (styleColour ("cpuLoadButton", "normalTextColour"), l.colour) << l.load;
        // While the CPU view is off, the load colours the text and the background stays clear.
        // With the view on it is the other way round: the load colours the background, and the
        // text turns black on yellow or dark on grey.
        EXPECT_EQ (styleColour ("cpuLoadButton", "normalBackgroundColour"), clear) << l.load;
    }

    // Turning the CPU view on recolours at once (not only with the next load report), and
    // from the library it goes to the grid; turning it off keeps the section.
    reportCpuLoad (95.0f);
    main()->set ("selectedSection", 0);
    EXPECT_TRUE (b->performAction ("setCPULoad", {}));
    EXPECT_TRUE (main()->get<bool> ("cpuLoadSelected"));
    EXPECT_TRUE (toggled ("cpuLoadButton"));
    EXPECT_EQ (main()->get<int> ("selectedSection"), 1);
    // The 95 was reported before the view was turned on and nothing has been reported since, so
    // this colour must come from the toggle itself.
    EXPECT_EQ (styleColour ("cpuLoadButton", "selectedBackgroundColour"), yellow);
    EXPECT_EQ (styleColour ("cpuLoadButton", "selectedTextColour"), black);
    reportCpuLoad (50.0f);
    EXPECT_EQ (styleColour ("cpuLoadButton", "selectedBackgroundColour"), grey);
    EXPECT_EQ (styleColour ("cpuLoadButton", "selectedTextColour"), dark);
    main()->set ("selectedSection", 0);
    EXPECT_TRUE (b->performAction ("setCPULoad", {}));
    EXPECT_FALSE (main()->get<bool> ("cpuLoadSelected"));
    EXPECT_FALSE (toggled ("cpuLoadButton"));
    // Section 0 was chosen again before this second toggle. Turning the view on moves to section
    // 1, but turning it off must leave the user where they are.
    EXPECT_EQ (main()->get<int> ("selectedSection"), 0);
    EXPECT_EQ (styleColour ("cpuLoadButton", "normalTextColour"), grey);
}

TEST_F (BottomBarProgram, TheWarningDialogExplainsTheDisabledModuleAndItsButtonsAndEscapeClose)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    // The lookup comes after 100 of stepping, so the dialog has had time to be added under the
    // root. The result is null if it did not open, which the callers assert on.
    const auto open = [&] (const juce::String& module) {
        b->showCpuLoadModal (module);
        stepTo (clock.now - start + 100.0);
        return warningDialog();
    };
    // This asks the root and not the test's own pointer: the shared pointer held by the test can
    // keep the dialog object alive after it has been closed.
    const auto closed = [&] { return stepUntil ([&] { return warningDialog() == nullptr; }, clock.now - start + 2000.0) >= 0.0; };

    auto dialog = open ("Global EQ");
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialogText (*dialog, "titleLabel"), "Global EQ disabled");
    EXPECT_EQ (dialogText (*dialog, "messageLabel"), "Global EQ was automatically disabled, as the CPU load for this Preset is too high.");
    EXPECT_EQ (dialogText (*dialog, "cancelButton"), "Ok");
    EXPECT_EQ (dialogText (*dialog, "cpuMonitorButton"), "CPU Monitor");

    // A second call while it is open reuses it with the other module's texts.
    EXPECT_EQ (open ("Input Gate Control"), dialog);
    EXPECT_EQ (dialogText (*dialog, "titleLabel"), "Input Gate Control disabled");

    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), nullptr));
    EXPECT_TRUE (closed()) << "Escape";
    EXPECT_FALSE (main()->get<bool> ("cpuLoadSelected"));

    for (const char* button : { "cancelButton", "closeButton" })
    {
        dialog = open ("Global EQ");
        ASSERT_NE (dialog, nullptr);
        auto pressed = std::dynamic_pointer_cast<juce::Button> (dialog->getComponent (button));
        ASSERT_NE (pressed, nullptr) << button;
        // In JUCE triggerClick posts the click instead of running it here, so the dialog is still
        // open on return and closed() has to step the program.
        pressed->triggerClick();
        EXPECT_TRUE (closed()) << button;
        EXPECT_FALSE (main()->get<bool> ("cpuLoadSelected")) << button;
    }

    // CPU Monitor turns the CPU view on (it does not toggle) and closes.
    dialog = open ("Global EQ");
    ASSERT_NE (dialog, nullptr);
    std::dynamic_pointer_cast<juce::Button> (dialog->getComponent ("cpuMonitorButton"))->triggerClick();
    EXPECT_TRUE (closed());
    // The flag was false after each of the closings above, so it is this button that turned the
    // view on.
    EXPECT_TRUE (main()->get<bool> ("cpuLoadSelected"));
}

TEST_F (BottomBarProgram, TheIndicatorsShowWhenTheirModuleIsDisabledOrTheCpuViewIsOnAndSkipAChainFedByAnother)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    auto eqIndicator = component<layout::GlobalModuleActivityIndicator> ("globalEQIndicatorButton");
    auto gateIndicator = component<layout::GlobalModuleActivityIndicator> ("globalGateIndicatorButton");
    ASSERT_NE (eqIndicator, nullptr);
    ASSERT_NE (gateIndicator, nullptr);
    auto globalEQ = subModel ("deviceSettings")->getSubModel ("globalEQ");
    ASSERT_NE (globalEQ, nullptr);

    // Chain 0 feeds chain 2 (output 16): chain 2's gated input does not count; chain 1 has no input.
    routeChain (0, 1, 16, { true });
    // Chain 1's gate is on but its input is 0, and chain 2's gate is on but chain 0 feeds it.
    // Chain 0 has an input of its own with the gate off. So each chain fails for a different
    // reason, and no active gate may be found.
    routeChain (1, 0, 1, { false });
    routeChain (2, 2, 1, { false });
    reloadPreset();
    EXPECT_EQ (b->findActiveGateChain(), std::nullopt);

    // The preset's observers are made once per load: a second true "presetLoaded" adds none.
    auto chain0 = grid().getProgram()->getChain (0);
    EXPECT_EQ (b->getModelObserverIds (chain0.get()).size(), 1u);
    grid().getGridModel()->set ("presetLoaded", false);
    // The false must drop the observers, or a later load would add a second set and the bar would
    // react twice to one change.
    EXPECT_TRUE (b->getModelObserverIds (chain0.get()).empty());
    grid().getGridModel()->set ("presetLoaded", true);
    grid().getGridModel()->set ("presetLoaded", true);
    EXPECT_EQ (b->getModelObserverIds (chain0.get()).size(), 1u);

    const struct
    {
        bool eqDisabled, gateDisabled, cpuView, bypass;
        // An indicator is visible when its module is disabled or the CPU view is on. The EQ one is
        // active when disabled or not bypassed, as in the fourth row, where bypass turns it off.
        // No gated chain counts at this point, so the gate one is active just when its module is
        // disabled.
        bool eqVisible, eqActive, gateVisible, gateActive;
    } cases[] {
        { false, false, false, false, false, true, false, false },
        { true, false, false, false, true, true, false, false },
        { false, false, true, false, true, true, true, false },
        { false, false, true, true, true, false, true, false },
        { true, true, false, true, true, true, true, true },
        { false, true, true, false, true, true, true, true },
    };
    for (const auto& c : cases)
    {
        main()->set ("globalEQDisabled", c.eqDisabled);
        main()->set ("inputGateControlDisabled", c.gateDisabled);
        main()->set ("cpuLoadSelected", c.cpuView);
        globalEQ->set ("bypass", c.bypass);
        const auto label = juce::String ((int) c.eqDisabled) + juce::String ((int) c.gateDisabled) + juce::String ((int) c.cpuView) + juce::String ((int) c.bypass);
        EXPECT_EQ (eqIndicator->isVisible(), c.eqVisible) << label;
        EXPECT_EQ (eqIndicator->isShown(), c.eqActive) << label;
        // The disabled phase follows the disabled flag alone, so it also holds in the fifth row,
        // where the EQ is bypassed as well.
        EXPECT_EQ (eqIndicator->isInDisabledPhase(), c.eqDisabled) << label;
        EXPECT_EQ (gateIndicator->isVisible(), c.gateVisible) << label;
        EXPECT_EQ (gateIndicator->isShown(), c.gateActive) << label;
    }

    // With the CPU view on, the EQ indicator explains nothing: it opens the unit's I/O settings
    // window on its global EQ page (closed again here).
    main()->set ("cpuLoadSelected", true);
    EXPECT_TRUE (b->performAction ("globalEQAction", {}));
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (warningDialog(), nullptr);
    // The window is closed here so that the later clicks and dialogs do not meet it. ADD_FAILURE
    // records a missing window but lets the rest of the test run.
    if (auto ioWindow = program.getRoot()->findChild ("modalIOSettingsViewController"))
        ioWindow->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    else
        ADD_FAILURE() << "no I/O settings window";
    stepTo (clock.now - start + 100.0);

    // With the CPU view on and no gated input, the gate indicator selects input port 0.
    main()->set ("inputGateControlDisabled", false);
    main()->set ("cpuLoadSelected", true);
    // Port 3 is chosen first, so that the 0 expected afterwards is a change made by the action.
    grid().setSelectedInputPort (3);
    EXPECT_TRUE (b->performAction ("globalGateAction", {}));
    EXPECT_EQ (grid().getSelectedInputPort(), 0);

    // Chain 0 routed elsewhere: chain 2 has its own input, whose gate is on; the indicator
    // follows with the next change of an observed chain input.
    grid().getProgram()->getChain (0)->set ("output", 1);
    // Chain 0 no longer feeds chain 2, so chain 2's own input and open gate count now. The search
    // reads the routing as it stands, while the indicator is checked after the input write on the
    // next line.
    EXPECT_EQ (b->findActiveGateChain(), 2);
    grid().getProgram()->getChain (2)->set ("input", 3);
    EXPECT_TRUE (gateIndicator->isShown()) << "the chain's input is observed";
    EXPECT_TRUE (b->performAction ("globalGateAction", {}));
    // Inputs are numbered from 1 and ports from 0: input 3, set just above, selects port 2.
    EXPECT_EQ (grid().getSelectedInputPort(), 2);
    grid().getProgram()->getChain (2)->getInputControl (0)->getParameter (1)->getValue (0)->set ("value", true);
    EXPECT_FALSE (gateIndicator->isShown()) << "the gate value is observed";

    // With the CPU view off a click explains the disabled module.
    main()->set ("cpuLoadSelected", false);
    EXPECT_TRUE (b->performAction ("globalGateAction", {}));
    stepTo (clock.now - start + 100.0);
    auto dialog = warningDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialogText (*dialog, "titleLabel"), "Input Gate Control disabled");

    // A false "presetLoaded" lets the program go: no chain is found any more.
    grid().getGridModel()->set ("presetLoaded", false);
    // The grid's program may still exist, but the bar has let go of it. The search must then give
    // nothing, even though chain 2 matched earlier.
    EXPECT_FALSE (b->isConnectedToPresetModels());
    EXPECT_EQ (b->findActiveGateChain(), std::nullopt);
}

TEST_F (BottomBarProgram, GigViewFromAnotherSectionSelectsTheGridAndTheSizeMenuListsAndAppliesTheConfiguredSizes)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    main()->set ("selectedSection", 0);
    main()->set ("gigviewSelected", false);
    EXPECT_TRUE (b->performAction ("toggleGigviewVisibility", {}));
    EXPECT_EQ (main()->get<int> ("selectedSection"), 1);
    EXPECT_TRUE (main()->get<bool> ("gigviewSelected"));
    EXPECT_TRUE (toggled ("gigviewButton"));
    EXPECT_TRUE (b->performAction ("toggleGigviewVisibility", {}));
    // Leaving GIG VIEW does not go back to section 0, where the first toggle started: the grid
    // stays selected.
    EXPECT_EQ (main()->get<int> ("selectedSection"), 1);
    EXPECT_FALSE (main()->get<bool> ("gigviewSelected"));
    EXPECT_FALSE (toggled ("gigviewButton"));

    auto& application = velmo::malvor::StateProvider::getInstanceWithoutCreating()->getApplicationStateController();
    // The menu is built afresh at each call, so the ticks show the size chosen at that moment.
    // Each entry keeps id, text and tick, which lets whole menus be compared with one ==.
    const auto items = [&] {
        juce::PopupMenu menu;
        b->fillSizeMenu (menu);
        std::vector<std::tuple<int, juce::String, bool>> result;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            result.emplace_back (it.getItem().itemID, it.getItem().text, it.getItem().isTicked);
        return result;
    };
    auto listed = items();
    const char* const names[] { "Small", "Medium", "Large", "X Large", "XX Large" };
    ASSERT_EQ (listed.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        // Ids start at 1 because JUCE reports 0 for a popup menu closed without a choice. The id
        // is thus the size's index plus one: choosing 3 ticks index 2, "Large".
        EXPECT_EQ (std::get<0> (listed[i]), (int) i + 1);
        EXPECT_EQ (std::get<1> (listed[i]), names[i]);
        EXPECT_EQ (std::get<2> (listed[i]), application.isWindowSizeSelected (i)) << names[i];
    }

    b->sizeMenuItemChosen (0); // dismissed
    EXPECT_EQ (items(), listed);
    b->sizeMenuItemChosen (3);
    listed = items();
    EXPECT_TRUE (std::get<2> (listed[2])) << "Large";
    // One tick in total means that the earlier size lost its own.
    EXPECT_EQ (std::count_if (listed.begin(), listed.end(), [] (const auto& item) { return std::get<2> (item); }), 1);
    b->sizeMenuItemChosen (1);
    EXPECT_TRUE (std::get<2> (items()[0]));

    // The menu opens only on the drawable button it was meant for.
    LogCapture log;
    auto label = component ("versionLabel");
    // The action gets the component it was triggered from as its first argument. A label cannot be
    // cast to the button it needs, so it logs that and opens no menu, yet still returns true
    // because the action is known.
    EXPECT_TRUE (b->performAction ("showSizeMenu", { label.get(), {} }));
    EXPECT_EQ (log.linesWith ("CANNOT CAST COMPONENT: versionLabel").size(), 1) << log.lines().joinIntoString ("\n");
}

//==============================================================================
// The window under Xvfb: a booted unit reporting a load of 95 % and 441 Hz to the live tuner.
// With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
bool isYellow (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 160 && c.getBlue() < 110; }
// Grey means that the three channels lie within 8 of their neighbours and red is above 60. That
// takes in the normal grey text (149 in each channel) and leaves out the black strip and the
// yellow, whose blue is far below its green.
bool isGreyText (juce::Colour c) { return std::abs (c.getRed() - c.getGreen()) < 8 && std::abs (c.getGreen() - c.getBlue()) < 8 && c.getRed() > 60; }
// 0.15 is about 38 of 255, so the black strip and its near-black shades do not count as drawn.
bool isLitPixel (juce::Colour c) { return c.getBrightness() > 0.15f; }

TEST_F (BottomBarProgram, TheWindowShowsTheTunedNoteTheWarningLoadTheVersionAndTheIndicatorsDialog)
{
    auto b = bootToBottomBar();
    ASSERT_NE (b, nullptr);
    {
        InputState::ScopedSource command ([] { return juce::ModifierKeys (juce::ModifierKeys::commandModifier); });
        ASSERT_TRUE (b->performAction ("tunerButtonAction", {}));
    }
    reportMeter (441.0f);
    reportCpuLoad (95.0f);

    auto picture = grab();
    keepPicture (picture, "bottom_bar.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);

    // The black strip: its empty places are black, and what it draws lies within y 726 to 758.
    for (const auto point : { juce::Point<int> (610, 728), juce::Point<int> (860, 756), juce::Point<int> (1060, 727), juce::Point<int> (560, 740) })
        EXPECT_EQ (picture.getPixelAt (point.x, point.y).withAlpha ((juce::uint8) 255), juce::Colours::black) << point.toString();
    // The area starts at y 700, 26 pixels above the strip, so that anything lit above 726 would be
    // found. It runs to 272 + 792 = 1064 and 700 + 58 = 758, the window's right and bottom edges.
    const auto drawn = areaIn (picture, { 272, 700, 792, 58 }, isLitPixel); // right of the model browser, which ends at 726
    EXPECT_GE (drawn.getY(), 726) << drawn.toString();

    // The note "A" on the left, and the out-of-tune marker right of the meter's centre.
    const auto tuner = boundsOf ("liveTuner");
    EXPECT_EQ (tuner, juce::Rectangle<int> (23, 730, 72, 24));
    EXPECT_EQ (labelText ("liveTunerLabel"), "A");
    EXPECT_FALSE (areaIn (picture, boundsOf ("liveTunerLabel"), isGreyText).isEmpty()) << "the note's text";
    const auto marker = areaIn (picture, tuner, isYellow);
    ASSERT_FALSE (marker.isEmpty());
    EXPECT_GT (marker.getCentreX(), tuner.getCentreX()) << marker.toString();
    // The marker's place is the meter's left edge plus its share of the width: 23 + 72 x 0.539 =
    // 61.8, a little right of the centre at 59.
    EXPECT_NEAR (marker.getCentreX(), tuner.getX() + 72 * 0.539, 2.0) << marker.toString();

    // "CPU 95%" in yellow; the version in grey from x 625; the size button at (1032, 730).
    const auto cpu = boundsOf ("cpuLoadButton");
    EXPECT_EQ (buttonText ("cpuLoadButton"), "CPU 95%");
    const auto cpuText = areaIn (picture, cpu, isYellow);
    EXPECT_GT (cpuText.getWidth(), 30) << cpuText.toString();
    EXPECT_TRUE (areaIn (picture, cpu, isGreyText).isEmpty()) << "no grey left in the CPU button";
    // The area ends at 600 + 262 = 862, just before the credit at 863, so that the credit's text
    // cannot widen the result.
    const auto version = areaIn (picture, { 600, 726, 262, 32 }, isGreyText);
    EXPECT_NEAR (version.getX(), 625, 2) << version.toString();
    EXPECT_GT (version.getWidth(), 100) << version.toString();
    EXPECT_EQ (picture.getPixelAt (version.getCentreX(), version.getCentreY()).getRed(), picture.getPixelAt (version.getCentreX(), version.getCentreY()).getBlue());
    EXPECT_EQ (boundsOf ("sizeMenuButton"), juce::Rectangle<int> (1032, 730, 24, 24));
    EXPECT_FALSE (areaIn (picture, { 1032, 730, 24, 24 }, isLitPixel).isEmpty()) << "the size button's picture";

    // The unit disables the global EQ: its indicator appears after the CPU button.
    pb::CompilerInhibitedModulesMessage inhibited;
    inhibited.set_action (pb::MessageAction::UPDATE);
    inhibited.set_global_eq (true);
    // This time the disabled flag comes from the unit's message and is not written by the test, so
    // the way from the frame through the model to the indicator is covered too.
    report ((int) MalvorMessageType::CompilerInhibitedModules, inhibited, [&] { return main()->get<bool> ("globalEQDisabled"); });
    EXPECT_TRUE (visible ("globalEQIndicatorButton"));
    const auto indicator = boundsOf ("globalEQIndicatorButton");
    EXPECT_EQ (indicator.getWidth(), 14);
    // The indicator takes its place in the row 8 pixels after the CPU button, whose bounds were
    // measured before it appeared.
    EXPECT_EQ (indicator.getX(), cpu.getRight() + 8);
    picture = grab();
    keepPicture (picture, "bottom_bar_global_eq.png");
    EXPECT_FALSE (areaIn (picture, indicator, isLitPixel).isEmpty()) << "the indicator's picture";

    // Its click (taken once the double-click time has passed) opens the 434 x 192 warning in the middle.
    clickAt (indicator.getCentre());
    // This is a click on the window and not a performAction call. It acts after the double-click
    // time, so the wait allows 3000 for the dialog.
    ASSERT_GE (stepUntil ([&] { return warningDialog() != nullptr; }, clock.now - start + 3000.0), 0.0);
    stepTo (clock.now - start + 300.0);
    // The screens under the window not drawn: the preset's chains cross the window's place.
    program.hideScreensUnderModals();
    picture = grab();
    keepPicture (picture, "global_eq_warning.png");
    // The box is its N30 fill inside the N40 border, both brighter than the black around it.
    const auto box = areaIn (picture, { 100, 100, 864, 560 }, [] (juce::Colour c) { return c.getBrightness() > 0.1f; });
    // The box is centred in the window: (1064 - 434) / 2 = 315 and (758 - 192) / 2 = 283. The
    // searched area ends at y 660, above the strip, whose lit texts would otherwise stretch the
    // result.
    expectNear (box, { 315, 283, 434, 192 }, 1);
    EXPECT_EQ (dialogText (*warningDialog(), "titleLabel"), "Global EQ disabled");
}
} // namespace
