#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmo::malvor::cloud::rest::details
{
class HttpExchange;
class RequestScope;

/** The process's one keeper of running cloud exchanges, on a thread of its own: it cancels
    an exchange that has gone past its time-out and every exchange of a scope that ends,
    and it finishes ending the request pools whose threads were still running cancelled
    requests, so that no owner waits for them and no thread is ever killed. */
class RequestWatchdog
{
public:
    static RequestWatchdog& instance();

    /** At the program's exit: stops the thread after the pools it holds have ended; from
        then on a pool that ends waits for its own requests. */
    void shutdown();

    /** Watches the exchange while it runs; false (and not watched) when its scope has
        already ended. */
    bool watch (HttpExchange& exchange);
    /** Before the exchange goes: once this returns, the exchange is not touched again. */
    void unwatch (HttpExchange& exchange);

    /** Cancels every watched exchange of the scope, before it returns. */
    void cancelScope (const RequestScope& scope);

    /** How long ending a pool lets its running requests finish as they would. */
    static constexpr int graceMs = 300;
    /** How long it then waits for the cancelled ones to notice. */
    static constexpr int cancelWaitMs = 100;

    /** Ends a pool of request jobs whose requests run in the scope, within graceMs +
        cancelWaitMs: drops the queued jobs, lets the running ones finish for graceMs (an
        answer that comes meanwhile is delivered as usual), then ends the scope, which
        cancels the rest (their streams are closed and they answer nothing), and waits for
        them up to cancelWaitMs. When some still run after that, they finish here and the
        pool is destroyed after them. */
    void endPool (std::unique_ptr<juce::ThreadPool> pool, RequestScope& scope);

    /** The number of ended pools whose threads have not finished yet. */
    size_t getNumEndingPools();

private:
    RequestWatchdog();
    void startIfNeeded();
    void run();

    std::mutex lock;
    std::condition_variable changed;
    std::vector<HttpExchange*> watched;
    std::vector<std::unique_ptr<juce::ThreadPool>> ending;
    bool stopping = false;
    std::thread thread;

    RequestWatchdog (const RequestWatchdog&) = delete;
    RequestWatchdog& operator= (const RequestWatchdog&) = delete;
};
} // namespace velmo::malvor::cloud::rest::details
