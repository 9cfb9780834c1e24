#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace velmo::malvor::cloud
{
/** What every request of one environment shares: the pool of three threads its requests
    run on, the function that reads the current access token, the client headers and the
    alternate-domain switch. */
class Manager
{
public:
    Manager();
    /** Removes every job, asking running ones to exit and waiting up to 500 ms for them;
        queued requests are dropped without callbacks. */
    ~Manager();

    std::function<juce::String()> accessTokenFunction;
    juce::String clientName;
    juce::String clientVersion;
    bool hasClientHeaders = false;
    juce::ThreadPool pool { 3 };
    std::atomic<bool> useAlternateDomain { false };

    JUCE_DECLARE_NON_COPYABLE (Manager)
};
} // namespace velmo::malvor::cloud
