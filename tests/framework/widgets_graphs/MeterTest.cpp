/*
 * Checks the level displays: how a value becomes a proportion, a number of blocks, an opacity or a
 * bar, and what is then painted. Most tests set style and bounds, set a value, draw the widget
 * into an image and probe pixels whose positions follow from the bounds. The held peak, the LED
 * and the analyzer also depend on what happened before, so the order of their steps is part of the
 * test. The LED is moved on by the fixture's clock, not by real time.
 */
#include "GraphsFixture.h"
#include "velmo_layout/AnalyzerDisplay.h"
#include "velmo_layout/Meters.h"

using namespace malvor::test;
using namespace velmo::layout;

struct MeterTest : GraphsFixture
{
};

TEST_F (MeterTest, NormalisedValuesBlocksAndEllipseOpacity)
{
    auto meter = make<EllipseMeter> (R"(<ellipseMeter name="e"/>)");
    struct Range
    {
        float minimum, maximum, value, normalised;
    };
    // The proportion is (value - minimum) / (maximum - minimum), held within 0 and 1: 5 on -10..10
    // is 15 / 20 = 0.75. A range that is empty or reversed gives 0 instead of a division by zero.
    for (const auto& c : { Range { 0, 1, 0, 0 }, Range { 0, 1, -1, 0 }, Range { 1, 1, 2, 0 }, Range { 2, 1, 1.5f, 0 },
                           Range { 0, 1, 3, 1 }, Range { -10, 10, 5, 0.75f } })
    {
        meter->minimum = c.minimum;
        meter->maximum = c.maximum;
        meter->setValue (c.value);
        EXPECT_FLOAT_EQ (meter->getNormalisedValue(), c.normalised) << c.minimum << " " << c.maximum << " " << c.value;
    }

    struct Opacity
    {
        const char* style;
        float value, opacity;
    };
    // The loop above left the range at -10..10, where 0.25 would not normalise to 0.25.
    meter->minimum = 0;
    meter->maximum = 1;
    // Without a type the ellipse stays opaque even at 0. Gain reduction fades as the value rises,
    // 1 - 0.25 = 0.75, and level takes the value itself.
    for (const auto& c : { Opacity { R"(<ellipseMeter name="e"/>)", 0.0f, 1.0f }, Opacity { R"(<ellipseMeter name="e" type="gainReduction"/>)", 0.25f, 0.75f },
                           Opacity { R"(<ellipseMeter name="e" type="level"/>)", 0.25f, 0.25f } })
    {
        applyStyle (*meter, c.style);
        meter->setValue (c.value);
        EXPECT_FLOAT_EQ (meter->meterOpacity(), c.opacity) << c.style;
    }

    struct Blocks
    {
        float level;
        int numBlocks, lit;
    };
    // The count can exceed numBlocks by one: level 1 gives 8 for 7 blocks. Level 0.125 gives 4,
    // which fits 8 times the cube root of the level. Zero blocks or a level of 0 or less light
    // nothing.
    for (const auto& c : { Blocks { 1.0f, 7, 8 }, Blocks { 0.125f, 7, 4 }, Blocks { 0.0f, 7, 0 }, Blocks { -0.5f, 7, 0 }, Blocks { 1.0f, 0, 0 } })
        EXPECT_EQ (Meter::litBlocks (c.level, c.numBlocks), c.lit) << c.level;

    // Seven blocks at level 1 light all seven, the last in the threshold colour.
    auto blocks = make<Meter> (R"(<meter name="m"/>)");
    applyStyle (*blocks, R"(<meter name="m" numBlocks="7" blockWidth="8" blockHeight="10" blocksSpacing="2">
        <colours normalThumbColour="FF202020" warnThumbColour="FF00FF00" thresholdThumbColour="FFFF0000"/></meter>)");
    blocks->setBounds (0, 0, 70, 10);
    blocks->setLevel (1.0f);
    const auto picture = draw (*blocks);
    // A block and its gap take 8 + 2 = 10 pixels, so x 54 is in the sixth block, in the warn
    // colour, and x 64 in the seventh and last.
    EXPECT_GT (picture.getPixelAt (54, 5).getGreen(), 200);
    EXPECT_GT (picture.getPixelAt (64, 5).getRed(), 200);
}

TEST_F (MeterTest, BarMeterKindsAndTheHeldPeak)
{
    auto bar = make<BarMeter> (R"(<barMeter name="b" setpoint="0.5"/>)", { "mouseDown" });
    EXPECT_FLOAT_EQ (bar->getSetpoint(), 0.5f);
    applyStyle (*bar, R"(<barMeter name="b"><colours normalBackgroundColour="00000000" normalTrackColour="FF00FF00" warnTrackColour="FFFF0000"
        setpointColour="FF0000FF" thresholdTrackColour="FFFFFFFF"/></barMeter>)");
    bar->setBounds (0, 0, 100, 10);

    // Below the setpoint: no warn part, the line in the setpoint colour.
    bar->setValue (0.3f);
    // At 100 pixels wide, 0.3 ends the bar at x 30 and the setpoint of 0.5 is at x 50. x 40 lies
    // between them and stays transparent.
    auto picture = draw (*bar);
    EXPECT_GT (picture.getPixelAt (20, 5).getGreen(), 200);
    EXPECT_EQ (picture.getPixelAt (40, 5).getAlpha(), 0);
    EXPECT_GT (picture.getPixelAt (50, 5).getBlue(), 100);
    // Above it: the warn part past the setpoint, the line in the threshold colour.
    bar->setValue (0.8f);
    picture = draw (*bar);
    EXPECT_GT (picture.getPixelAt (70, 5).getRed(), 200);
    // No green at x 70 shows that the warn part replaces the normal track there. At x 50 green
    // does appear, since the threshold colour is white.
    EXPECT_EQ (picture.getPixelAt (70, 5).getGreen(), 0);
    EXPECT_GT (picture.getPixelAt (50, 5).getGreen(), 150);

    // An unknown kind draws nothing at all.
    applyStyle (*bar, R"(<barMeter name="b" type="other"><colours normalBackgroundColour="FFFFFFFF"/></barMeter>)");
    // The style sets an opaque white background, so a transparent pixel means that not even this
    // was painted.
    EXPECT_EQ (draw (*bar).getPixelAt (5, 5).getAlpha(), 0);

    // A vertical gain-reduction bar holds its lowest bottom until a press.
    applyStyle (*bar, R"(<barMeter name="b" type="gainReduction" orientation="vertical" holdPeak="true" peakWidth="2">
        <colours normalTrackColour="FF00FF00" setpointColour="FF0000FF"/></barMeter>)");
    bar->setBounds (0, 0, 10, 100);
    bar->setSetpoint (1.0f);
    bar->setValue (0.2f); // the bar runs from 0 down to 80
    // The bar's bottom is at (1 - 0.2) * 100 = 80, and the 2 pixel peak mark ends there, from 78
    // to 80. Each value is drawn before the peak is read.
    draw (*bar);
    EXPECT_EQ (bar->getPeakRectangle(), juce::Rectangle<float> (0, 78, 10, 2));
    // This bar ends at 40, above the held 80, so the peak must not follow it.
    bar->setValue (0.6f); // shorter bar: the peak stays
    draw (*bar);
    EXPECT_EQ (bar->getPeakRectangle().getBottom(), 80.0f);
    // The press both runs the bar's action and puts the peak back to 0, which is read here without
    // another draw.
    bar->mouseDown (mouse (*bar, left()));
    EXPECT_EQ (received, juce::StringArray ("mouseDown"));
    EXPECT_EQ (bar->getPeakRectangle().getBottom(), 0.0f);
}

TEST_F (MeterTest, LedFadesOnTheLayoutClockOnlyWhenTheStateChanges)
{
    auto led = make<DrawableLed> (R"(<drawableLed name="led"/>)");
    // A new LED is off. Alpha 1 differs from what a fade to off would end at, so a fade started by
    // mistake would show.
    led->setAlpha (1.0f);
    led->setState (false); // unchanged: nothing starts
    clock.advance (200);
    EXPECT_FLOAT_EQ (led->getAlpha(), 1.0f);

    // Alpha was 1 before this, so a value between 0.2 and 0.8 after 200 shows that the fade in
    // begins low and is still running. After 500 in all it has to be exactly 1.
    led->setState (true);
    clock.advance (200);
    EXPECT_GT (led->getAlpha(), 0.2f);
    EXPECT_LT (led->getAlpha(), 0.8f);
    clock.advance (300);
    EXPECT_FLOAT_EQ (led->getAlpha(), 1.0f);
    led->setState (false);
    clock.advance (500);
    EXPECT_FLOAT_EQ (led->getAlpha(), 0.0f);
}

TEST_F (MeterTest, AnalyzerRepaintsOnlyWhileShowingAndDrawsItsColumns)
{
    auto display = std::make_shared<AnalyzerDisplay> (args);
    // The timer follows whether the display is really showing, so it starts on being added to the
    // window and stops both when hidden and when removed.
    EXPECT_FALSE (display->isTimerRunning());
    window.addAndMakeVisible (*display);
    EXPECT_TRUE (display->isTimerRunning());
    display->setVisible (false);
    EXPECT_FALSE (display->isTimerRunning());
    display->setVisible (true);
    EXPECT_TRUE (display->isTimerRunning());
    window.removeChildComponent (display.get());
    EXPECT_FALSE (display->isTimerRunning());

    // The height before any bounds are set; setBounds below replaces it with the real one.
    EXPECT_EQ (display->plotHeight, 1024);
    int reportedWidth = 0;
    // Set before setBounds, which is what triggers the call.
    display->onWidthChanged = [&reportedWidth] (int w) { reportedWidth = w; };
    applyStyle (*display, R"(<analyzerDisplay name="a"><colours graphColor="FFFF0000" graphBackgroundColor="FF000000"/></analyzerDisplay>)");
    display->setBounds (0, 0, 4, 100);
    EXPECT_EQ (reportedWidth, 4);
    EXPECT_EQ (display->plotHeight, 100);
    const AnalyzerDisplay::Columns columns { { 0.5f, 1.0f }, { 0.0f, 0.25f } };
    // The display gets only a pointer, so columns has to live until the drawing is done.
    display->dataSource = [&columns] { return &columns; };
    const auto picture = draw (*display);
    // Column 0 is red in its lower half only, and column 1 is red near the top. The display is 4
    // wide with data for two columns, so x 2 shows plain background.
    EXPECT_GT (picture.getPixelAt (0, 75).getRed(), 200);
    EXPECT_EQ (picture.getPixelAt (0, 25).getRed(), 0);
    EXPECT_GT (picture.getPixelAt (1, 10).getRed(), 200);
    EXPECT_EQ (picture.getPixelAt (2, 50), juce::Colour (0xff000000));
}
