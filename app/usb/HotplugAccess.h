#pragma once

#include "app/usb/IHotplugThread.h"

#include <shared_mutex>

namespace velmo::malvor::usb
{
/** The one way handles reach a hot-plug thread. The USB service closes it before
    it deletes the thread; closing waits for requests in progress, and requests
    made afterwards get their fallback without touching the thread. */
class HotplugAccess
{
public:
    explicit HotplugAccess (IHotplugThread* hotplugThread) noexcept : thread (hotplugThread) {}

    void close()
    {
        std::unique_lock lock (mutex);
        thread = nullptr;
    }

    bool isOpen() const
    {
        std::shared_lock lock (mutex);
        return thread != nullptr;
    }

    template <typename Result, typename Request>
    Result call (Result fallback, Request&& request) const
    {
        std::shared_lock lock (mutex);
        if (thread == nullptr)
            return fallback;
        return request (*thread);
    }

    template <typename Request>
    void run (Request&& request) const
    {
        std::shared_lock lock (mutex);
        if (thread != nullptr)
            request (*thread);
    }

private:
    mutable std::shared_mutex mutex;
    IHotplugThread* thread;

    JUCE_DECLARE_NON_COPYABLE (HotplugAccess)
};
} // namespace velmo::malvor::usb
