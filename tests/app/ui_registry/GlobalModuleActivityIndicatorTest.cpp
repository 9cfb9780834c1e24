// The bottom bar's module activity indicator: its blink, its tooltips and pictures, and the
// single press that waits out the double-click time.
#include "app/ui/layout/GlobalModuleActivityIndicator.h"
#include "app/ui/layout/LayoutTypes.h"
#include "framework/widgets_basic/BasicWidgetsFixture.h"

#include <gtest/gtest.h>

namespace
{
using velmo::malvor::common::layout::GlobalModuleActivityIndicator;

// The comma expression runs the registration while this file's globals are set up, so the element
// type is known before a test builds one; the bool only gives that call a place to run.
const bool applicationTypesRegistered = (velmo::malvor::common::layout::registerApplicationLayoutTypes(), true);

struct IndicatorTest : malvor::test::BasicWidgetsFixture
{
    // Builds the indicator from markup. The names in events are the mouse events it should report;
    // with the default empty list a test watches only state, tooltips and pictures.
    std::shared_ptr<GlobalModuleActivityIndicator> make (const juce::StringArray& events = {})
    {
        return BasicWidgetsFixture::make<GlobalModuleActivityIndicator> (
            R"(<globalModuleActivityIndicatorButton name="eq" activeTooltip="EQ on" disabledTooltip="No DSP for EQ"
                                                   inactiveTooltip="EQ off" toggle="false"/>)",
            events);
    }

    /** What the indicator shows: its tooltip, its blink phase and whether its timer runs. */
    static juce::String look (GlobalModuleActivityIndicator& indicator)
    {
        return indicator.getTooltip() + (indicator.isTimerRunning() ? " blinking" : "");
    }
};

// The first argument of setState picks the disabled look and starts the blink; otherwise the
// second chooses between active and inactive. The timer callback is called by hand, so each call
// is exactly one tick.
TEST_F (IndicatorTest, TooltipsFollowTheStateAndTheBlinkPhase)
{
    auto indicator = make();
    EXPECT_EQ (look (*indicator), "EQ off");
    indicator->setState (false, true);
    EXPECT_EQ (look (*indicator), "EQ on");

    indicator->setState (true, true);
    EXPECT_EQ (look (*indicator), "No DSP for EQ blinking");
    juce::StringArray phases;
    for (int tick = 0; tick < 20; ++tick)
    {
        indicator->timerCallback();
        phases.add (look (*indicator));
    }
    // The blink opens on the disabled look, so the first tick (index 0) flips to the active
    // tooltip and even indices stay active. Index 18 is active, and the twentieth tick then stops
    // the timer.
    for (int tick = 0; tick < 19; ++tick)
        EXPECT_EQ (phases[tick], tick % 2 == 0 ? "EQ on blinking" : "No DSP for EQ blinking") << "tick " << tick + 1;
    EXPECT_EQ (phases[19], "No DSP for EQ") << "the blink ends on the disabled look";
    // Stopping puts the countdown back to its full 20, ready for the next blink.
    EXPECT_EQ (indicator->getBlinkCountdown(), 20);
}

TEST_F (IndicatorTest, ANewStateDuringTheBlinkStopsOrKeepsItsCountdown)
{
    auto indicator = make();
    indicator->setState (true, true);
    for (int tick = 0; tick < 5; ++tick)
        indicator->timerCallback();
    indicator->setState (true, true); // restarts the interval, not the countdown
    EXPECT_EQ (indicator->getBlinkCountdown(), 15);
    // Five ticks had left the active phase showing, so this also proves that repeating the state
    // returns the blink to its disabled phase.
    EXPECT_EQ (look (*indicator), "No DSP for EQ blinking");

    indicator->setState (false, false);
    EXPECT_EQ (look (*indicator), "EQ off");
    EXPECT_EQ (indicator->getBlinkCountdown(), 20);

    indicator->setState (true, true);
    // Had the countdown stayed at 15, the timer would have stopped before these 19 ticks were
    // over.
    for (int tick = 0; tick < 19; ++tick)
        indicator->timerCallback();
    EXPECT_TRUE (indicator->isTimerRunning()) << "a fresh blink lasts 20 ticks";
    indicator->timerCallback();
    EXPECT_FALSE (indicator->isTimerRunning());
}

TEST_F (IndicatorTest, DrawsThePictureOfItsStateCentredAndUnscaled)
{
    writeResource ("on.svg", malvor::test::squareSvg ("#00FF00"));
    writeResource ("off.svg", malvor::test::squareSvg ("#0000FF"));
    auto indicator = make();
    // In 30 x 20 a centred 10 x 10 picture covers x 10 to 19 and y 5 to 14, so (15, 10) lies
    // inside it while (2, 10) and (15, 2) lie outside.
    indicator->setBounds (0, 0, 30, 20);
    applyStyle (*indicator, R"(<globalModuleActivityIndicatorButton name="s" activeImage="on.svg" disabledImage="off.svg"/>)");

    indicator->setState (false, true);
    auto picture = draw (*indicator);
    EXPECT_PIXEL (picture, 15, 10, juce::Colour (0xFF00FF00));
    EXPECT_PIXEL (picture, 2, 10, juce::Colours::transparentBlack) << "the 10 x 10 picture is not stretched";
    EXPECT_PIXEL (picture, 15, 2, juce::Colours::transparentBlack);

    indicator->setState (true, true);
    EXPECT_PIXEL (draw (*indicator), 15, 10, juce::Colour (0xFF0000FF));

    // No "inactiveImage": the inactive state draws nothing.
    indicator->setState (false, false);
    EXPECT_EQ (indicator->getCurrentImage(), nullptr);
    EXPECT_PIXEL (draw (*indicator), 15, 10, juce::Colours::transparentBlack);

    // A style without a picture keeps the one loaded before.
    applyStyle (*indicator, R"(<globalModuleActivityIndicatorButton name="t" inactiveImage="on.svg"/>)");
    // Style "t" names no disabledImage, so blue here is still the picture loaded by style "s".
    indicator->setState (true, true);
    EXPECT_PIXEL (draw (*indicator), 15, 10, juce::Colour (0xFF0000FF));
}

TEST_F (IndicatorTest, ASinglePressWaitsOutTheDoubleClickTimeAndADoubleClickCancelsIt)
{
    auto indicator = make ({ "mouseDown", "mouseDoubleClick" });
    const int timeout = juce::MouseEvent::getDoubleClickTimeout();

    indicator->mouseDown (mouse (*indicator, left()));
    // One millisecond short of the limit nothing may have been reported; the next one delivers the
    // press.
    clock.advance (timeout - 1);
    EXPECT_TRUE (received.isEmpty());
    clock.advance (1);
    EXPECT_EQ (received, juce::StringArray ({ "mouseDown" }));
    clock.advance (timeout * 3);
    EXPECT_EQ (received.size(), 1) << "the press is handled once";

    received.clear();
    indicator->mouseDown (mouse (*indicator, left()));
    clock.advance (timeout / 2);
    indicator->mouseDown (mouse (*indicator, left(), 2)); // cancels the first press, waits again
    indicator->mouseDoubleClick (mouse (*indicator, left(), 2));
    // Long enough for both presses to have run out, so an uncancelled one would show up as an
    // extra "mouseDown".
    clock.advance (timeout * 3);
    EXPECT_EQ (received, juce::StringArray ({ "mouseDoubleClick" }));

    // A press still pending goes with the indicator.
    received.clear();
    indicator->mouseDown (mouse (*indicator, left()));
    // The window lets go of the indicator before the test drops its own pointer; advancing the
    // clock afterwards would reveal a press that was still waiting.
    window.removeAllChildren();
    indicator.reset();
    clock.advance (timeout * 3);
    EXPECT_TRUE (received.isEmpty());
}
} // namespace
