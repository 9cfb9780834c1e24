/*
 * Steps all registered animations from one ticker and drops those that have ended. Adding an
 * animation starts it and wakes an idle ticker; each tick walks a snapshot of the list, and the
 * ticker stops once the list is empty. The registered flag links list and snapshot: an entry
 * removed in the middle of a tick is still in the snapshot, but is skipped.
 */
#include "velmo_layout/AnimationManager.h"

#include "velmo_core/logmessage/Logger.h"

#include <algorithm>

namespace velmo::layout
{
namespace
{
constexpr int tickIntervalMs = 20; // 50 Hz
} // namespace

AnimationManager::AnimationManager (LayoutClock& layoutClock)
    : clock (layoutClock),
      ticker (clock.createTickDriver ([this] { timerCallback(); }))
{
}

AnimationManager::~AnimationManager()
{
    ticker->stopTicking();
    const juce::ScopedLock sl (lock);
    for (auto& entry : entries)
        entry->registered = false;
    while (! entries.empty())
        entries.pop_back();
}

void AnimationManager::addAnimation (std::shared_ptr<Animation> animation, EndCallback onEnd)
{
    if (animation == nullptr)
    {
        VELMO_LOG_ERROR ("Invalid animation.");
        return;
    }

    const juce::ScopedLock sl (lock);
    auto* added = animation.get();
    entries.push_back (std::make_shared<Entry> (Entry { std::move (animation), std::move (onEnd) }));
    if (! added->isRunning())
        added->start();

    if (! ticker->isTicking() && ! entries.empty())
    {
        // A fresh time base keeps idle time out of the first step: after a 10 s pause the first
        // delta is about one 20 ms interval, not 10 s.
        lastTickMs = clock.getMillisecondCounterHiRes();
        ticker->startTicking (tickIntervalMs);
    }
}

void AnimationManager::removeAllAnimations()
{
    const juce::ScopedLock sl (lock);
    // Flags are cleared before anything is released, so a tick that is calling into this method
    // skips the rest of its snapshot.
    for (auto& entry : entries)
        entry->registered = false;
    while (! entries.empty())
        entries.pop_back(); // last first
    ticker->stopTicking();
}

void AnimationManager::timerCallback()
{
    const juce::ScopedLock sl (lock);
    const double now = clock.getMillisecondCounterHiRes();
    if (entries.empty())
    {
        ticker->stopTicking();
        return;
    }

    const double delta = now - lastTickMs;
    const auto snapshot = entries;
    bool anyDropped = false;

    for (const auto& entry : snapshot)
    {
        if (! entry->registered)
            continue;

        auto& animation = *entry->animation;
        if (animation.isRunning() && animation.advance (delta) && ! animation.isFinished())
            animation.finish();

        if (! entry->registered) // its callbacks cleared the list
            continue;

        const auto state = animation.getState();
        if (state != Animation::State::finished && state != Animation::State::stopped)
            continue;

        entry->registered = false;
        anyDropped = true;
        // The snapshot copies pointers to entries, not to animations, so it does not raise this
        // count; above 1 means someone outside the manager holds the animation. The id is copied
        // and the manager's share released before the callback, which may itself drop the last
        // reference.
        if (entry->animation.use_count() > 1 && entry->onEnd)
        {
            const auto id = animation.getId();
            entry->animation.reset();
            entry->onEnd (id);
        }
    }

    if (anyDropped)
        entries.erase (std::remove_if (entries.begin(), entries.end(), [] (const auto& e) { return ! e->registered; }),
                       entries.end());

    if (entries.empty())
        ticker->stopTicking();
    else
        lastTickMs = now;
}
} // namespace velmo::layout
