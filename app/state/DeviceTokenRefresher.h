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
    /** The time a check compares the expiry with, and the wait between two checks. */
    struct Clock
    {
        virtual ~Clock() = default;
        /** Milliseconds since 1970. */
        virtual juce::int64 now() = 0;
        /** Waits on the refresher's thread; ends early when the thread is asked to exit. */
        virtual void wait (juce::Thread& thread, int milliseconds) = 0;
    };

    /** The clock of every refresher made from now on; null restores the system's. The clock
        must outlive those refreshers. */
    static void setClock (Clock* clock);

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
    Clock& clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceTokenRefresher)
};

/** Logs "signaling thread to exit", asks the thread to exit, wakes it, waits for it without a
    time limit and logs "thread exited". */
void stopThread (juce::Thread& thread);
} // namespace velmo::malvor::common
