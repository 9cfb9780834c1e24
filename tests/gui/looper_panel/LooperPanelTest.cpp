// The looper panel over the simulated unit: the transport strip following the unit's looper
// (state word and colour, times, clock position, count-in, record and re-loop buttons), the
// buttons in footswitch order with the swap menu and what it sends, the second page's
// parameters and metronome button on both units, and the enabling rules.
#include "LooperPanelProgram.h"

#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"

#include "app/ui/layout/LooperPrerollProgressBar.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

namespace
{
constexpr juce::uint32 white = 0xffffffff, red = 0xffff2727;

struct Texts
{
    const char* state;
    juce::uint32 colour;
    const char* available;
    const char* availableTime;
    const char* time;
};
} // namespace

TEST_F (LooperPanelProgram, TheStripFollowsTheUnitsLooper)
{
    ASSERT_TRUE (bootLooper());
    LogCapture log;
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    const auto expect = [&] (const Texts& t, const juce::String& what) {
        strip->timerCallback();
        EXPECT_EQ (text (*strip, "stateText"), t.state) << what;
        EXPECT_EQ (textColour (*strip, "stateText"), juce::Colour (t.colour)) << what;
        EXPECT_EQ (text (*strip, "availableText"), t.available) << what;
        EXPECT_EQ (text (*strip, "availableTimeText"), t.availableTime) << what;
        EXPECT_EQ (text (*strip, "stateTimeText"), t.time) << what;
    };

    // Empty and ready: the free time, the record button instead of the overdub one.
    reportLooper (1, [] (pb::LooperStatus& s) { s.set_free_samples (5760000); });
    expect ({ "READY", white, "AVAILABLE", "1:00", "0:00" }, "ready");
    EXPECT_TRUE (part (*strip, "recordButton")->isVisible());
    EXPECT_FALSE (part (*strip, "recordAddButton")->isVisible());

    // Recording: the recorded length; 960000 samples are ten seconds, twenty at half speed.
    reportLooper (4, [] (pb::LooperStatus& s) { s.set_loop_length (960000); });
    expect ({ "RECORDING", red, "LOOP", "0:10", "0:10" }, "recording");
    EXPECT_FALSE (part (*strip, "recordButton")->isVisible());
    EXPECT_TRUE (part (*strip, "recordAddButton")->isVisible());
    reportLooper (2, [] (pb::LooperStatus& s) {
        s.set_loop_length (960000);
        s.set_half_speed (1);
        s.set_progress (0.5f);
    });
    expect ({ "PLAYING", white, "LOOP", "0:20", "0:10" }, "half speed");
    // 119.5 s rounds up to two minutes.
    reportLooper (2, [] (pb::LooperStatus& s) { s.set_loop_length (11472000); });
    expect ({ "PLAYING", white, "LOOP", "2:00", "0:00" }, "119.5 s");

    // Armed: waiting for the MIDI clock's start, or listening.
    reportLooperParameter (19, 1.0f);
    reportLooper (3);
    expect ({ "ARMED", red, "LOOP", "0:00", "WAITING..." }, "armed, clock start");
    reportLooperParameter (19, 0.0f);
    expect ({ "ARMED", red, "LOOP", "0:00", "LISTENING..." }, "armed, listening");

    // Synchronised: the clock position in bars, beats and sixteenths.
    reportLooperParameter (18, 1.0f);
    for (const auto& [tick, shownAs] : { std::pair { 0, "001:01:01" }, { 100, "002:01:01" }, { 150, "002:03:02" } })
    {
        reportLooper (2, [tick = tick] (pb::LooperStatus& s) { s.set_current_clock ((std::uint32_t) tick); });
        strip->timerCallback();
        EXPECT_EQ (text (*strip, "stateTimeText"), shownAs) << tick;
    }
    reportLooper (1);
    expect ({ "READY", white, "AVAILABLE", "0:00", "001:01:01" }, "ready, synchronised");

    // The unit's state 9 swaps the one-shot button for the re-loop button.
    reportLooper (9);
    strip->timerCallback();
    EXPECT_FALSE (part (*strip, "oneShotButton")->isVisible());
    EXPECT_TRUE (part (*strip, "reLoopButton")->isVisible());

    // A blinking button pulses between half and full opacity and is whole again once it stops.
    looper().setButtonState (1, velmo::malvor::common::LooperStateController::Blinking);
    strip->timerCallback();
    auto play = part (*strip, "playStopButton");
    EXPECT_TRUE (strip->isBlinking (1));
    EXPECT_TRUE (play->isEnabled());
    settle (200.0);
    EXPECT_GE (play->getAlpha(), 0.5f);
    EXPECT_LT (play->getAlpha(), 0.99f);
    looper().setButtonState (1, velmo::malvor::common::LooperStateController::Active);
    strip->timerCallback();
    EXPECT_FALSE (strip->isBlinking (1));
    EXPECT_FLOAT_EQ (play->getAlpha(), 1.0f);
    looper().setButtonState (1, velmo::malvor::common::LooperStateController::Locked);
    strip->timerCallback();
    EXPECT_FALSE (play->isEnabled());
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (LooperPanelProgram, TheCountInTakesItsBarsFromTheSettingAndItsBeatsFromTheTimeSignature)
{
    // The setting's table; a setting the unit does not define counts in no bars.
    for (const auto& [setting, bars] : { std::pair { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 0 }, { -1, 0 }, { 7, 0 } })
        EXPECT_EQ (Transport::countInBars (setting), bars) << setting;

    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    // The preset's tempo (3/4 in every scene), the unit counting in with one bar left.
    auto tempo = main()->getSubModel<velmo::mvc::ListModelNode> ("tempo");
    ASSERT_NE (tempo, nullptr);
    tempo->getListItem (1)->set ("value", 0);
    tempo->set ("countInBarsRemaining", 1);
    tempo->set ("currentBeat", 2);
    reportLooperParameter (20, 3.0f);
    reportLooper (3);
    strip->timerCallback();
    auto bar = part<velmo::malvor::common::layout::LooperPrerollProgressBar> (*strip, "looperPrerollProgressBar");
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->getState().barCount, 4);
    EXPECT_EQ (bar->getState().currentBar, 3);
    EXPECT_EQ (bar->getState().beatsPerBar, 3);
    EXPECT_EQ (bar->getState().currentBeat, 2);

    // A count-in value outside the table (as a unit of another firmware may hold it) is no count-in.
    auto value = grid()->getProgram()->getChain ((int) looperSlot.first)->getModel ((int) looperSlot.second)->getParameter (20)->getValue (
        grid()->getSelectedScene());
    value->set ("value", 5);
    strip->timerCallback();
    EXPECT_EQ (bar->getState().barCount, 0);
    EXPECT_EQ (bar->getState().currentBar, -1);

    // Ready again: the bar is reset.
    reportLooper (1);
    strip->timerCallback();
    EXPECT_EQ (bar->getState().currentBeat, -1);
}

TEST_F (LooperPanelProgram, TheButtonsStandInFootswitchOrderAndTheSwapMenuSendsTheExchange)
{
    ASSERT_TRUE (bootLooper (false, { 6, 2, 0, 1, 3, 4, 5, 7 }));
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    const auto slotOf = [&] (int function) {
        auto container = part (*strip, Transport::swapMenuItems().at (function).container);
        return container != nullptr ? container->getBounds() : juce::Rectangle<int>();
    };
    const int slotX[] = { 0, 99, 197, 295, 393, 491, 589, 687 };
    const int order[] = { 6, 2, 0, 1, 3, 4, 5, 7 };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (slotOf (order[i]).getX(), slotX[i]) << "footswitch " << i;
        EXPECT_EQ (slotOf (order[i]).getY(), 41) << "footswitch " << i;
    }

    // The menu of the record button (footswitch 2): its own row off, the seven others on.
    ASSERT_EQ (strip->footswitchOf (0), 2);
    juce::PopupMenu menu;
    strip->buildSwapMenu (menu, 2);
    std::vector<juce::PopupMenu::Item> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        rows.push_back (it.getItem());
    ASSERT_EQ (rows.size(), 8u);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ (rows[(size_t) j].isEnabled, j != 2) << j;
    EXPECT_EQ (rows[5].text, "One Shot");

    // Row 5 (one shot): record moves to footswitch 5, one shot to footswitch 2; the unit's
    // answer moves the containers.
    const auto mark = settingsMark();
    ASSERT_TRUE (rows[5].action != nullptr);
    rows[5].action();
    EXPECT_EQ (sentAssignments (mark), (std::vector<int> { 6, 2, 4, 1, 3, 0, 5, 7 }));
    EXPECT_GE (stepUntil ([&] { return slotOf (0).getX() == slotX[5] && slotOf (4).getX() == slotX[2]; }, clock.now - start + 3000.0), 0.0)
        << slotOf (0).toString();
}

TEST_F (LooperPanelProgram, ASwapFromAFunctionOnNoFootswitchOffersNothingAndSendsNothing)
{
    // Duplicate (3) is on no footswitch: record is on two.
    ASSERT_TRUE (bootLooper (false, { 0, 1, 2, 0, 4, 5, 6, 7 }));
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    const int k = strip->footswitchOf (3);
    EXPECT_EQ (k, -1);
    juce::PopupMenu menu;
    strip->buildSwapMenu (menu, k);
    const auto mark = settingsMark();
    int rows = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++rows)
    {
        EXPECT_FALSE (it.getItem().isEnabled) << rows;
        if (it.getItem().action != nullptr)
            it.getItem().action();
    }
    EXPECT_EQ (rows, 8);
    settle (200.0);
    EXPECT_TRUE (settingsSentSince (mark).empty());
    EXPECT_TRUE (Transport::swappedAssignments ({ 0, 1, 2, 0, 4, 5, 6, 7 }, -1, 4).empty());
    EXPECT_TRUE (Transport::swappedAssignments ({ 0, 1, 2 }, 0, 1).empty());
}

TEST_F (LooperPanelProgram, TheSecondPageOfTheFullSizeUnit)
{
    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    EXPECT_FALSE (part (*shown, "looperLockButton")->isVisible());
    EXPECT_FALSE (part (*shown, "lockButtonVerticalLine")->isVisible());
    act (*shown, "selectPanelSection", "section1Button");
    settle();
    EXPECT_EQ (transportOf (*shown), nullptr);
    EXPECT_FALSE (part (*shown, "looperTransportContainer")->isVisible());
    const int expected[] = { 13, 14, 15, 16, 17, 18, 19, 20, -1, 22 };
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (parameterInSlot (*shown, n), expected[n]) << "slot " << n;
    EXPECT_EQ (shown->getMetronomeSlot(), 8);
    auto metronome = part (*shown, "metronomeUnmuteView");
    ASSERT_NE (metronome, nullptr);
    EXPECT_TRUE (metronome->isVisible());
    EXPECT_EQ (metronome->getBounds(), part (*shown, "parameter8")->getBounds());

    // The metronome is off in the selected scene: the button offers "On" and stands toggled.
    auto button = part<velmo::layout::TextButton> (*shown, "metronomeUnmuteTextButton");
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "On");
    EXPECT_TRUE (button->getToggleState());

    // Back on page 1: parameters 8 to 12 under a new strip.
    act (*shown, "selectPanelSection", "section0Button");
    settle();
    EXPECT_NE (transportOf (*shown), nullptr);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (parameterInSlot (*shown, n), n < 5 ? -1 : n + 3) << "slot " << n;
    EXPECT_FALSE (metronome->isVisible());
}

TEST_F (LooperPanelProgram, TheSmallerUnitsSecondPageLockAndFootswitches)
{
    ASSERT_TRUE (bootLooper (true));
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    EXPECT_TRUE (part (*shown, "looperLockButton")->isVisible());

    // Its footswitches in the swap menu: page I with the narrower picture, page II the wider.
    auto scenes = main()->getSubModel<velmo::mvc::CollectionModelNode> ("scenes");
    ASSERT_NE (scenes, nullptr);
    ASSERT_EQ (scenes->getNumItems(), 8);
    const char* const pictures[] = { "stompAI.svg", "stompBI.svg", "stompCI.svg", "stompDI.svg",
                                     "stompAII.svg", "stompBII.svg", "stompCII.svg", "stompDII.svg" };
    for (int j = 0; j < 8; ++j)
    {
        auto scene = scenes->getItemUnchecked (j);
        const auto icon = Transport::footswitchIcon (scene->get ("name").toString() + scene->get ("icon").toString());
        EXPECT_EQ (icon.first, pictures[j]) << j;
        EXPECT_EQ (icon.second, j < 4 ? 34 : 39) << j;
    }
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    auto label = part<velmo::layout::MultiTextLabel> (*strip, "stompLabel4");
    ASSERT_NE (label, nullptr);
    ASSERT_EQ (label->getTextItems().size(), 2u);
    EXPECT_EQ (label->getTextItems()[0].text, "A");
    EXPECT_EQ (label->getTextItems()[1].text, "II");
    EXPECT_LT (label->getTextItems()[1].fontHeight, label->getTextItems()[0].fontHeight);

    act (*shown, "selectPanelSection", "section1Button");
    settle();
    const int expected[] = { 15, 17, 18, 19, 20, -1, 22, -1, -1, -1 };
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (parameterInSlot (*shown, n), expected[n]) << "slot " << n;
    EXPECT_EQ (shown->getMetronomeSlot(), 5);
    EXPECT_EQ (part (*shown, "metronomeUnmuteView")->getBounds(), part (*shown, "parameter5")->getBounds());

    // The lock switch sends the opposite of the unit's setting.
    const auto mark = settingsMark();
    act (*shown, "updateLooperLock", "looperLockButton");
    EXPECT_GE (stepUntil ([&] { return ! settingsSentSince (mark).empty(); }, clock.now - start + 3000.0), 0.0);
    const auto sent = settingsSentSince (mark);
    ASSERT_FALSE (sent.empty());
    EXPECT_TRUE (sent.back().udra_looper_lock_mode());
}

TEST_F (LooperPanelProgram, TheSyncStartAndCountInParametersFollowTheRulesAndTheLoopersState)
{
    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    act (*shown, "selectPanelSection", "section1Button");
    settle();
    // Not synchronised: the clock start, the count-in and parameter 22 mean nothing.
    for (const int p : { 19, 20, 22 })
        EXPECT_TRUE (masked (*shown, p)) << p;
    EXPECT_FALSE (masked (*shown, 18));

    // Synchronised to a MIDI clock that comes in and does not go out, no count-in.
    auto settingsModel = main()->getSubModel ("deviceSettings");
    ASSERT_NE (settingsModel, nullptr);
    settingsModel->set ("midiClockIn", true);
    reportLooperParameter (18, 1.0f);
    settle();
    for (const int p : { 18, 19, 20, 22 })
        EXPECT_FALSE (masked (*shown, p)) << p;
    EXPECT_TRUE (shown->isConditionMet (12));
    // The clock start on: the count-in and the start parameter give way.
    reportLooperParameter (19, 1.0f);
    settle();
    EXPECT_TRUE (masked (*shown, 20));
    EXPECT_FALSE (shown->isConditionMet (12));
    reportLooperParameter (19, 0.0f);
    settle();

    // While the looper reports state 5 the five are off whatever the rules say.
    reportLooper (5);
    settle();
    for (const int p : { 18, 19, 20, 22 })
        EXPECT_TRUE (masked (*shown, p)) << p;
    EXPECT_FALSE (shown->isConditionMet (12));
    act (*shown, "selectPanelSection", "section0Button");
    settle();
    EXPECT_TRUE (masked (*shown, 12));
    reportLooper (2);
    settle();
    EXPECT_FALSE (masked (*shown, 12));
    act (*shown, "selectPanelSection", "section1Button");
    settle();
    for (const int p : { 18, 19, 20, 22 })
        EXPECT_FALSE (masked (*shown, p)) << p;
}
