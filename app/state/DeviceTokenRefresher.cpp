#include "app/state/DeviceTokenRefresher.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
void stopThread (juce::Thread& thread)
{
    VELMO_LOG_WARN ("signaling thread to exit");
    thread.signalThreadShouldExit();
    thread.notify();
    thread.stopThread (-1);
    VELMO_LOG_WARN ("thread exited");
}

DeviceTokenRefresher::DeviceTokenRefresher (const cloud::Environment& env, int intervalMs, juce::RelativeTime expiryThreshold,
                                            std::function<void()> onRefresh)
    : juce::Thread ("TKNRFSTHREAD"), environment (env), checkInterval (intervalMs), threshold (expiryThreshold),
      callback (std::move (onRefresh))
{
}

DeviceTokenRefresher::~DeviceTokenRefresher()
{
    common::stopThread (*this);
    callback = nullptr;
}

void DeviceTokenRefresher::run()
{
    while (! threadShouldExit())
    {
        check();
        wait (checkInterval);
    }
}

void DeviceTokenRefresher::check()
{
    const auto expiry = environment.getTokenExpiry();
    if (expiry == 0)
        return; // not signed in

    const auto left = juce::Time (expiry) - juce::Time::getCurrentTime();
    VELMO_LOG_WARN ("token expires in " << left.getDescription());
    if (left < threshold && ! threadShouldExit())
    {
        VELMO_LOG_WARN ("token refresh guard - token expires in less than 20 mins - calling CloudLogin read");
        if (callback)
            callback();
    }
}
} // namespace velmo::malvor::common
