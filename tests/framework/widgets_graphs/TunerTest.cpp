/*
 * Drives two tuner widgets and checks where their indicator sits and how it is coloured. The
 * smoothed tuner reads its time from a clock that the fixture supplies, and tick moves that clock
 * and calls the timer callback directly, so the glide does not depend on real time. The tuner
 * without smoothing and the live tuner are checked right after a value is set. Mind the argument
 * order: Tuner takes the in-tune flag first, LiveTuner the position first.
 */
#include "GraphsFixture.h"

using namespace malvor::test;
using velmo::layout::LiveTuner;
using velmo::layout::Tuner;

struct TunerTest : GraphsFixture
{
    double now = 1000.0;

    std::shared_ptr<Tuner> makeTuner (bool smoothing)
    {
        auto tuner = std::make_shared<Tuner> (args);
        // The clock reads the fixture's now through this, so the tuner must not outlive the
        // fixture.
        tuner->clock = [this] { return now; };
        tuner->setupFromNode (juce::ValueTree::fromXml (smoothing ? R"(<tuner name="t" useSmoothing="true"/>)" : R"(<tuner name="t"/>)"),
                              actions, "/", juce::ValueTree ("actions"), nullptr);
        window.addAndMakeVisible (*tuner);
        return tuner;
    }

    void tick (Tuner& tuner)
    {
        now += 1000.0 / 60.0;
        // The cast to a reference throws std::bad_cast for a tuner made without smoothing.
        dynamic_cast<Tuner::SmoothedTuner&> (*tuner.getImplementation()).timerCallback();
    }
};

TEST_F (TunerTest, SmoothingGlidesAtSixtyHertzAndJumpsAcrossTheScale)
{
    auto tuner = makeTuner (true);
    auto& smoothing = dynamic_cast<Tuner::SmoothedTuner&> (*tuner->getImplementation());
    tuner->setTuning (true, 0.45f);
    tuner->setActive (true);
    for (int i = 0; i < 10; ++i)
        tick (*tuner);
    ASSERT_FLOAT_EQ (tuner->getDisplayedPosition(), 0.45f);

    tuner->setTuning (true, 0.55f);
    // Each tick leaves about 0.19 of the gap: 0.1 becomes 0.019, then 0.0036, then 0.00067. The
    // fourth tick must land exactly on the target.
    for (float left : { 0.019f, 0.0036f, 0.00067f })
    {
        tick (*tuner);
        EXPECT_NEAR (0.55f - tuner->getDisplayedPosition(), left, left * 0.05f);
    }
    tick (*tuner);
    EXPECT_EQ (tuner->getDisplayedPosition(), 0.55f);

    tuner->setTuning (true, 0.1f);
    EXPECT_NE (tuner->getDisplayedPosition(), 0.1f);
    for (int i = 0; i < 10; ++i)
        tick (*tuner);
    // The way from 0.55 to 0.1 takes ticks, but the one from 0.1 to 0.9 must show at once, before
    // another tick.
    tuner->setTuning (false, 0.9f);
    EXPECT_EQ (tuner->getDisplayedPosition(), 0.9f);
    EXPECT_FALSE (tuner->isInTune());

    // The smoothing runs exactly while the tuner is active.
    EXPECT_TRUE (smoothing.isTimerRunning());
    tuner->setActive (false);
    EXPECT_FALSE (smoothing.isTimerRunning());
    tuner->setActive (true);
    EXPECT_TRUE (smoothing.isTimerRunning());
}

TEST_F (TunerTest, WithoutSmoothingTheIndicatorSitsAtTheLastValue)
{
    auto tuner = makeTuner (false);
    ASSERT_EQ (dynamic_cast<Tuner::SmoothedTuner*> (tuner->getImplementation()), nullptr);
    tuner->setTuning (true, 0.2f);
    EXPECT_EQ (tuner->getDisplayedPosition(), 0.2f);

    applyStyle (*tuner, R"(<tuner name="t" indicatorCircleRadius="5"><colours fullInTuneColour="FF00FF00" fullOutOfTuneColour="FFFF0000"/></tuner>)");
    tuner->setBounds (0, 0, 200, 20);
    EXPECT_FALSE (lit (draw (*tuner), 40, 10)); // inactive: no indicator
    tuner->setActive (true);
    tuner->setTuning (false, 0.2f);
    const auto picture = draw (*tuner);
    // Position 0.2 of 200 pixels is x 40.
    EXPECT_TRUE (lit (picture, 40, 10));
    EXPECT_GT (picture.getPixelAt (40, 10).getRed(), 200);
}

TEST_F (TunerTest, LiveTunerTicksAndIndicator)
{
    auto tuner = make<LiveTuner> (R"(<liveTuner name="l"/>)");
    applyStyle (*tuner, R"(<liveTuner name="l" indicatorRadius="4" ticksWidth="1" ticksHeight="2">
        <colours backgroundMeterColour="FFFF0000" fullInTuneColour="FF00FF00"/></liveTuner>)");
    tuner->setBounds (0, 0, 108, 20);
    const auto ticks = redColumns (draw (*tuner), 10);
    // The radius of 4 at both ends leaves 100 pixels of travel from 4 to 104. The ticks sit at 0,
    // 0.25, 0.75 and 1 of it, with none at the middle.
    EXPECT_EQ (ticks, (std::vector<int> { 4, 29, 79, 104 }));

    EXPECT_FALSE (lit (draw (*tuner), 27, 10));
    tuner->setActive (true);
    tuner->setTuning (0.25f, true);
    // The indicator is centred on 29 and reaches from 25 to 33, so column 27 is lit by it and not
    // by the tick at 29.
    EXPECT_TRUE (lit (draw (*tuner), 27, 10));
}
