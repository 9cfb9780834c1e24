#pragma once

#include "app/usb/HidBackend.h"

#include <map>
#include <mutex>
#include <thread>

namespace malvor::test
{
/** A link clock whose time moves only when a thread sleeps, and only for that thread:
    each thread has its own timeline, starting at 0 when it first asks, and its work
    takes no time. What the sender thread does is therefore timed exactly, whatever
    the machine's load; a sleep takes a sliver of real time so the threads interleave.
    Timelines are kept by thread id, which the system may hand to a later thread: a
    test that times a thread from 0 uses a clock of its own. */
class SteppedClock final : public velmo::malvor::usb::LinkClock
{
public:
    std::chrono::nanoseconds now() override
    {
        const std::lock_guard lock (mutex);
        return timelines[std::this_thread::get_id()];
    }

    void sleep (int milliseconds) override
    {
        {
            const std::lock_guard lock (mutex);
            timelines[std::this_thread::get_id()] += std::chrono::milliseconds (milliseconds);
        }
        std::this_thread::sleep_for (std::chrono::microseconds (100));
    }

private:
    std::mutex mutex;
    std::map<std::thread::id, std::chrono::nanoseconds> timelines;
};
} // namespace malvor::test
