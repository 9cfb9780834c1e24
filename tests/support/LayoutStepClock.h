#pragma once

#include "velmo_layout/LayoutClock.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace malvor::test
{
/** A layout clock for fixtures that also drive the simulated unit's link clock: time moves
    only by step(), and each step runs, once, every ticking driver whose time has come. A
    step no longer than the shortest interval in use therefore runs each due tick exactly
    once. The drivers (the throttled actions', the animations') must not outlive it. */
class LayoutStepClock final : public velmo::layout::LayoutClock
{
public:
    double getMillisecondCounterHiRes() const override { return now; }

    std::unique_ptr<velmo::layout::TickDriver> createTickDriver (std::function<void()> onTick) override
    {
        return std::make_unique<Driver> (*this, std::move (onTick));
    }

    void step (double ms)
    {
        now += ms;
        std::vector<Driver*> due;
        for (auto* driver : drivers)
            if (driver->ticking && driver->due <= now)
                due.push_back (driver);
        for (auto* driver : due)
        {
            // An earlier tick of this step may have stopped or destroyed it.
            if (std::find (drivers.begin(), drivers.end(), driver) == drivers.end() || ! driver->ticking)
                continue;
            driver->due += driver->interval;
            auto tick = driver->onTick; // the tick may destroy its driver
            tick();
        }
    }

private:
    struct Driver final : velmo::layout::TickDriver
    {
        Driver (LayoutStepClock& owner, std::function<void()> callback) : clock (owner), onTick (std::move (callback))
        {
            clock.drivers.push_back (this);
        }
        ~Driver() override { clock.drivers.erase (std::find (clock.drivers.begin(), clock.drivers.end(), this)); }

        void startTicking (int intervalMs) override
        {
            interval = std::max (1, intervalMs);
            due = clock.now + interval;
            ticking = true;
        }
        void stopTicking() override { ticking = false; }
        bool isTicking() const override { return ticking; }

        LayoutStepClock& clock;
        std::function<void()> onTick;
        double interval = 1.0, due = 0.0;
        bool ticking = false;
    };

    double now = 1000.0;
    std::vector<Driver*> drivers;
};
} // namespace malvor::test
