/*
 * Implements the clock interface with JUCE's time and timers, and holds the process-wide choice of
 * clock. A clock set through setInterfaceClock is used by later lookups until null restores the
 * system one.
 */
#include "velmo_layout/LayoutClock.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace velmo::layout
{
namespace
{
class JuceTickDriver final : public TickDriver, private juce::Timer
{
public:
    explicit JuceTickDriver (std::function<void()> callback) : onTick (std::move (callback)) {}
    // Stops ticks before onTick is destroyed.
    ~JuceTickDriver() override { stopTimer(); }

    void startTicking (int intervalMs) override { startTimer (intervalMs); }
    void stopTicking() override { stopTimer(); }
    bool isTicking() const override { return isTimerRunning(); }

private:
    void timerCallback() override
    {
        // Calling an empty std::function would throw.
        if (onTick)
            onTick();
    }

    std::function<void()> onTick;
};

class SystemClock final : public LayoutClock
{
public:
    double getMillisecondCounterHiRes() const override { return juce::Time::getMillisecondCounterHiRes(); }

    std::unique_ptr<TickDriver> createTickDriver (std::function<void()> onTick) override
    {
        return std::make_unique<JuceTickDriver> (std::move (onTick));
    }
};
} // namespace

LayoutClock& LayoutClock::getSystemClock()
{
    // Constructed on first use, so it is ready even for callers running during static
    // initialisation.
    static SystemClock clock;
    return clock;
}

namespace
{
// Atomic for access from several threads; the clock is not owned.
std::atomic<LayoutClock*> interfaceClock { nullptr };
}

LayoutClock& LayoutClock::getInterfaceClock()
{
    auto* clock = interfaceClock.load();
    return clock != nullptr ? *clock : getSystemClock();
}

void LayoutClock::setInterfaceClock (LayoutClock* clock)
{
    interfaceClock.store (clock);
}
} // namespace velmo::layout
