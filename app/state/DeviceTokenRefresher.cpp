#include "app/state/DeviceTokenRefresher.h"

#include "velmo_core/logmessage/Logger.h"

#include <atomic>

namespace velmo::malvor::common
{
namespace
{
    struct SystemClock final : DeviceTokenRefresher::Clock
    {
        juce::int64 now() override { return juce::Time::currentTimeMillis(); }
        void wait (juce::Thread& thread, int milliseconds) override { thread.wait (milliseconds); }
    };

    SystemClock systemClock;
    std::atomic<DeviceTokenRefresher::Clock*> chosenClock { nullptr };
} // namespace

void DeviceTokenRefresher::setClock (Clock* clock)
{
    chosenClock = clock;
}

void stopThread (juce::Thread& thread)
{
    VELMO_LOG_WARN ("signaling thread to exit");
    thread.signalThreadShouldExit();
    thread.notify();
    thread.stopThread (-1);
    VELMO_LOG_WARN ("thread exited");
}

DeviceTokenRefresher::DeviceTokenRefresher (const cloud::credentials::Credentials& tokens, int intervalMs, juce::RelativeTime expiryThreshold,
                                            std::function<void()> onRefresh)
    : juce::Thread ("TKNRFSTHREAD"), credentials (tokens), checkInterval (intervalMs), threshold (expiryThreshold),
      callback (std::move (onRefresh)), clock (chosenClock.load() != nullptr ? *chosenClock.load() : systemClock)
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
        clock.wait (*this, checkInterval);
    }
}

void DeviceTokenRefresher::check()
{
    const auto token = credentials.getTokenData().decodedAccessToken;
    if (! token.isValid())
    {
        if (token.isEmpty())
            VELMO_LOG_WARN ("token refresh guard - not logged in");
        else
            VELMO_LOG_ERROR ("token refresh guard - the access token cannot be decoded");
        return;
    }

    const auto left = juce::RelativeTime::milliseconds (token.getExpiry() - clock.now());
    VELMO_LOG_INFO ("token refresh guard - logged in - time to token expiration: " << (left.inMilliseconds() == 0 ? juce::String ("0") : left.getDescription()));
    if (left < threshold && ! threadShouldExit())
    {
        VELMO_LOG_WARN ("token refresh guard - token expires in less than 20 mins - calling CloudLogin read");
        if (callback)
            callback();
    }
}
} // namespace velmo::malvor::common
