#pragma once

#include "app/cloud/rest/details/RequestScope.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::malvor::cloud
{
/** What every request of one environment shares: the pool of three threads its requests
    run on (and the scope they run in), the function that reads the current access token,
    the client headers and the alternate-domain switch. */
class Manager
{
public:
    Manager();
    /** Ends the environment's requests within 400 ms: queued ones are dropped without
        callbacks; running ones may finish for 300 ms (their answers are delivered as
        usual), then the rest are cancelled (their streams closed) and answer nothing. Any
        still running after another 100 ms finish on the request watchdog's thread, which
        destroys the pool after them, so no thread is ever killed. */
    ~Manager();

    std::function<juce::String()> accessTokenFunction;
    juce::String clientName;
    juce::String clientVersion;
    bool hasClientHeaders = false;

private:
    std::unique_ptr<juce::ThreadPool> ownedPool;

public:
    juce::ThreadPool& pool;
    /** Shared with the running requests, which outlive the manager when they are slow to
        notice their cancellation. */
    const std::shared_ptr<rest::details::RequestScope> scope;
    std::atomic<bool> useAlternateDomain { false };

    JUCE_DECLARE_NON_COPYABLE (Manager)
};
} // namespace velmo::malvor::cloud
