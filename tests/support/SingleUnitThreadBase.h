#pragma once
// The common part of the tests' hot-plug threads that stand for one unit.

#include "app/usb/IHotplugThread.h"

#include <optional>

namespace malvor::test
{
/** A hot-plug thread for the one unit at `path`, known while `present`: it hands out
    request ids, names, connects and disconnects nothing and has nothing to pop. The
    subclass lists the unit and takes what is sent. */
class SingleUnitThreadBase : public velmo::malvor::usb::IHotplugThread
{
public:
    using DeviceMessage = velmo::malvor::usb::DeviceMessage;

    explicit SingleUnitThreadBase (juce::String unitPath) : path (std::move (unitPath)) {}

    bool setDeviceCustomName (const juce::String&, const juce::String&) override { return false; }
    void connectDevice (const juce::String&) override {}
    void disconnectDevice (const juce::String&) override {}
    void disconnectDeviceWithError (const juce::String&, int) override {}
    std::optional<std::uint64_t> getRequestId (const juce::String& p) override { return knows (p) ? std::optional<std::uint64_t> (requestId) : std::nullopt; }
    std::optional<std::uint64_t> nextRequestId (const juce::String& p) override { return knows (p) ? std::optional<std::uint64_t> (++requestId) : std::nullopt; }
    bool popReceivedMessage (const juce::String&, DeviceMessage&) override { return false; }
    void setInternetCheckKind (int) override {}

    juce::String path;
    bool present = true;
    std::uint64_t requestId = 0;

protected:
    bool knows (const juce::String& p) const { return present && p == path; }
};
} // namespace malvor::test
