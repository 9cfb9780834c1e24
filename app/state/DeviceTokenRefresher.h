#pragma once

#include "app/cloud/credentials/Credentials.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
/** Watches a unit's cloud token on a thread of its own ("TKNRFSTHREAD"): every interval it
    checks the decoded access token's expiry and, when less than the threshold is left,
    calls the callback (on this thread) so that the owner asks the unit for its login
    again. Each check reads a whole copy of the token data. */
class DeviceTokenRefresher : public juce::Thread
{
public:
    /** The credentials must outlive the refresher. Not started here. */
    DeviceTokenRefresher (const cloud::credentials::Credentials& credentials, int checkIntervalMs, juce::RelativeTime threshold,
                          std::function<void()> callback);
    /** Logs "signaling thread to exit", stops the thread (waking it) and waits for it without
        a time limit, then logs "thread exited". */
    ~DeviceTokenRefresher() override;

    void run() override;

    int getCheckInterval() const noexcept { return checkInterval; }
    juce::RelativeTime getThreshold() const noexcept { return threshold; }

private:
    void check();

    const cloud::credentials::Credentials& credentials;
    int checkInterval;
    juce::RelativeTime threshold;
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceTokenRefresher)
};

/** Logs "signaling thread to exit", asks the thread to exit, wakes it, waits for it without a
    time limit and logs "thread exited". */
void stopThread (juce::Thread& thread);
} // namespace velmo::malvor::common
