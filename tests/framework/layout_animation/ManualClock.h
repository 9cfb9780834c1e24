#pragma once

#include "velmo_layout/LayoutClock.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace malvor::test
{
/** A layout clock that moves only when the test says so. advance() walks the time
    forward and fires every tick that falls due on the way, in time order, with the
    clock reading the tick's own time. */
class ManualClock final : public velmo::layout::LayoutClock
{
public:
    double now = 1000.0;

    double getMillisecondCounterHiRes() const override { return now; }

    std::unique_ptr<velmo::layout::TickDriver> createTickDriver (std::function<void()> onTick) override
    {
        return std::make_unique<Driver> (*this, std::move (onTick));
    }

    void advance (double ms)
    {
        const double target = now + ms;
        for (;;)
        {
            Driver* next = nullptr;
            for (auto* d : drivers)
                if (d->ticking && d->due <= target && (next == nullptr || d->due < next->due || (d->due == next->due && d->serial < next->serial)))
                    next = d;
            if (next == nullptr)
                break;
            now = next->due;
            next->due += next->interval;
            auto callback = next->onTick; // the tick may destroy its driver
            callback();
        }
        now = target;
    }

    /** How many drivers are ticking now. */
    int numTicking() const
    {
        return (int) std::count_if (drivers.begin(), drivers.end(), [] (auto* d) { return d->ticking; });
    }

private:
    struct Driver final : velmo::layout::TickDriver
    {
        Driver (ManualClock& c, std::function<void()> callback) : clock (c), onTick (std::move (callback)), serial (c.nextSerial++)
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

        ManualClock& clock;
        std::function<void()> onTick;
        long serial;
        double interval = 1.0, due = 0.0;
        bool ticking = false;
    };

    std::vector<Driver*> drivers;
    long nextSerial = 0;
};
} // namespace malvor::test
