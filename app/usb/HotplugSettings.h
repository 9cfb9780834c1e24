#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::usb
{
/** What every unit's device object is created with. */
struct DeviceDescription
{
    juce::String applicationVersion;
    std::function<juce::String()> factoryContentVersion;
};

/** The settings a hot-plug thread is constructed from. */
struct HotplugSettings
{
    std::function<void()> onDevicesChanged;
    std::function<void (bool online)> onInternetStateChanged;
    DeviceDescription deviceDescription;
    int strategyKind = 1; // 0 single device, 1 multiple devices
};
} // namespace velmo::malvor::usb
