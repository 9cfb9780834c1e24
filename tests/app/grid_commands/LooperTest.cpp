// The looper of a connected unit: the buttons' looks follow what the unit reports, a press
// writes the looper block's parameter to the unit, the looper's keys and its time and clock texts.
#include "GridCommandsFixture.h"

#include "support/simulated_unit/SimulatedCommands.h"

#include "app/state/LooperStateController.h"

using namespace malvor::test;

namespace
{
using Looper = velmo::malvor::common::LooperStateController;
// The values serve as indices into the text "ALIPB", so they have to lie between 0 and 4, in the
// order of those letters, for a failure to print the right ones.
constexpr int A = Looper::Active, L = Looper::Locked, I = Looper::Inactive, P = Looper::Pressed, B = Looper::Blinking;

// Plays the unit's side of the looper: a test sets a status, the simulated unit reports it, and
// the resulting button states are compared as one text of eight letters. Expected and actual texts
// go through the same letter table, so a mismatch shows at once which button differs.
class LooperCommands : public GridCommandsFixture
{
protected:
    Looper& looper() { return *gridController->getLooperStateController(); }

    /** The eight button states, by button index, as one text. */
    juce::String buttons()
    {
        juce::String text;
        for (std::uint64_t i = 0; i < 8; ++i)
            text << "ALIPB"[looper().getButtonState (i)];
        return text;
    }

    // Takes the states in button order, index 0 first.
    static juce::String text (std::initializer_list<int> states)
    {
        juce::String made;
        for (int s : states)
            made << "ALIPB"[s];
        return made;
    }

    /** The unit reports a status; true once the buttons have been worked out again. */
    bool reported (const pb::LooperMessage& message)
    {
        looperFamily.setStatus (message);
        // Read before the report is sent, so that its own notification is the one waited for. The
        // test must have called count ("stateChangedNotification") beforehand; otherwise the
        // number stays 0 and the wait cannot succeed.
        const int before = countOf ("stateChangedNotification");
        unit->send (looperFamily.report());
        return until ([&] { return countOf ("stateChangedNotification") > before; });
    }

    SimulatedLooper looperFamily;
};

// The message carries two states: currentState goes into the message itself, the last argument
// into the nested status. With status (9, 500, 0, 4) the looper is in state 9 and the status holds
// 4.
pb::LooperMessage status (std::uint32_t currentState, std::uint32_t length, std::uint32_t quantize = 0, std::uint32_t state = 0)
{
    pb::LooperMessage message;
    message.set_state (currentState);
    auto* s = message.mutable_status();
    s->set_loop_length (length);
    s->set_events_waiting_for_quantize (quantize);
    s->set_state (state);
    return message;
}
} // namespace

TEST_F (LooperCommands, ButtonsFollowTheUnitsReports)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    looperFamily.teach (*unit);
    count ("stateChangedNotification");
    // The looper block's place in the recalled preset, row 1 and column 2; the press test expects
    // its request to name the same slot.
    EXPECT_EQ (looper().getLooperSlot(), (Slot { 1, 2 }));

    struct Case
    {
        const char* what;
        pb::LooperMessage message;
        juce::String expected;
    };
    auto halfSpeed = status (1, 0);
    halfSpeed.mutable_status()->set_half_speed (1);
    auto redo = status (1, 0);
    redo.mutable_status()->set_redo_available (1);
    auto undoing = status (6, 500);
    undoing.mutable_status()->set_undo_progress (0.5f);
    auto reverse = status (1, 500);
    reverse.mutable_status()->set_in_reverse (1);
    // State 4 alone shows button 0 pressed; the quantize flag 0x400 makes button 5 blink on top of
    // that.
    auto blinkingHalfSpeed = status (4, 500, 0x400);
    // All cases go to the same looper one after another, so each report also has to clear what the
    // previous one lit, such as the pressed button 5 left by half speed.
    for (const auto& c : {
             Case { "nothing recorded", status (1, 0), text ({ A, I, I, I, I, A, I, I }) },
             Case { "half speed on, nothing recorded", halfSpeed, text ({ A, I, I, I, I, P, I, I }) },
             Case { "a redo waits", redo, text ({ A, I, A, I, I, A, I, I }) },
             Case { "a loop, reversed", reverse, text ({ A, A, A, A, A, A, A, P }) },
             Case { "undo running", undoing, text ({ I, I, P, I, I, I, I, I }) },
             Case { "overdub, half speed waiting for the quantize point", blinkingHalfSpeed, text ({ P, A, A, A, I, B, A, A }) },
             Case { "recording, play waits for the quantize point", status (2, 500, 0x4, 3), text ({ I, B, A, I, A, A, I, A }) },
             Case { "duplicating on state 4", status (9, 500, 0, 4), text ({ L, I, A, B, I, I, I, I }) },
             Case { "an unknown state", status (12, 500), text ({ I, I, A, I, I, I, I, I }) },
         })
    {
        ASSERT_TRUE (reported (c.message)) << c.what;
        EXPECT_EQ (buttons(), c.expected) << c.what;
    }
    // The loop ended on an unknown state, so the waiting play is reported again before its details
    // are read.
    ASSERT_TRUE (reported (status (2, 500, 0x4, 3)));
    EXPECT_TRUE (looper().isPlayArmed()) << "the play press waits: play shows unlit";
    EXPECT_FALSE (looper().isButtonLit (1));
    EXPECT_TRUE (looper().isButtonBlinking (1));
}

TEST_F (LooperCommands, PressesSendTheLooperBlocksParameterAndTheKeysNameTheirButtons)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    looperFamily.teach (*unit);
    count ("stateChangedNotification");
    // A loop length above 0 matters here: with nothing recorded most buttons are inactive.
    ASSERT_TRUE (reported (status (1, 500)));

    // alt + 1 presses record, and the grid's scene key on the same press waits.
    sendShortcutGroup ("shortcutGroupApply", "grid");
    sendShortcutGroup ("shortcutGroupApply", "looperPanel");
    // Holds back the grid's scene keys, which use the same alt + digit combinations as the looper
    // panel.
    sendShortcutGroup ("shortcutGroupApply", "blockingLooper");
    const auto since = mark (Type::Grid);
    EXPECT_TRUE (press ('1', juce::ModifierKeys::altModifier));
    ASSERT_TRUE (gridArrived (since, 1));
    // Only one message has arrived since the mark, so the front one is the press.
    const auto sent = received<pb::GridMessage> (Type::Grid, since).front().preset();
    ASSERT_EQ (sent.chains_size(), 1);
    EXPECT_EQ (sent.chains (0).row(), 1u);
    ASSERT_EQ (sent.chains (0).models_size(), 1);
    EXPECT_EQ (sent.chains (0).models (0).column(), 2u);
    ASSERT_EQ (sent.chains (0).models (0).params_size(), 1);
    EXPECT_EQ (sent.chains (0).models (0).params (0).index(), 0u) << "record is the looper block's parameter 0";
    // Alt + 1 would otherwise have selected scene 0.
    EXPECT_EQ (grid->getSelectedScene(), 3) << "the scene keys wait while the looper panel shows";

    // Inactive buttons send nothing.
    ASSERT_TRUE (reported (status (1, 0)));
    looper().pressButton (1);
    post ("gridCommandsSettle");
    // Still just the one message from the record press.
    EXPECT_EQ (mark (Type::Grid), since + 1);
}

TEST_F (LooperCommands, TimesAndClockTexts)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    auto model = looper().getLooperModel();
    ASSERT_NE (model, nullptr);

    // Samples count at 96000 per second: 5760000 / 96000 = 60 s, given as 1 minute and 0 seconds.
    model->set ("freeSamples", 5760000);
    EXPECT_EQ (looper().getFreeTime(), (std::pair<float, float> { 1.0f, 0.0f }));
    // At half speed the same memory lasts twice as long, here 120 s.
    model->set ("halfSpeed", true);
    EXPECT_EQ (looper().getFreeTime(), (std::pair<float, float> { 2.0f, 0.0f }));
    model->set ("halfSpeed", false);
    model->set ("loopLength", 144000); // 1.5 s
    model->set ("progress", 0.5);
    EXPECT_EQ (looper().getLoopTime(), (std::pair<float, float> { 0.0f, 2.0f }));
    // Half of 1.5 s is 0.75 s, which reads as 1 second.
    EXPECT_EQ (looper().getPlayPositionTime (false), (std::pair<float, float> { 0.0f, 1.0f }));

    // Seconds round up before the split into minutes: nothing reads 60 seconds.
    const struct
    {
        int samples;
        bool halfSpeed;
        // 11472000 samples are 119.5 s, rounded up to 120 and so 2 minutes 0 seconds. Splitting
        // first would leave 59.5 s and show 1 minute 60. One sample beyond a full minute already
        // counts as another second: 5760001 gives 1 minute 1 second.
        std::pair<float, float> time;
    } loops[] { { 960000, false, { 0.0f, 10.0f } },  { 960000, true, { 0.0f, 20.0f } },   { 11472000, false, { 2.0f, 0.0f } },
                { 5759999, false, { 1.0f, 0.0f } }, { 5760001, false, { 1.0f, 1.0f } }, { 0, false, { 0.0f, 0.0f } } };
    for (const auto& loop : loops)
    {
        model->set ("halfSpeed", loop.halfSpeed);
        model->set ("loopLength", loop.samples);
        EXPECT_EQ (looper().getLoopTime(), loop.time) << loop.samples << (loop.halfSpeed ? " at half speed" : "");
    }
    model->set ("halfSpeed", false);

    // The sum is 354 clocks. 354 / 96 = 3 with 66 left, 66 / 24 = 2 with 18 left, and 18 / 6 = 3,
    // so all three parts count from 0.
    model->set ("currentClock", 96 * 3 + 24 * 2 + 6 * 3);
    EXPECT_EQ (looper().getClockPosition(), (std::array<int, 3> { 3, 2, 3 }));
    model->set ("numDuplicateCycles", 4);
    // Cycles count from 0, so cycle 1 is the second of four and the progress is 2 / 4.
    model->set ("duplicateCycle", 1);
    EXPECT_FLOAT_EQ (looper().getDuplicateProgress(), 0.5f);
}
