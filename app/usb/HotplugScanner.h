#pragma once

#include "app/usb/HidBackend.h"

#include <functional>
#include <set>

namespace velmo::malvor::usb
{
/** Enumerates the units on the HID bus and reports each change of their set of paths. */
class HotplugScanner
{
public:
    static constexpr std::uint16_t vendorId = 0x152A;
    static constexpr std::uint16_t productIds[] = { 0x880A, 0x892F };

    struct ConnectionState
    {
        std::set<juce::String> connectedDevices;
        std::set<juce::String> disconnectedDevices;
    };

    using Callback = std::function<void (const ConnectionState&)>;

    HotplugScanner (HidBackend& backend, Callback callback);

    /** Enumerates once; runs the callback when the set of paths changed. */
    void scan();

private:
    HidBackend& backend;
    Callback callback;
    std::set<juce::String> lastConnected;

    JUCE_DECLARE_NON_COPYABLE (HotplugScanner)
};
} // namespace velmo::malvor::usb
