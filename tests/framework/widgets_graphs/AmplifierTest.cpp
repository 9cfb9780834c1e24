/*
 * Checks the curves an amplifier view computes for a value and the morph it plays when the value
 * moves from the falling kind to the rising kind or back. The fixture builds one styled view of
 * 100 by 52 for each test. The tests call timerCallback themselves, so a morph advances by exact
 * steps without a message loop.
 */
#include "GraphsFixture.h"
#include "velmo_layout/AmplifierVisualisation.h"

using namespace malvor::test;
using velmo::layout::AmplifierVisualisation;

struct AmplifierTest : GraphsFixture
{
    std::shared_ptr<AmplifierVisualisation> amp;

    void SetUp() override
    {
        GraphsFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        amp = make<AmplifierVisualisation> (R"(<amplifierVisualisation name="a"/>)");
        applyStyle (*amp, R"(<amplifierVisualisation name="a" lineThickness="2"><colours mainLineColour="FFFFFFFF"/></amplifierVisualisation>)");
        amp->setBounds (0, 0, 100, 52);
    }
};

TEST_F (AmplifierTest, CurvesOfBothKinds)
{
    const float B = 50.0f;
    amp->setValue (0.0f); // k = 0: the falling curve on the baseline from the first column
    EXPECT_FALSE (amp->isTimerRunning());
    ASSERT_EQ (amp->getFallingCurve().size(), 99u);
    EXPECT_FLOAT_EQ (amp->getFallingCurve().front(), B);

    amp->setValue (1.0f); // k = e^-2: ends near 0.135 B
    EXPECT_TRUE (amp->isTimerRunning());
    ASSERT_EQ (amp->getRisingCurve().size(), 99u);
    EXPECT_NEAR (amp->getRisingCurve().back(), B * std::exp (-2.0f * 0.99f), 0.01f);
    EXPECT_NEAR (amp->getRisingCurve().back(), 0.135f * B, 0.2f);

    amp->setValue (0.5f); // k = 0: the rising curve at the top from the first column
    EXPECT_FLOAT_EQ (amp->getRisingCurve().front(), 0.0f);
}

TEST_F (AmplifierTest, AChangeOfKindMorphsInTwentyTicks)
{
    amp->setValue (0.2f);
    draw (*amp);
    amp->setValue (0.8f);
    ASSERT_TRUE (amp->isTimerRunning());
    int ticks = 0;
    // Each tick adds 0.05, so progress reaches 1 after 20; the limit of 100 ends the loop if the
    // timer never stops.
    while (amp->isTimerRunning() && ticks < 100)
    {
        amp->timerCallback();
        ++ticks;
        if (ticks == 10)
        {
            const auto mid = amp->getMorphPath().getBounds();
            EXPECT_FALSE (mid.isEmpty());
        }
    }
    EXPECT_EQ (ticks, 20);
    EXPECT_FLOAT_EQ (amp->getMorphProgress(), 1.0f);

    // Back again: restarts at progress 0.
    amp->setValue (0.3f);
    EXPECT_EQ (amp->getMorphProgress(), 0.0f);
    EXPECT_TRUE (amp->isTimerRunning());
    amp->timerCallback();
    EXPECT_FLOAT_EQ (amp->getMorphProgress(), 0.05f);
}

TEST_F (AmplifierTest, AFirstRisingValueShowsAtOnce)
{
    amp->setValue (0.7f);
    EXPECT_TRUE (amp->isTimerRunning());
    // The rising value starts the timer, but a morph needs both curves.
    amp->timerCallback(); // no falling curve yet: the morph stops
    EXPECT_FALSE (amp->isTimerRunning());
    const auto picture = draw (*amp);
    int lit = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        lit += picture.getPixelAt (98, y).getAlpha() > 100 ? 1 : 0;
    EXPECT_GT (lit, 0);
}
