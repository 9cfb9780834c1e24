#pragma once

#include "app/cloud/Environment.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
/** Watches a unit's cloud token on a thread of its own ("TKNRFSTHREAD"): every interval it
    checks the expiry and, when the token expires within the threshold, calls the callback
    (on this thread) so that the owner asks the unit for its login again. */
class DeviceTokenRefresher : public juce::Thread
{
public:
    /** The environment must outlive the refresher. Not started here. */
    DeviceTokenRefresher (const cloud::Environment& environment, int checkIntervalMs, juce::RelativeTime threshold,
                          std::function<void()> callback);
    /** Logs "signaling thread to exit", stops the thread (waking it) and waits for it without
        a time limit, then logs "thread exited". */
    ~DeviceTokenRefresher() override;

    void run() override;

    int getCheckInterval() const noexcept { return checkInterval; }
    juce::RelativeTime getThreshold() const noexcept { return threshold; }

private:
    void check();

    const cloud::Environment& environment;
    int checkInterval;
    juce::RelativeTime threshold;
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceTokenRefresher)
};

/** Logs "signaling thread to exit", asks the thread to exit, wakes it, waits for it without a
    time limit and logs "thread exited". */
void stopThread (juce::Thread& thread);
} // namespace velmo::malvor::common
