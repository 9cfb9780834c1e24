#pragma once

#include "app/usb/HidBackend.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace malvor::test
{
/** A link clock that stands still until the test moves it. A sleep takes a sliver of
    real time and counts as a pass of the sleeping thread (by its thread name), so a
    test can wait until a thread has run with the time it set. Every sleep re-checks
    the conditions of waiting tests. */
class ManualClock final : public velmo::malvor::usb::LinkClock
{
public:
    std::chrono::nanoseconds now() override
    {
        const std::lock_guard lock (mutex);
        return time;
    }

    void sleep (int) override
    {
        {
            const auto* thread = juce::Thread::getCurrentThread();
            const std::lock_guard lock (mutex);
            ++passes[thread != nullptr ? thread->getThreadName() : juce::String()];
        }
        changed.notify_all();
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    void advance (std::chrono::nanoseconds step)
    {
        const std::lock_guard lock (mutex);
        time += step;
    }

    /** Until the condition holds; the limit only guards a broken test. */
    bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds (20))
    {
        std::unique_lock lock (mutex);
        return changed.wait_for (lock, limit,
                                 [&]
                                 {
                                     lock.unlock();
                                     const bool holds = condition();
                                     lock.lock();
                                     return holds;
                                 });
    }

    /** Until the named thread has finished `count` more passes, so it has seen the
        current time at least once. */
    bool waitForPasses (const juce::String& threadName, int count = 2)
    {
        std::unique_lock lock (mutex);
        const auto target = passes[threadName] + count;
        return changed.wait_for (lock, std::chrono::seconds (20), [&] { return passes[threadName] >= target; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::nanoseconds time {};
    std::map<juce::String, long> passes;
};
} // namespace malvor::test
