/*
 * Feeds waveform signals with values over simulated frames and checks their histories, colours and
 * drawings. makeDisplay sets up a graph 480 pixels wide over 8 units and a display whose frame
 * clock the test drives by hand, and addSignal hangs styled signals into it. run then advances the
 * shared time and calls the clock, so that the histories scroll by elapsed time and not by frame
 * count. The first frame merely starts the clock, which is why tests send one before they call
 * run.
 */
#include "GraphsFixture.h"
#include "velmo_layout/Waveform.h"

using namespace malvor::test;
using velmo::layout::ActivityHighlightedSignal;
using velmo::layout::DualSignalWaveform;
using velmo::layout::Graph;
using velmo::layout::IFrameClock;
using velmo::layout::WaveformDisplay;
using velmo::layout::WaveformSignal;

struct WaveformTest : GraphsFixture
{
    std::shared_ptr<WaveformDisplay> display;
    // Not owned: the display takes the clock over in makeDisplay, so this pointer is good only
    // while the display keeps that clock.
    IFrameClock* clock = nullptr;
    double now = 0.0;

    void makeDisplay()
    {
        makeGraph (480, 100);
        graph->setAxisMapping (mapping ({ Graph::linear, true, 0.0f, 8.0f, {} }, { Graph::linear, true, 0.0f, 1.0f, {} }));
        display = std::make_shared<WaveformDisplay> (args);
        auto manual = std::make_unique<IFrameClock>();
        // The raw pointer is taken before the move, which leaves manual empty.
        clock = manual.get();
        display->setFrameClock (std::move (manual));
        graph->addAndMakeVisible (*display);
        applyStyle (*display, R"(<waveformDisplay name="d"/>)");
        display->fitToGraph();
    }

    template <typename Signal>
    std::shared_ptr<Signal> addSignal (const juce::String& styleElement)
    {
        auto s = std::make_shared<Signal> (args);
        applyStyle (*s, styleElement);
        display->addAndMakeVisible (*s);
        // Fitting again after the signal is added and styled gives it a history of 480 entries,
        // one per position, filled with its idle value.
        display->fitToGraph();
        return s;
    }

    /** Frames at the rate for the time. */
    void run (double hertz, double seconds)
    {
        const int frames = (int) std::lround (hertz * seconds);
        for (int i = 0; i < frames; ++i)
        {
            // Time is in milliseconds and moves before the frame is sent, so each frame brings a
            // full 1000 / hertz of new time.
            now += 1000.0 / hertz;
            clock->onFrame (now);
        }
    }

    static int countOf (const velmo::layout::SignalHistory& h, float v)
    {
        int n = 0;
        // The exact comparison works because the tests count values such as 0.25, 0.5 and 1, which
        // a float holds exactly.
        for (size_t i = 0; i < h.size(); ++i)
            n += h[i] == v ? 1 : 0;
        return n;
    }
};

TEST_F (WaveformTest, PositionsStepAcrossThePlotAndAnEmptyGraphKeepsThem)
{
    makeDisplay();
    const auto& xs = display->getXPositions();
    ASSERT_EQ (xs.size(), 480u);
    EXPECT_FLOAT_EQ (xs[0], 0.0f);
    EXPECT_FLOAT_EQ (xs[1], 1.0f);
    EXPECT_FLOAT_EQ (xs[479], 479.0f);

    // A graph of width 0 gives no usable positions, so the last good ones must stay.
    graph->setBounds (0, 0, 0, 100);
    EXPECT_FLOAT_EQ (display->getXPositions()[479], 479.0f);
}

TEST_F (WaveformTest, HistoryAdvancesSixtyEntriesASecondWhateverTheRefreshRate)
{
    makeDisplay();
    auto signal = addSignal<WaveformSignal> (R"(<waveformSignal name="w" waveformIdleValue="0.25"/>)");
    ASSERT_EQ (countOf (signal->getHistory(), 0.25f), 480);
    clock->onFrame (now); // the first frame only starts the clock
    signal->setValue (1.0f);

    // One second must add 60 entries at each rate: about two per frame at 30 Hz, fewer than one
    // per frame at 144 Hz. At 47 Hz the fractions have to carry over between frames, hence the
    // tolerance of one entry.
    for (double hertz : { 30.0, 60.0, 144.0, 47.0 })
    {
        const int before = countOf (signal->getHistory(), 1.0f);
        run (hertz, 1.0);
        EXPECT_NEAR (countOf (signal->getHistory(), 1.0f) - before, 60, 1) << hertz;
    }

    // The newest entry is last, the idle value scrolls out to the left.
    EXPECT_EQ (signal->getHistory()[479], 1.0f);
    EXPECT_EQ (signal->getHistory()[0], 0.25f);

    // A hidden signal keeps its history and draws nothing.
    signal->setVisible (false);
    signal->setValue (0.5f);
    run (60.0, 1.0);
    EXPECT_EQ (countOf (signal->getHistory(), 0.5f), 0);
    const auto picture = draw (*display);
    EXPECT_EQ (picture.getPixelAt (240, 25).getAlpha(), 0);
}

TEST_F (WaveformTest, AConstantValueDrawsAFlatLineAndSignalsPaintLastChildFirst)
{
    makeDisplay();
    auto filled = addSignal<WaveformSignal> (R"(<waveformSignal name="w" fillWaveForm="true"><colours graphColor="FF0000FF"/></waveformSignal>)");
    auto line = addSignal<WaveformSignal> (R"(<waveformSignal name="w"><colours graphColor="FFFF0000"/></waveformSignal>)");
    ASSERT_EQ (display->getSignals().size(), 2u);
    // The first child is at the back of the list, so it is painted last and lies on top.
    EXPECT_EQ (display->getSignals().back(), static_cast<velmo::layout::IWaveformSignal*> (filled.get()));
    EXPECT_EQ (filled->getFillMode(), velmo::layout::IWaveformSignal::fill);

    filled->setValue (0.5f);
    line->setValue (0.5f);
    clock->onFrame (now);
    // Eight seconds at 60 entries each replace the 480 entries, so the level spans the whole plot.
    // Value 0.5 lies at y 50.
    run (60.0, 8.0);
    const auto picture = draw (*display);
    EXPECT_GT (picture.getPixelAt (100, 75).getBlue(), 200); // filled below the level
    EXPECT_GT (picture.getPixelAt (300, 49).getRed(), 100);  // the line at the level, above the fill drawn over it
    EXPECT_LT (picture.getPixelAt (300, 20).getBlue() + picture.getPixelAt (300, 20).getRed(), 20);

    // A destroyed signal leaves the display's list.
    display->removeChildComponent (line.get());
    line.reset();
    EXPECT_EQ (display->getSignals().size(), 1u);
    run (60.0, 0.5);
    draw (*display);
}

TEST_F (WaveformTest, ActivityColoursAndSegments)
{
    makeDisplay();
    auto signal = addSignal<ActivityHighlightedSignal> (R"(<activityHighlightedSignal name="a"
        acsendingHighlightColors="FFFF0000, FF00FF00, FF0000FF"><colours mainWaveformColorFill="FF808080"/></activityHighlightedSignal>)");
    EXPECT_EQ (signal->activityColour (0.0f), juce::Colour (0xffff0000));
    EXPECT_EQ (signal->activityColour (0.9f), juce::Colour (0xff0000ff));
    // The absence of red shows that the second colour is reached at 0.4 or earlier. With stops at
    // 0, 0.5 and 1 this blend would still hold red.
    const auto blend = signal->activityColour (0.4f);
    EXPECT_GT (blend.getGreen(), 0);
    EXPECT_GT (blend.getBlue(), 0);
    EXPECT_EQ (blend.getRed(), 0);
    EXPECT_EQ (signal->activityColour (1.0f), juce::Colours::transparentBlack);

    // All activity 1: one transparent segment only.
    draw (*display);
    ASSERT_EQ (signal->getSegments().size(), 1u);
    EXPECT_EQ (signal->getSegments()[0].second, juce::Colours::transparentBlack);

    // A stretch of activity 0 at the newest end: it ends the transparent run and is tinted red.
    clock->onFrame (now);
    signal->setValue (0.5f);
    signal->setSecondValue (0.0f, 0.0f);
    // One second makes the newest 60 of 480 entries activity 0, while the older ones keep activity
    // 1. That is one change of colour, hence two segments.
    run (60.0, 1.0);
    draw (*display);
    ASSERT_EQ (signal->getSegments().size(), 2u);
    EXPECT_EQ (signal->getSegments()[0].second, juce::Colours::transparentBlack);
    EXPECT_EQ (signal->getSegments()[1].second, juce::Colour (0xffff0000));
}

TEST_F (WaveformTest, DualSignalPicksEachSidesStyle)
{
    makeDisplay();
    auto dual = addSignal<DualSignalWaveform> (R"(<dualSignalWaveform name="d" fillRearWaveForm="true" useGradientOnRearWaveform="true">
        <colours frontGraphColor="FFFF0000" rearGradientTopColor="FF00FF00" rearGradientBottomColor="FF0000FF"/></dualSignalWaveform>)");
    EXPECT_EQ (dual->getRearFillMode(), velmo::layout::IWaveformSignal::gradientFill);
    EXPECT_EQ (dual->getFrontFillMode(), velmo::layout::IWaveformSignal::line);
    dual->setValue (0.8f);
    dual->setSecondValue (0.3f, 0.3f);
    clock->onFrame (now);
    run (60.0, 8.0);
    // Value 0.3 lies at y 70 and 0.8 at y 20. The rear gradient runs from green to blue, so red at
    // y 70 can come only from the front line.
    const auto picture = draw (*display);
    EXPECT_GT (picture.getPixelAt (200, 70).getRed(), 100);  // front line at 0.3
    EXPECT_GT (picture.getPixelAt (200, 40).getAlpha(), 200); // rear filled below 0.8
}
