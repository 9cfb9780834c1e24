// The animation layer (one animation per name on the shared manager) and the
// attention nudge, on a hand-driven clock.
#include "framework/layout_animation/ManualClock.h"
#include "support/LogCapture.h"

#include "velmo_layout/AnimationLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace velmo::layout;
using malvor::test::ManualClock;

class AnimationLayerTest : public ::testing::Test
{
protected:
    ManualClock clock;
    AnimationManager manager { clock };

    std::shared_ptr<VariantAnimation<float>> makeFade (std::vector<float>& values, int& finished, double durationMs = 100.0)
    {
        return std::make_shared<VariantAnimation<float>> (
            "fade", juce::Range<float> (0.0f, 100.0f), durationMs, Animation::linear,
            [&values] (float v) { values.push_back (v); }, [&finished] { ++finished; });
    }

    void tick() { clock.advance (20.0); }
};

TEST_F (AnimationLayerTest, CommittingUnderATakenNameStopsTheFirstAndKeepsTheSecond)
{
    std::vector<float> firstValues, secondValues;
    int firstFinished = 0, secondFinished = 0;
    auto first = makeFade (firstValues, firstFinished); // held here too: its end is reported
    auto second = makeFade (secondValues, secondFinished);
    AnimationLayer layer (manager); // destroyed first: its end stops the animations, which report here

    layer.commitAnimation (first);
    tick();
    layer.commitAnimation (second);
    EXPECT_EQ (first->getState(), Animation::State::stopped);
    EXPECT_EQ (firstValues.back(), 0.0f); // didStop reports the start

    malvor::test::LogCapture log;
    tick(); // drops the first; its end must not take the second's entry
    EXPECT_TRUE (layer.hasAnimation ("fade"));
    EXPECT_EQ (log.count ("ANIMATION NOT IN MAP!"), 0);
    for (int i = 0; i < 4; ++i)
        tick();
    EXPECT_EQ (secondFinished, 1);
    EXPECT_EQ (firstFinished, 0);
    EXPECT_FALSE (layer.hasAnimation ("fade"));
}

TEST_F (AnimationLayerTest, FinishStopAndTheEntryUntilTheNextTick)
{
    std::vector<float> values;
    int finished = 0;
    AnimationLayer layer (manager);
    layer.commitAnimation (makeFade (values, finished));
    tick();

    layer.finishAnimation ("fade");
    layer.finishAnimation ("fade");
    EXPECT_EQ (finished, 1);
    EXPECT_EQ (values.back(), 100.0f);
    EXPECT_TRUE (layer.hasAnimation ("fade")); // until the manager drops it
    tick();
    EXPECT_FALSE (layer.hasAnimation ("fade"));

    layer.commitAnimation (makeFade (values, finished));
    layer.stopAnimation ("fade");
    EXPECT_EQ (values.back(), 0.0f);
    tick();
    EXPECT_FALSE (layer.hasAnimation ("fade"));
    EXPECT_EQ (finished, 1);

    layer.stopAnimation ("absent"); // nothing to do
    layer.finishAnimation ("absent");
    EXPECT_FALSE (layer.hasAnimation ("absent"));
}

TEST_F (AnimationLayerTest, RecommittingTheRunningAnimationRestartsItWithTwoEntries)
{
    std::vector<float> values;
    int finished = 0;
    AnimationLayer layer (manager);
    auto fade = makeFade (values, finished);
    layer.commitAnimation (fade);
    tick();
    tick();
    layer.commitAnimation (fade); // stopped, then started again from 0
    EXPECT_TRUE (fade->isRunning());
    tick();
    EXPECT_EQ (values.back(), 40.0f); // both entries advance it: 2 x 20 ms
}

TEST_F (AnimationLayerTest, StopAllStopsEveryAnimation)
{
    AnimationLayer layer (manager);
    auto a = std::make_shared<Animation> ("a", 100.0, Animation::linear, nullptr);
    auto b = std::make_shared<Animation> ("b", 100.0, Animation::linear, nullptr);
    layer.commitAnimation (a);
    layer.commitAnimation (b);
    layer.stopAllAnimations();
    EXPECT_EQ (a->getState(), Animation::State::stopped);
    EXPECT_EQ (b->getState(), Animation::State::stopped);
    tick();
    EXPECT_FALSE (layer.hasAnimation ("a"));
    EXPECT_FALSE (layer.hasAnimation ("b"));
    EXPECT_EQ (clock.numTicking(), 0);
}

// The end callbacks of a destroyed layer's animations must not reach the layer, even
// when other code still holds those animations (the manager then reports their end).
TEST_F (AnimationLayerTest, ADestroyedLayerIsNeverCalledBack)
{
    std::vector<float> values;
    int finished = 0;
    auto heldElsewhere = makeFade (values, finished);
    auto layer = std::make_unique<AnimationLayer> (manager);
    layer->commitAnimation (heldElsewhere);
    tick();
    layer.reset();
    EXPECT_EQ (heldElsewhere->getState(), Animation::State::stopped);

    malvor::test::LogCapture log;
    tick();
    tick();
    EXPECT_EQ (log.count ("ANIMATION NOT IN MAP!"), 0);
    EXPECT_EQ (clock.numTicking(), 0);

    // The manager goes on serving new layers.
    AnimationLayer next (manager);
    next.commitAnimation (makeFade (values, finished, 20.0));
    tick();
    EXPECT_EQ (finished, 1);
    EXPECT_FALSE (next.hasAnimation ("fade"));
}

TEST_F (AnimationLayerTest, AnEndWithoutEntryIsLogged)
{
    // The same animation committed twice has two manager entries; the second end
    // finds its entry gone.
    AnimationLayer layer (manager);
    auto a = std::make_shared<Animation> ("a", 20.0, Animation::linear, nullptr);
    layer.commitAnimation (a);
    layer.commitAnimation (a);
    malvor::test::LogCapture log;
    tick();
    EXPECT_EQ (log.count ("ANIMATION NOT IN MAP!"), 1);
    EXPECT_FALSE (layer.hasAnimation ("a"));
}

TEST_F (AnimationLayerTest, AttentionAnimationPulsesWithinItsRangeForHalfASecond)
{
    std::vector<float> values;
    int finished = 0;
    AnimationLayer layer (manager);
    layer.commitAnimation (std::make_shared<WidgetAttentionAnimation> (
        "attention", [&values] (float v) { values.push_back (v); }, [&finished] { ++finished; }));

    for (int i = 0; i < 24; ++i)
        tick();
    EXPECT_EQ (finished, 0);
    tick(); // 500 ms
    EXPECT_EQ (finished, 1);

    ASSERT_GE (values.size(), 3u);
    EXPECT_EQ (values.front(), 0.0f); // start
    EXPECT_EQ (values.back(), 0.03f); // end, from didFinish
    int zeros = 0;
    for (float v : values)
    {
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 0.03f);
        zeros += v == 0.0f ? 1 : 0;
    }
    EXPECT_GT (zeros, 3); // the negative half-waves are flattened to 0
    // At 20 ms: 0.03 * e^(-0.16) * sin(0.48 pi + pi / 8).
    EXPECT_NEAR (values[1], 0.03 * std::exp (-0.16) * std::sin (0.48 * juce::MathConstants<double>::pi + juce::MathConstants<double>::pi / 8.0), 1e-6);
    EXPECT_FALSE (layer.hasAnimation ("attention"));
}
} // namespace
