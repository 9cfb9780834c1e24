// Animations, groups, the builder and the manager's timeline, all on a hand-driven clock.
#include "framework/layout_animation/ManualClock.h"
#include "support/LogCapture.h"

#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace velmo::layout;
using malvor::test::ManualClock;

using FloatAnimation = VariantAnimation<float>;

/** A float animation of 0..100 whose values, ends and finish calls are recorded. */
struct Recorded
{
    // Every reported value in order, including the start reported on starting and the end reported
    // on finishing, so a full run holds more entries than ticks.
    std::vector<float> values;
    int finishedCalls = 0;
    std::shared_ptr<FloatAnimation> animation;

    // The callbacks capture this, so a Recorded must stay at its address while its animation can
    // still report. Code that keeps several in a growing vector has to hold them by pointer.
    Recorded (const char* name, double durationMs, Animation::EaseType ease = Animation::linear, float start = 0.0f, float end = 100.0f)
        : animation (std::make_shared<FloatAnimation> (juce::Identifier (name), juce::Range<float> (start, end), durationMs, ease,
                                                       [this] (float v) { values.push_back (v); },
                                                       [this] { ++finishedCalls; }))
    {
    }
};

// Runs animations on a manager whose time moves when a test advances the clock. An animation
// reports its values and its finish through its own callbacks, while the manager separately
// reports the id of an entry it drops, which recordEnd collects in ended. The two are checked
// apart because a stopped animation ends without finishing. The clock's count of ticking timers
// shows whether the manager is idle.
class AnimationManagerTest : public ::testing::Test
{
protected:
    ManualClock clock;
    // Holds on to the clock, so it is declared after it and destroyed before it.
    AnimationManager manager { clock };
    juce::StringArray ended;

    AnimationManager::EndCallback recordEnd()
    {
        return [this] (const juce::Identifier& id) { ended.add (id.toString()); };
    }

    void tick() { clock.advance (20.0); } // one 50 Hz period
};

TEST_F (AnimationManagerTest, TimelineOfALinearAndAnEasedAnimation)
{
    Recorded linear ("fade", 100.0);
    Recorded eased ("slide", 40.0, Animation::easeInOutExpo);
    manager.addAnimation (linear.animation, recordEnd());
    manager.addAnimation (eased.animation, recordEnd());
    EXPECT_TRUE (linear.animation->isRunning());
    // Two animations share the manager's one timer.
    EXPECT_EQ (clock.numTicking(), 1);

    for (int i = 0; i < 5; ++i)
        tick();

    // willStart reports the start, each tick a value, the last tick the value at
    // progress 1 and then didFinish exactly the end.
    EXPECT_EQ (linear.values, (std::vector<float> { 0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f, 100.0f }));
    // At 20 of 40 ms the symmetric curve is at its midpoint, hence 50. The second tick gives 100,
    // and finishing reports 100 once more.
    EXPECT_EQ (eased.values, (std::vector<float> { 0.0f, 50.0f, 100.0f, 100.0f }));
    EXPECT_EQ (linear.finishedCalls, 1);
    EXPECT_EQ (eased.finishedCalls, 1);
    EXPECT_TRUE (linear.animation->isFinished());
    EXPECT_EQ (ended.joinIntoString (","), "slide,fade"); // each at the tick that dropped it
    EXPECT_EQ (clock.numTicking(), 0);                   // no ticks while nothing is registered
}

TEST_F (AnimationManagerTest, ADurationOfZeroOrLessLastsOneMillisecond)
{
    for (double duration : { 0.0, -5.0 })
    {
        SCOPED_TRACE (duration);
        Recorded r ("blink", duration);
        manager.addAnimation (r.animation);

        // Moves the time by hand and calls the timer directly, since a normal 20 ms tick would
        // jump past the whole animation. Half of the 1 ms duration gives 50.
        clock.now += 0.5;
        manager.timerCallback();
        EXPECT_EQ (r.values.back(), 50.0f);
        EXPECT_EQ (r.finishedCalls, 0);

        clock.now += 0.5;
        manager.timerCallback();
        EXPECT_EQ (r.values, (std::vector<float> { 0.0f, 50.0f, 100.0f, 100.0f }));
        EXPECT_EQ (r.finishedCalls, 1);
        EXPECT_EQ (clock.numTicking(), 0);
    }
}

TEST_F (AnimationManagerTest, StoppingReportsTheStartAndCallsNoFinish)
{
    Recorded r ("fade", 100.0);
    manager.addAnimation (r.animation, recordEnd());
    tick();
    r.animation->stop();
    EXPECT_EQ (r.values.back(), 0.0f);
    // The stopped animation is dropped at this tick: the end callback runs, but no further value
    // is reported and onFinished stays uncalled.
    tick();
    EXPECT_EQ (r.finishedCalls, 0);
    EXPECT_EQ (r.values, (std::vector<float> { 0.0f, 20.0f, 0.0f }));
    EXPECT_EQ (ended.joinIntoString (","), "fade");
}

TEST_F (AnimationManagerTest, NoEndCallbackForAnAnimationOnlyTheManagerHolds)
{
    int finished = 0;
    // The test keeps no pointer of its own, so nobody else holds the animation when it is dropped.
    // It still finishes, but its end is not reported to the callback.
    manager.addAnimation (std::make_shared<Animation> ("alone", 20.0, Animation::linear, [&finished] { ++finished; }), recordEnd());
    tick();
    EXPECT_EQ (finished, 1);
    EXPECT_TRUE (ended.isEmpty());
}

TEST_F (AnimationManagerTest, RepeatingAnimationsNeverEndByThemselves)
{
    auto wrapping = std::make_shared<Animation> ("wrap", 40.0, Animation::linear, nullptr);
    wrapping->setRepeat (true);
    auto pingPong = std::make_shared<Animation> ("pingPong", 40.0, Animation::linear, nullptr);
    pingPong->setRepeat (true);
    pingPong->setReverse (true);
    std::vector<double> travelled;
    pingPong->onProgress = [&travelled] (double delta) { travelled.push_back (delta); };

    manager.addAnimation (wrapping);
    manager.addAnimation (pingPong);
    std::vector<double> wrapProgress, pingProgress;
    for (int i = 0; i < 6; ++i)
    {
        tick();
        wrapProgress.push_back (wrapping->getProgress());
        pingProgress.push_back (pingPong->getProgress());
    }

    // Each tick is 20 of 40 ms, or 0.5. The wrapping animation goes back to 0 on reaching 1, so
    // 1.0 is not seen, while the reversing one shows 1.0 and then runs back down.
    EXPECT_EQ (wrapProgress, (std::vector<double> { 0.5, 0.0, 0.5, 0.0, 0.5, 0.0 }));
    EXPECT_EQ (pingProgress, (std::vector<double> { 0.5, 1.0, 0.5, 0.0, 0.5, 1.0 }));
    for (double delta : travelled)
        EXPECT_DOUBLE_EQ (delta, 0.5); // the distance travelled, never negative
    EXPECT_TRUE (wrapping->isRunning());
    EXPECT_TRUE (pingPong->isRunning());
    EXPECT_EQ (clock.numTicking(), 1);
}

TEST_F (AnimationManagerTest, APausedAnimationStaysAndResumesFromThePreviousTick)
{
    Recorded r ("fade", 100.0);
    manager.addAnimation (r.animation, recordEnd());
    tick();
    r.animation->pause(); // didPause reports the current value
    for (int i = 0; i < 5; ++i)
        tick();
    // The third value comes from the pause itself; the five ticks after it add none.
    EXPECT_EQ (r.values, (std::vector<float> { 0.0f, 20.0f, 20.0f }));
    EXPECT_EQ (clock.numTicking(), 1); // still registered, the tick goes on

    r.animation->resume();
    // The 100 ms spent paused must not count, or the animation would jump to its end here.
    tick();
    EXPECT_EQ (r.values.back(), 40.0f); // only the 20 ms since the previous tick
    EXPECT_TRUE (ended.isEmpty());
}

TEST_F (AnimationManagerTest, AddingTwiceAdvancesTwiceAndARunningAnimationKeepsItsTime)
{
    Recorded r ("fade", 100.0);
    manager.addAnimation (r.animation);
    tick();
    // Adds a second entry for the same animation. From now on each tick advances it once per
    // entry, so the next one reports both 40 and 60.
    manager.addAnimation (r.animation); // running: not restarted
    tick();
    EXPECT_EQ (r.values, (std::vector<float> { 0.0f, 20.0f, 40.0f, 60.0f }));
}

// A tick works on the list as it was when it began.
TEST_F (AnimationManagerTest, AnimationsAddedByCallbacksStartAtTheNextTick)
{
    // Held by pointer because the vector grows while the animations' callbacks point into the
    // Recorded objects.
    std::vector<std::shared_ptr<Recorded>> added;
    auto first = std::make_shared<Animation> ("first", 20.0, Animation::linear, [&] {
        for (int i = 0; i < 64; ++i) // enough to make the list grow its storage
        {
            added.push_back (std::make_shared<Recorded> ("later", 100.0));
            manager.addAnimation (added.back()->animation);
        }
    });
    Recorded after ("after", 100.0);
    manager.addAnimation (first);
    // Stands behind first in the list, so it is reached after the additions made by first's finish
    // callback. It would suffer if the tick kept iterating over storage that had moved.
    manager.addAnimation (after.animation);

    tick();
    EXPECT_EQ (after.values.back(), 20.0f); // the rest of the tick went on
    for (const auto& r : added)
        EXPECT_EQ (r->values, (std::vector<float> { 0.0f })); // started, not advanced
    tick();
    for (const auto& r : added)
        EXPECT_EQ (r->values.back(), 20.0f);
}

TEST_F (AnimationManagerTest, ClearingFromACallbackLeavesTheRestOfTheTickUntouched)
{
    // The callback empties the list that the tick is working through. Neither the entry behind it
    // nor the clearing animation's own end callback may be handled after that.
    auto clearing = std::make_shared<Animation> ("clearing", 20.0, Animation::linear, [this] { manager.removeAllAnimations(); });
    Recorded later ("later", 20.0);
    manager.addAnimation (clearing, recordEnd());
    manager.addAnimation (later.animation, recordEnd());

    tick();
    EXPECT_EQ (later.values, (std::vector<float> { 0.0f })); // not advanced, no callback
    EXPECT_EQ (later.finishedCalls, 0);
    EXPECT_TRUE (ended.isEmpty());
    EXPECT_EQ (clock.numTicking(), 0);

    // The animation was not stopped by the clearing and is still running at 0, so one 20 ms tick
    // completes it.
    manager.addAnimation (later.animation, recordEnd()); // the manager works on
    tick();
    EXPECT_EQ (later.finishedCalls, 1);
    EXPECT_EQ (ended.joinIntoString (","), "later");
}

TEST_F (AnimationManagerTest, RemovingAllOrDestroyingCallsNothing)
{
    Recorded r ("fade", 100.0);
    {
        AnimationManager other (clock);
        other.addAnimation (r.animation, recordEnd());
        // The same animation is now registered with two managers. It was already running, so this
        // does not report the start again and values keeps a single 0.
        manager.addAnimation (r.animation, recordEnd());
        manager.removeAllAnimations();
        EXPECT_EQ (clock.numTicking(), 1); // the other one's
    }
    EXPECT_EQ (clock.numTicking(), 0);
    tick();
    EXPECT_EQ (r.values, (std::vector<float> { 0.0f }));
    EXPECT_TRUE (r.animation->isRunning()); // states are left alone
    EXPECT_TRUE (ended.isEmpty());
}

TEST_F (AnimationManagerTest, AnEmptyAnimationIsLoggedAndIgnored)
{
    malvor::test::LogCapture log;
    manager.addAnimation (nullptr, recordEnd());
    EXPECT_EQ (log.count ("Invalid animation."), 1);
    EXPECT_EQ (clock.numTicking(), 0);
}

TEST_F (AnimationManagerTest, ParallelGroupRunsItsChildrenAsOne)
{
    auto group = std::make_shared<ParallelAnimationGroup> ("group");
    Recorded shortOne ("short", 40.0), longOne ("long", 100.0);
    int groupFinished = 0;
    group->onFinished = [&groupFinished] { ++groupFinished; };
    // The children are added to the group alone. The group passes time on to them, so they must
    // not be registered with the manager as well, or they would advance twice per tick.
    EXPECT_TRUE (group->addAnimation (shortOne.animation));
    EXPECT_TRUE (group->addAnimation (longOne.animation));
    {
        malvor::test::LogCapture log;
        EXPECT_FALSE (group->addAnimation (shortOne.animation));
        EXPECT_EQ (log.count ("Animation already in list."), 1);
    }

    manager.addAnimation (group, recordEnd());
    EXPECT_TRUE (shortOne.animation->isRunning()); // the group's start starts its children
    for (int i = 0; i < 2; ++i)
        tick();
    // After 40 ms the short child has finished by itself, but the group waits for its longest
    // child.
    EXPECT_EQ (shortOne.finishedCalls, 1);
    EXPECT_EQ (groupFinished, 0);
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ (longOne.values.back(), 100.0f);
    EXPECT_EQ (longOne.finishedCalls, 1);
    EXPECT_EQ (groupFinished, 1);
    // The manager knows just the group, so the children's ends are not reported here.
    EXPECT_EQ (ended.joinIntoString (","), "group");
}

TEST_F (AnimationManagerTest, PausingAndResumingAGroupPausesAndResumesItsChildren)
{
    auto group = std::make_shared<ParallelAnimationGroup> ("group");
    Recorded child ("child", 100.0);
    group->addAnimation (child.animation);
    manager.addAnimation (group);
    tick();

    group->pause();
    EXPECT_TRUE (child.animation->isPaused());
    // Time passes while paused, and the child must stay at 20.
    tick();
    EXPECT_EQ (child.values.back(), 20.0f);

    group->resume();
    EXPECT_TRUE (child.animation->isRunning());
    tick();
    EXPECT_EQ (child.values.back(), 40.0f);

    // A child paused on its own holds the group open.
    child.animation->pause();
    // 200 ms, twice the child's duration, so the group would have ended if the pause did not hold
    // it.
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_TRUE (group->isRunning());
    EXPECT_EQ (clock.numTicking(), 1);
}

TEST (VariantAnimationBuilder, BuildsOnlyFromCompleteFields)
{
    // A complete set of fields, from which each case changes as little as it needs to show one
    // rule.
    const auto base = [] {
        VariantAnimationBuilder<float> b;
        b.name = "move";
        b.start = 0.0f;
        b.end = 10.0f;
        b.durationMs = 100.0;
        b.easeType = Animation::easeOutCubic;
        b.hasEaseType = true;
        return b;
    };
    struct Case
    {
        const char* what;
        std::function<void (VariantAnimationBuilder<float>&)> change;
        bool builds;
    };
    // A build needs a name, a start that differs from the end, a duration of at least 0 and some
    // curve. The curve may be an ease type, which counts only with its flag set, or a custom
    // function in its place.
    const Case cases[] = {
        { "complete", [] (auto&) {}, true },
        { "duration 0", [] (auto& b) { b.durationMs = 0.0; }, true },
        { "no name", [] (auto& b) { b.name = juce::Identifier(); }, false },
        { "start equals end", [] (auto& b) { b.end = b.start; }, false },
        { "negative duration", [] (auto& b) { b.durationMs = -1.0; }, false },
        { "no curve", [] (auto& b) { b.hasEaseType = false; }, false },
        { "custom curve only", [] (auto& b) { b.hasEaseType = false; b.customEasing = [] (double t) { return t; }; }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = base();
        c.change (b);
        EXPECT_EQ (b.build() != nullptr, c.builds);
    }
}

TEST (VariantAnimationBuilder, ACustomCurveWinsAndTheCallbacksAreCopied)
{
    ManualClock clock;
    AnimationManager manager (clock);
    std::vector<float> values;
    int finished = 0;

    VariantAnimationBuilder<float> b;
    b.name = "move";
    b.start = 0.0f;
    b.end = 10.0f;
    b.durationMs = 40.0;
    b.easeType = Animation::easeInOutExpo;
    b.hasEaseType = true;
    b.customEasing = [] (double) { return 2.0; }; // overshoots: clamped to the end
    b.onValue = [&values] (float v) { values.push_back (v); };
    b.onFinished = [&finished] { ++finished; };

    // The animation takes its own copies of the callbacks from the builder, and the manager is its
    // sole holder here.
    manager.addAnimation (b.build());
    clock.advance (40.0);
    // The start, one value for each of the two 20 ms ticks, and the end on finishing. A curve
    // result of 2.0 would give 20 on a range of 0 to 10, so the 10s show the clamping. They also
    // show that the ease type was ignored, as it would give 5 at the first tick.
    EXPECT_EQ (values, (std::vector<float> { 0.0f, 10.0f, 10.0f, 10.0f }));
    EXPECT_EQ (finished, 1);
}
} // namespace
