#pragma once

#include "velmo_layout/Animation.h"
#include "velmo_layout/LayoutClock.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** Advances every registered animation from one 50 Hz tick. The tick runs only while
    some animation is registered. Message thread; the lock is re-entrant, so callbacks
    run by a tick may add animations. */
class AnimationManager
{
public:
    using EndCallback = std::function<void (const juce::Identifier&)>;

    explicit AnimationManager (LayoutClock& clock = LayoutClock::getSystemClock());

    /** The clock the animations, and the long presses of the nodes built with this
        manager, take their time from. */
    LayoutClock& getClock() const noexcept { return clock; }
    virtual ~AnimationManager();

    /** Registers the animation and starts it unless it runs already. An empty pointer
        is logged and ignored. The end callback runs, with the animation's id, at the tick
        that drops the finished or stopped animation, if someone besides the manager
        still holds it. */
    void addAnimation (std::shared_ptr<Animation> animation, EndCallback onEnd = {});

    /** Drops every animation without touching it or calling any callback; stops the tick. */
    void removeAllAnimations();

    /** One tick: advances the running animations by the time since the previous tick and
        drops those that finished or stopped. The tick works on the list as it was when
        the tick began: animations added by its callbacks take their first step at the
        next tick, and once removeAllAnimations has run nothing more of the old list is
        touched. */
    virtual void timerCallback();

private:
    struct Entry
    {
        std::shared_ptr<Animation> animation;
        EndCallback onEnd;
        bool registered = true;
    };

    juce::CriticalSection lock;
    std::vector<std::shared_ptr<Entry>> entries;
    double lastTickMs = 0.0;
    LayoutClock& clock;
    std::unique_ptr<TickDriver> ticker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationManager)
};
} // namespace velmo::layout
