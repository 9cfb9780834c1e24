#pragma once

#include "app/usb/DeviceMessage.h"
#include "app/usb/DeviceStatus.h"
#include "app/usb/HotplugSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace velmo::malvor::usb
{
/** The per-path requests of the thread that detects units and owns their device
    objects. Each request looks the unit up by path under the thread's device lock
    and answers as for an unknown unit when there is no device object. */
class IHotplugThread
{
public:
    virtual ~IHotplugThread() = default;

    virtual std::set<juce::String> getDevicePaths() = 0;
    virtual bool getDeviceStatus (const juce::String& path, DeviceStatus& status) = 0;
    /** The last status of the path's device object when it was deleted after a failure (to
        be opened afresh), kept until the path leaves the bus or fails again; false, with the
        default status, when there is none. */
    virtual bool getFailedDeviceStatus (const juce::String& path, DeviceStatus& status)
    {
        juce::ignoreUnused (path);
        status = DeviceStatus {};
        return false;
    }
    virtual bool setDeviceCustomName (const juce::String& path, const juce::String& name) = 0;
    virtual void connectDevice (const juce::String& path) = 0;
    virtual void disconnectDevice (const juce::String& path) = 0;
    virtual void disconnectDeviceWithError (const juce::String& path, int errorCode) = 0;
    virtual std::optional<std::uint64_t> getRequestId (const juce::String& path) = 0;
    virtual std::optional<std::uint64_t> nextRequestId (const juce::String& path) = 0;
    virtual bool sendMessage (const juce::String& path, const DeviceMessage& message) = 0;
    virtual bool popReceivedMessage (const juce::String& path, DeviceMessage& message) = 0;
    virtual void setInternetCheckKind (int kind) = 0;
};

/** Makes the hot-plug thread when communication is enabled. */
using HotplugThreadFactory = std::function<std::unique_ptr<IHotplugThread> (const HotplugSettings&)>;
} // namespace velmo::malvor::usb
