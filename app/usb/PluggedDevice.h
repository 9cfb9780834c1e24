#pragma once

#include "app/usb/HotplugAccess.h"
#include "app/usb/IPluggedDevice.h"

#include <memory>

namespace velmo::malvor::usb
{
/** Forwards every request for its unit to the hot-plug thread by device path, so
    nothing keeps a pointer to a device object the device thread may delete. Once
    the thread has been deleted its requests fail quietly. */
class PluggedDevice : public IPluggedDevice
{
public:
    PluggedDevice (std::shared_ptr<const HotplugAccess> hotplugThread, const juce::String& devicePath, int kind = 0);
    ~PluggedDevice() override;

    juce::StringRef getDevicePath() const override { return devicePath; }
    std::optional<std::uint64_t> getRequestId() const override;
    std::optional<std::uint64_t> nextRequestId() override;
    DeviceMessage createMessage() const override { return DeviceMessage (devicePath); }
    bool sendMessage (const DeviceMessage& message) override;
    int getFirstBootPending() const override { return firstBootPending; }
    int getKind() const override { return kind; }

    /** Fills the unit's status; the default status and false without device object. */
    bool getDeviceInfo (DeviceStatus& status) const;
    /** The last status of the unit's device object deleted after a failure (see
        IHotplugThread::getFailedDeviceStatus); false without one. */
    bool getFailedDeviceInfo (DeviceStatus& status) const;
    bool setCustomName (const juce::String& name);
    void connect();
    void disconnect();
    void disconnectWithError (int errorCode);
    bool popReceivedMessage (DeviceMessage& message);

    void setFirstBootPending() { firstBootPending = 1; }
    void clearFirstBootPending() { firstBootPending = 0; }

private:
    std::shared_ptr<const HotplugAccess> hotplugThread;
    juce::String devicePath;
    int firstBootPending = 0;
    int kind = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluggedDevice)
};
} // namespace velmo::malvor::usb
