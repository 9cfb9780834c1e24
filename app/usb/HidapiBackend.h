/*
 * Declares a HidBackend without fields of its own, so the handles its callers keep are the only
 * record of open devices.
 */
#pragma once

#include "app/usb/HidBackend.h"

namespace velmo::malvor::usb
{
/** The HID backend over hidapi (hidraw on Linux). */
class HidapiBackend : public HidBackend
{
public:
    bool init() override;
    bool exit() override;
    std::vector<HidEnumeratedDevice> enumerate (std::uint16_t vendorId, std::uint16_t productId) override;
    // The caller must pass the returned handle to close; destroying the backend closes no device.
    std::optional<OpenedDevice> open (const juce::String& path) override;
    HidResult write (HidHandle handle, const std::uint8_t* data, std::size_t size) override;
    HidResult read (HidHandle handle, std::uint8_t* buffer, std::size_t size, int timeoutMilliseconds) override;
    void close (HidHandle handle) override;
};
} // namespace velmo::malvor::usb
