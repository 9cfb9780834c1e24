/*
 * Advances animations by time steps and moves them through their states. advance only updates the
 * progress and reports the end; its caller then has to call finish, as ParallelAnimationGroup does
 * for its children. Each transition runs a will hook, changes the state and runs a did hook, which
 * is how a group passes the transition on to its children.
 */
#include "velmo_layout/Animation.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Easing.h"

#include <algorithm>

namespace velmo::layout
{
namespace
{
Animation::EasingFunction lookUpEasing (Animation::EaseType easeType)
{
    const auto& table = getEasingTable();
    if (const auto found = table.find (easeType); found != table.end())
        return found->second;
    // An empty function makes getEasedProgress return the linear progress.
    return {};
}
} // namespace

Animation::Animation (const juce::Identifier& animationId, double duration, EaseType easeType, std::function<void()> finished)
    : Animation (animationId, duration, lookUpEasing (easeType), std::move (finished))
{
}

Animation::Animation (const juce::Identifier& animationId, double duration, EasingFunction easingFunction, std::function<void()> finished)
    : onFinished (std::move (finished)),
      id (animationId),
      durationMs (std::max (duration, 1.0)),
      easing (std::move (easingFunction))
{
}

double Animation::getEasedProgress() const
{
    return easing ? easing (progress) : progress;
}

bool Animation::advance (double deltaMs)
{
    elapsedMs += deltaMs;
    // With a duration of 200 ms, two steps of 150 ms give 0.75 and then exactly 1.0, reported as
    // 0.75 and 0.25. The clamp makes the comparisons with 1.0 below reliable.
    double p = std::clamp (elapsedMs / durationMs, 0.0, 1.0);

    if (! repeat.load())
    {
        const double old = progress;
        progress = p;
        if (onProgress)
            onProgress (p - old);
        return p == 1.0;
    }

    if (! reverse.load())
    {
        const double old = progress;
        progress = p;
        if (onProgress)
            onProgress (p - old);
        if (p == 1.0)
        {
            // Done after the callback, so that it still sees the full progress. Time beyond the
            // end is dropped, not carried into the next round.
            elapsedMs = 0.0;
            progress = 0.0;
        }
        return false;
    }

    const bool wasBackwards = backwards.load();
    if (wasBackwards)
        p = 1.0 - p;
    const double old = progress;
    progress = p;
    // The step is reported as a positive amount in both directions: going back from 1.0 to 0.75
    // gives 0.25.
    if (onProgress)
        onProgress (wasBackwards ? old - p : p - old);
    if ((! wasBackwards && p == 1.0) || (wasBackwards && p == 0.0))
    {
        const bool nowBackwards = ! wasBackwards;
        backwards.store (nowBackwards);
        elapsedMs = 0.0;
        progress = nowBackwards ? 1.0 : 0.0;
    }
    return false;
}

void Animation::start()
{
    if (state.load() == State::running)
        return;
    // Zeroed before willStart, whose callbacks may read the progress. A paused animation also
    // begins again from zero here; resume is the way to continue.
    elapsedMs = 0.0;
    progress = 0.0;
    backwards.store (false);
    willStart();
    state.exchange (State::running);
    didStart();
}

void Animation::reset()
{
    if (state.load() == State::reset)
        return;
    willReset();
    state.exchange (State::reset);
    didReset();
}

void Animation::pause()
{
    if (state.load() == State::paused)
        return;
    willPause();
    state.exchange (State::paused);
    didPause();
}

void Animation::resume()
{
    if (state.load() != State::paused)
        return;
    willResume();
    state.exchange (State::running);
    didResume();
}

void Animation::finish()
{
    if (state.load() == State::finished)
        return;
    willFinish();
    // The state changes before the callbacks, so a nested finish returns at once. didFinish comes
    // before onFinished, so a final value is delivered before the end is announced.
    state.exchange (State::finished);
    didFinish();
    if (onFinished)
        onFinished();
}

void Animation::stop()
{
    if (state.load() == State::stopped)
        return;
    willStop();
    state.exchange (State::stopped);
    didStop();
}

bool AnimationGroup::addAnimation (std::shared_ptr<Animation> animation)
{
    if (animation == nullptr)
    {
        VELMO_LOG_ERROR ("Invalid animation.");
        return false;
    }
    // A child listed twice would be advanced twice in each step.
    if (std::find (children.begin(), children.end(), animation) != children.end())
    {
        VELMO_LOG_ERROR ("Animation already in list.");
        return false;
    }
    children.push_back (std::move (animation));
    return true;
}

// The zero duration has no effect on the length of the group, since its advance asks the children
// instead.
ParallelAnimationGroup::ParallelAnimationGroup (const juce::Identifier& groupId)
    : AnimationGroup (groupId, 0.0, Animation::linear, {})
{
}

bool ParallelAnimationGroup::advance (double deltaMs)
{
    forEachChild ([deltaMs] (Animation& child) {
        // The child's own callbacks may already have finished it during advance, hence the second
        // check.
        if (child.isRunning() && child.advance (deltaMs) && ! child.isFinished())
            child.finish();
    });
    // An empty group ends on its first step, while a paused child keeps the group going.
    return std::all_of (children.begin(), children.end(), [] (const auto& child) {
        const auto s = child->getState();
        return s == State::finished || s == State::stopped;
    });
}

void ParallelAnimationGroup::didReset() { forEachChild ([] (Animation& child) { child.reset(); }); }
void ParallelAnimationGroup::didStart() { forEachChild ([] (Animation& child) { child.start(); }); }
void ParallelAnimationGroup::didPause() { forEachChild ([] (Animation& child) { child.pause(); }); }
// Children that are not paused ignore this call.
void ParallelAnimationGroup::didResume() { forEachChild ([] (Animation& child) { child.resume(); }); }
void ParallelAnimationGroup::didFinish() { forEachChild ([] (Animation& child) { child.finish(); }); }
void ParallelAnimationGroup::didStop() { forEachChild ([] (Animation& child) { child.stop(); }); }
} // namespace velmo::layout
