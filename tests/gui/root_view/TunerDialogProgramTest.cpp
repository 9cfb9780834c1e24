// The tuner dialog in the program over a booted simulated unit, opened as the bottom bar's
// tuner button opens it: the note, its neighbours, the deviation and the arrows that follow the
// unit's readings against the reference, the readout in hertz, the reference typed into the
// editor and reported by the unit, the input button, the mute, the live tuner switch's off and
// on looks, and the dialog as the window shows it under Xvfb (with MALVOR_SCREENSHOT_DIR set,
// the pictures are kept there).
#include "ProgramScreenshot.h"

#include "app/state/MainStateController.h"
#include "app/ui/dialogs/TunerViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tuner.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// Drives the dialog from both sides: messages sent by the simulated unit pass through the program
// into the tuner model and on to the labels, arrows and meter, while actions performed on the
// dialog change the model, and the frames the unit received show what was sent. SetUp leaves the
// dialog open, and the component helpers work just as long as it is. Waits run on the stepped
// clock with limits counted from the program's start. Two tests also judge a picture of the
// window, and the texts for cents and note names are tested without a program.
struct TunerDialogProgram : ProgramScreenshot
{
    // A failed ASSERT in here keeps the test body from running, so the tests can take the plugged
    // unit and the open dialog as given.
    void SetUp() override
    {
        ProgramScreenshot::SetUp();
        // A skip in the base class returns just from its own SetUp, so this one has to stop as
        // well.
        if (IsSkipped())
            return;
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        // This limit is counted from the program's start and so includes the 4600 ms already
        // stepped; the later ones add to the current time.
        ASSERT_GE (stepUntil ([&] { return mainView() != nullptr && mainView()->isViewLoaded(); }, 30000), 0.0);
        stepTo (clock.now - start + 200.0);
        // Selecting the tuner is what opens the dialog, which appears as the main view's modal
        // child.
        getMainStateController()->setTunerSelected (true);
        ASSERT_GE (stepUntil ([&] { return dialog() != nullptr && dialog()->isViewLoaded(); }, clock.now - start + 5000.0), 0.0);
    }

    std::shared_ptr<MainViewController> mainView() const { return screenOf<MainViewController> ("mainViewController"); }
    static velmo::mvc::ModelNode* main() { return getMainStateController()->getMainModel(); }
    static std::shared_ptr<velmo::mvc::ModelNode> tuner() { return main()->getSubModel ("tuner"); }

    // Null when no modal view is open or when it is of another type, so this also tells that the
    // dialog has closed.
    std::shared_ptr<TunerViewController> dialog() const
    {
        auto view = mainView();
        return view != nullptr ? std::dynamic_pointer_cast<TunerViewController> (view->findChild ("modalView")) : nullptr;
    }

    // Gives null both for an unknown name and for a component that is not a T.
    template <typename T = juce::Component>
    std::shared_ptr<T> component (const char* name) const
    {
        return std::dynamic_pointer_cast<T> (dialog()->getComponent (name));
    }

    // Looks at the component's own flag, not at its parents; a missing component counts as hidden.
    bool visible (const char* name) const
    {
        auto c = component (name);
        return c != nullptr && c->isVisible();
    }

    juce::String labelText (const char* name) const
    {
        auto label = component<velmo::layout::TextLabel> (name);
        return label != nullptr ? label->getText() : juce::String ("(no label)");
    }

    // An empty text is a valid outcome, as for input port 6, so a missing button has to give
    // something else.
    juce::String buttonText (const char* name) const
    {
        auto button = component<juce::Button> (name);
        return button != nullptr ? button->getButtonText() : juce::String ("(no button)");
    }

    /** The unit reports its tuner; waits until the model holds the reported field. */
    void report (const pb::TunerMessage& message, const std::function<bool()>& arrived)
    {
        unit->send (UnitFrame::of (MalvorMessageType::Tuner, message));
        // The condition should be false before the message goes out; if the model already holds
        // the value, the wait does not show that the message arrived.
        ASSERT_GE (stepUntil (arrived, clock.now - start + 5000.0), 0.0);
    }

    void reportMeter (float hz)
    {
        pb::TunerMessage message;
        message.set_action (pb::MessageAction::UPDATE);
        message.set_meter (hz);
        // The model value is read as a double and hz is a float, so they are compared within 0.001
        // Hz.
        report (message, [&] { return std::abs (tuner()->get<double> ("meter") - hz) < 1e-3; });
    }

    /** The tuner messages the unit has had that carry the field. */
    std::vector<pb::TunerMessage> sent (const std::function<bool (const pb::TunerMessage&)>& carries) const
    {
        std::vector<pb::TunerMessage> result;
        for (const auto& frame : unit->framesOfType ((int) MalvorMessageType::Tuner))
        {
            const auto message = frame.frame.parsed<pb::TunerMessage>();
            if (carries (message))
                result.push_back (message);
        }
        return result;
    }

    std::shared_ptr<SimulatedUnit> unit;
};

// The order matters: shownArrows() lists the arrows in this order, and string arrays are equal
// only if their order is too.
const juce::StringArray arrowNames { "tunerArrowLeftRed", "tunerArrowRightRed", "tunerArrowLeftGreen", "tunerArrowRightGreen" };

// One list of the visible arrows lets a single comparison cover those that must show and those
// that must not.
juce::StringArray shownArrows (const TunerDialogProgram& fixture)
{
    juce::StringArray shown;
    for (const auto& name : arrowNames)
        if (fixture.visible (name.toRawUTF8()))
            shown.add (name);
    return shown;
}

TEST_F (TunerDialogProgram, TheNoteItsNeighboursAndTheDeviationFollowTheUnitsReadings)
{
    auto meter = component<velmo::layout::Tuner> ("tuner");
    ASSERT_NE (meter, nullptr);
    EXPECT_EQ (buttonText ("hzCentButton"), "Cents");

    // Worked out against 440 Hz: 445 Hz is 1200 x log2 (445 / 440) = 19.56 cents sharp, and the
    // position is 0.5 + 19.56 / 100 = 0.6956, with 0.5 as the middle. For 435 Hz the same sums
    // give -19.79 and 0.3021. All three readings are nearest to A, so the note and its neighbours
    // stay the same.
    const struct
    {
        float hz;
        const char* cents;
        juce::StringArray arrows;
        bool inTune;
        float position;
    } readings[] {
        { 445.0f, "+19.56", { "tunerArrowLeftRed" }, false, 0.6956f },
        { 440.5f, "+1.97", { "tunerArrowLeftGreen", "tunerArrowRightGreen" }, true, 0.5197f },
        { 435.0f, "-19.79", { "tunerArrowRightRed" }, false, 0.3021f },
    };
    for (const auto& r : readings)
    {
        SCOPED_TRACE (r.hz);
        reportMeter (r.hz);
        EXPECT_EQ (labelText ("actualNoteLabel"), "A");
        EXPECT_EQ (labelText ("semiToneLowerLabel"), "G#/Ab");
        EXPECT_EQ (labelText ("semiToneHigherLabel"), "A#/Bb");
        EXPECT_EQ (labelText ("zeroLabel"), r.cents);
        for (const char* label : { "zeroLabel", "semiToneLowerLabel", "actualNoteLabel", "semiToneHigherLabel" })
            EXPECT_TRUE (visible (label)) << label;
        EXPECT_EQ (shownArrows (*this), r.arrows);
        EXPECT_TRUE (meter->isActive());
        EXPECT_EQ (meter->isInTune(), r.inTune);
        EXPECT_NEAR (meter->getTargetPosition(), r.position, 1e-3f);
    }

    // The readout in hertz: the button at once, the readout at the next reading.
    EXPECT_TRUE (dialog()->performAction ("setShowCentsOrHz", {}));
    EXPECT_EQ (buttonText ("hzCentButton"), "Hz");
    // Differs from the last reading of 435 Hz, so the wait can see it arrive.
    reportMeter (445.0f);
    EXPECT_EQ (labelText ("zeroLabel"), "445.0 Hz");

    // No reading: no note, nothing on the meter, every arrow and label hidden.
    reportMeter (0.0f);
    EXPECT_FALSE (meter->isActive());
    EXPECT_TRUE (shownArrows (*this).isEmpty());
    for (const char* label : { "zeroLabel", "semiToneLowerLabel", "actualNoteLabel", "semiToneHigherLabel" })
        EXPECT_FALSE (visible (label)) << label;
}

// The sign is decided on the value rounded to one decimal, while the text keeps two: 0.04 rounds
// to 0.0 and gets no plus, 0.06 rounds to 0.1 and becomes "+0.06".
TEST (TunerCents, TheSignFollowsTheDeviationRoundedToATenthBelowOneCent)
{
    const struct
    {
        float cents;
        const char* text;
    } cases[] { { 19.56f, "+19.56" }, { 0.04f, "0.04" }, { 0.06f, "+0.06" }, { -0.5f, "-0.50" }, { -15.81f, "-15.81" }, { 0.0f, "0.00" } };
    for (const auto& c : cases)
        EXPECT_EQ (TunerViewController::centsText (c.cents), c.text) << c.cents;
    EXPECT_EQ (TunerViewController::getNoteName (69), "A");
    EXPECT_EQ (TunerViewController::getNoteName (61), "C#/Db");
    // A number without a name gives an empty text.
    EXPECT_EQ (TunerViewController::getNoteName (108), "");
}

// The offset is counted from 440 Hz, so the editor's 400 to 480 Hz stand for offsets of -40 to 40,
// and 485 Hz, an offset of 45, is over the limit.
TEST_F (TunerDialogProgram, TheReferenceIsSentAsItsOffsetKeptToTheRangeAndTheUnitsReferenceIsOnlyShown)
{
    auto editor = component<velmo::layout::NumberEditor> ("freqEditor");
    ASSERT_NE (editor, nullptr);
    EXPECT_DOUBLE_EQ (editor->getValue(), 440.0);
    EXPECT_DOUBLE_EQ (editor->getMinimum(), 400.0);
    EXPECT_DOUBLE_EQ (editor->getMaximum(), 480.0);
    const auto frequencies = [&] { return sent ([] (const pb::TunerMessage& m) { return m.has_frequency(); }); };

    // 485 Hz typed: the offset is kept to 40, stored and sent; the editor shows 480.
    velmo::mvc::ViewController::ActionArguments typed;
    typed.value = 485.0;
    EXPECT_TRUE (dialog()->performAction ("setFrequency", typed));
    EXPECT_DOUBLE_EQ (tuner()->get<double> ("frequencyOffset"), 40.0);
    EXPECT_DOUBLE_EQ (editor->getValue(), 480.0);
    ASSERT_GE (stepUntil ([&] { return ! frequencies().empty(); }, clock.now - start + 5000.0), 0.0);
    ASSERT_EQ (frequencies().size(), 1u);
    EXPECT_FLOAT_EQ (frequencies()[0].frequency(), 40.0f);

    // The unit's reference of 432 Hz: shown and used for the notes, nothing sent back.
    pb::TunerMessage reference;
    reference.set_action (pb::MessageAction::UPDATE);
    // The message carries the offset, not the reference itself: 440 - 8 = 432 Hz.
    reference.set_frequency (-8.0f);
    report (reference, [&] { return std::abs (tuner()->get<double> ("frequencyOffset") + 8.0) < 1e-6; });
    EXPECT_DOUBLE_EQ (editor->getValue(), 432.0);
    EXPECT_FLOAT_EQ (dialog()->getNoteFrequency (69), 432.0f);
    // Against 440 Hz this would still be an A, but at -31.77 cents, so the "0.00" below shows that
    // the new reference is in use.
    reportMeter (432.0f);
    EXPECT_EQ (labelText ("actualNoteLabel"), "A");
    EXPECT_EQ (labelText ("zeroLabel"), "0.00");
    // Checked after the wait for another reading, which gives an echo of the reference time to
    // reach the unit.
    EXPECT_EQ (frequencies().size(), 1u);
}

TEST_F (TunerDialogProgram, TheInputButtonNamesTheInputAndTheMuteSendsEachChange)
{
    // The port ids are not positions in the list of names: 9 is "USB 6" though there are seven
    // names, and 6 has none, which leaves the button empty.
    const struct
    {
        int port;
        const char* text;
    } inputs[] { { 3, "Input 1/2" }, { 9, "USB 6" }, { 6, "" }, { 1, "Input 1" } };
    for (const auto& input : inputs)
    {
        pb::TunerMessage message;
        message.set_action (pb::MessageAction::UPDATE);
        message.set_input_port_id (input.port);
        report (message, [&] { return tuner()->get<int> ("inputPort") == input.port; });
        EXPECT_EQ (buttonText ("inputButton"), input.text) << input.port;
    }
    EXPECT_EQ (TunerViewController::getTunerInputNames().size(), 7u);

    auto mute = component<juce::Button> ("muteButton");
    ASSERT_NE (mute, nullptr);
    EXPECT_EQ (mute->getTooltip(), "Mute");
    const auto mutes = [&] { return sent ([] (const pb::TunerMessage& m) { return m.has_mute(); }); };
    // The action is given no value and flips the mute, so the two calls switch it on and off
    // again.
    EXPECT_TRUE (dialog()->performAction ("setMute", {}));
    EXPECT_TRUE (mute->getToggleState());
    EXPECT_EQ (mute->getTooltip(), "Muted");
    EXPECT_TRUE (dialog()->performAction ("setMute", {}));
    EXPECT_FALSE (tuner()->get<bool> ("mute"));
    // The clock was not stepped between the two changes, so this also shows that they are not
    // merged into one message.
    ASSERT_GE (stepUntil ([&] { return mutes().size() >= 2; }, clock.now - start + 5000.0), 0.0);
    ASSERT_EQ (mutes().size(), 2u);
    EXPECT_TRUE (mutes()[0].mute());
    EXPECT_FALSE (mutes()[1].mute());
    EXPECT_FALSE (mute->getToggleState());
}

// The switch has to follow the model at once, and closing has to clear the selection that opened
// the dialog in SetUp.
TEST_F (TunerDialogProgram, TheLiveTunerSwitchFollowsTheFooterAndClosingDeselectsTheTuner)
{
    auto live = component<velmo::layout::Switch> ("liveTunerSwitch");
    ASSERT_NE (live, nullptr);
    EXPECT_FALSE (live->getState());
    EXPECT_TRUE (dialog()->performAction ("toggleLiveTuner", {}));
    EXPECT_TRUE (tuner()->get<bool> ("liveTunerVisible"));
    EXPECT_TRUE (live->getState());

    EXPECT_TRUE (dialog()->performAction ("closeModal", {}));
    ASSERT_GE (stepUntil ([&] { return dialog() == nullptr; }, clock.now - start + 5000.0), 0.0);
    EXPECT_FALSE (main()->get<bool> ("tunerSelected"));
}

TEST_F (TunerDialogProgram, TheLiveTunerSwitchReadsOffAndOnWithASolidKnobAndNoRing)
{
    auto live = component<velmo::layout::Switch> ("liveTunerSwitch");
    ASSERT_NE (live, nullptr);
    ASSERT_FALSE (live->getState());
    // One area in window coordinates serves both pictures, which holds as long as the switch keeps
    // its place.
    const auto area = program.getWindow()->getLocalArea (live.get(), live->getLocalBounds());
    EXPECT_EQ (area.getWidth(), 40);
    EXPECT_EQ (area.getHeight(), 24);
    // Taken before the click, as this is the off look that the later picture is compared with.
    const auto off = pictureOfSwitch (grab(), area);
    // Clicked as the user clicks it; the pointer then leaves it.
    clickAt (centreOf (*live));
    ASSERT_GE (stepUntil ([&] { return live->getState(); }, clock.now - start + 3000.0), 0.0);
    // With the pointer still on the switch, the second picture could show a hover look that the
    // first one lacks.
    moveTo ({ 2, 2 });
    const auto picture = grab();
    keepPicture (picture, "tunerLiveTunerOn.png");
    expectSwitchReadsOffThenOn (off, pictureOfSwitch (picture, area));
}

TEST_F (TunerDialogProgram, ScreenshotTunerIsA624By416BoxWithItsHeaderMeterAndNote)
{
    reportMeter (445.0f);
    // The model holds the reading by now, but the picture needs it drawn, so the clock runs on
    // first.
    stepTo (clock.now - start + 600.0);
    const auto picture = grab();
    keepPicture (picture, "tuner.png");
    // The positions below are absolute pixels for a window of this size: the box's corner is at
    // (1064 - 624) / 2 = 220 and (758 - 416) / 2 = 171.
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);

    // The box centred in the window, its dark header across the top 53 px.
    expectDialogBox (picture, { 220, 171, 624, 416 }, juce::Colour (0xff252525), juce::Colour (0xff161616));
    // "A" in white under the meter, in the middle of the box.
    const auto note = areaIn (picture, { 420, 390, 224, 60 }, opaquely (juce::Colours::white));
    ASSERT_FALSE (note.isEmpty());
    // The middle of the box is 220 + 624 / 2 = 532, which is also half the window's width.
    EXPECT_NEAR (note.getCentreX(), 532, 4) << note.toString();
    // The sharp arrow in red at three quarters of the meter (x 260 + 0.75 x 543).
    const auto arrow = areaIn (picture, { 658, 320, 30, 40 }, opaquely (juce::Colour (0xffff2727)));
    ASSERT_FALSE (arrow.isEmpty());
    EXPECT_NEAR (arrow.getCentreX(), 667, 4) << arrow.toString();
    // The out-of-tune marker in red on the meter line, right of the middle.
    const auto marker = areaIn (picture, { 540, 290, 200, 70 }, opaquely (juce::Colour (0xffff2727)));
    EXPECT_FALSE (marker.isEmpty());
}
} // namespace
