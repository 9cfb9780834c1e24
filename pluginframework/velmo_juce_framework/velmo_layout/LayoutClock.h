#pragma once

#include <functional>
#include <memory>

namespace velmo::layout
{
/** A periodic callback that something else drives: a juce::Timer in the program, the
    test's own hand in tests. The callback may destroy the driver. */
class TickDriver
{
public:
    virtual ~TickDriver() = default;

    /** Starts, or restarts, ticking every intervalMs milliseconds. */
    virtual void startTicking (int intervalMs) = 0;
    virtual void stopTicking() = 0;
    virtual bool isTicking() const = 0;
};

/** Where the animation manager and the throttled actions take their time from: the
    time now in milliseconds and the tick drivers of their timers. */
class LayoutClock
{
public:
    virtual ~LayoutClock() = default;

    virtual double getMillisecondCounterHiRes() const = 0;
    virtual std::unique_ptr<TickDriver> createTickDriver (std::function<void()> onTick) = 0;

    /** The program's clock: juce::Time::getMillisecondCounterHiRes and juce::Timer
        (message thread). Lives until process exit. */
    static LayoutClock& getSystemClock();

    /** The clock each layout factory made from now on gives its managers: the system
        clock, unless a test has set its own. The clock must outlive those factories. */
    static LayoutClock& getInterfaceClock();
    /** Sets the clock of later factories; null goes back to the system clock. */
    static void setInterfaceClock (LayoutClock* clock);
};
} // namespace velmo::layout
