#pragma once
// A plugged unit that is only a boot flag: the library holds the unit's records back while it is set.

#include "app/usb/IPluggedDevice.h"

namespace malvor::test
{
struct BootingUnit : velmo::malvor::usb::IPluggedDevice
{
    juce::StringRef getDevicePath() const override { return path; }
    std::optional<std::uint64_t> getRequestId() const override { return {}; }
    std::optional<std::uint64_t> nextRequestId() override { return {}; }
    velmo::malvor::usb::DeviceMessage createMessage() const override { return velmo::malvor::usb::DeviceMessage (path); }
    bool sendMessage (const velmo::malvor::usb::DeviceMessage&) override { return false; }
    int getFirstBootPending() const override { return booting ? 1 : 0; }
    int getKind() const override { return 0; }

    juce::String path { "unit" };
    bool booting = true;
};
} // namespace malvor::test
