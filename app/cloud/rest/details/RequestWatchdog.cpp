#include "app/cloud/rest/details/RequestWatchdog.h"

#include "app/cloud/rest/details/HttpExchange.h"
#include "app/cloud/rest/details/RequestScope.h"

#include <algorithm>

namespace velmo::malvor::cloud::rest::details
{
namespace
{
    /** How often the running exchanges are looked at while there are any. */
    constexpr int tickMs = 50;
    /** At exit, how long the pools still ending are waited for before they are destroyed. */
    constexpr int exitWaitMs = 10000;
} // namespace

RequestWatchdog& RequestWatchdog::instance()
{
    // Never destroyed, so that an owner ended during the program's exit still finds it;
    // the thread is stopped at exit by the guard below.
    static auto* const watchdog = new RequestWatchdog();
    struct ExitGuard
    {
        ~ExitGuard() { watchdog->shutdown(); }
    };
    static ExitGuard exitGuard;
    return *watchdog;
}

RequestWatchdog::RequestWatchdog() = default;

void RequestWatchdog::shutdown()
{
    {
        const std::lock_guard guard (lock);
        if (stopping)
            return;
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable())
        thread.join();
    std::vector<std::unique_ptr<juce::ThreadPool>> left;
    {
        const std::lock_guard guard (lock);
        left.swap (ending);
    }
    // Their requests were cancelled: the threads end as soon as JUCE's stream notices.
    for (auto& pool : left)
        for (int waited = 0; pool->getNumJobs() > 0 && waited < exitWaitMs; waited += 10)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
}

void RequestWatchdog::startIfNeeded()
{
    if (! thread.joinable() && ! stopping)
        thread = std::thread ([this] { run(); });
}

bool RequestWatchdog::watch (HttpExchange& exchange)
{
    {
        const std::lock_guard guard (lock);
        if (exchange.getScope().hasEnded())
            return false;
        watched.push_back (&exchange);
        if (! stopping)
            startIfNeeded();
    }
    changed.notify_all();
    return true;
}

void RequestWatchdog::unwatch (HttpExchange& exchange)
{
    const std::lock_guard guard (lock);
    watched.erase (std::remove (watched.begin(), watched.end(), &exchange), watched.end());
}

void RequestWatchdog::cancelScope (const RequestScope& scope)
{
    const std::lock_guard guard (lock);
    for (auto* exchange : watched)
        if (&exchange->getScope() == &scope)
            exchange->cancel (HttpExchange::Cut::ended);
}

void RequestWatchdog::endPool (std::unique_ptr<juce::ThreadPool> pool, RequestScope& scope)
{
    if (pool == nullptr)
    {
        scope.end();
        return;
    }
    // Queued jobs go without running; the running ones may finish as they would.
    const bool finished = pool->removeAllJobs (false, graceMs);
    scope.end();
    if (finished || pool->removeAllJobs (true, cancelWaitMs))
        return; // every thread is idle: the pool goes at once
    {
        const std::lock_guard guard (lock);
        if (! stopping)
        {
            ending.push_back (std::move (pool));
            startIfNeeded();
        }
    }
    changed.notify_all();
    // At exit nobody is left to wait for: the pool waits for its cancelled requests here.
    pool.reset();
}

size_t RequestWatchdog::getNumEndingPools()
{
    const std::lock_guard guard (lock);
    return ending.size();
}

void RequestWatchdog::run()
{
    std::unique_lock guard (lock);
    while (! stopping)
    {
        const auto now = juce::Time::getMillisecondCounter();
        for (auto* exchange : watched)
            if (exchange->isOverdue (now))
                exchange->cancel (HttpExchange::Cut::timedOut);

        std::vector<std::unique_ptr<juce::ThreadPool>> finished;
        for (auto it = ending.begin(); it != ending.end();)
        {
            if ((*it)->getNumJobs() == 0)
            {
                finished.push_back (std::move (*it));
                it = ending.erase (it);
            }
            else
            {
                ++it;
            }
        }
        if (! finished.empty())
        {
            // Destroyed unlocked: joining the idle threads takes a moment.
            guard.unlock();
            finished.clear();
            guard.lock();
            continue;
        }

        if (watched.empty() && ending.empty())
            changed.wait (guard);
        else
            changed.wait_for (guard, std::chrono::milliseconds (tickMs));
    }
}
} // namespace velmo::malvor::cloud::rest::details
