#pragma once

#include "app/usb/DeviceMessage.h"

#include <cstdint>
#include <optional>

namespace velmo::malvor::usb
{
/** A light handle on one unit, known by its device path. */
class IPluggedDevice
{
public:
    virtual ~IPluggedDevice() = default;

    /** A view onto the handle's own text, valid while the handle lives. */
    virtual juce::StringRef getDevicePath() const = 0;
    /** Empty when the unit has no device object. */
    virtual std::optional<std::uint64_t> getRequestId() const = 0;
    /** Increments the unit's request counter atomically; empty without device object. */
    virtual std::optional<std::uint64_t> nextRequestId() = 0;
    /** Addressed to the device path: type 0, empty payload, both flags clear. */
    virtual DeviceMessage createMessage() const = 0;
    virtual bool sendMessage (const DeviceMessage& message) = 0;
    virtual int getFirstBootPending() const = 0;
    /** The kind given at registration; 0 for the unit's USB device. */
    virtual int getKind() const = 0;
};
} // namespace velmo::malvor::usb
