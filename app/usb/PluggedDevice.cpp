#include "app/usb/PluggedDevice.h"

namespace velmo::malvor::usb
{
using OptionalId = std::optional<std::uint64_t>;

PluggedDevice::PluggedDevice (std::shared_ptr<const HotplugAccess> access, const juce::String& path, int deviceKind)
    : hotplugThread (std::move (access)), devicePath (path), kind (deviceKind)
{
}

PluggedDevice::~PluggedDevice() = default;

OptionalId PluggedDevice::getRequestId() const
{
    return hotplugThread->call (OptionalId(), [this] (IHotplugThread& t) { return t.getRequestId (devicePath); });
}

OptionalId PluggedDevice::nextRequestId()
{
    return hotplugThread->call (OptionalId(), [this] (IHotplugThread& t) { return t.nextRequestId (devicePath); });
}

bool PluggedDevice::sendMessage (const DeviceMessage& message)
{
    return hotplugThread->call (false, [&] (IHotplugThread& t) { return t.sendMessage (devicePath, message); });
}

bool PluggedDevice::getDeviceInfo (DeviceStatus& status) const
{
    status = DeviceStatus();
    return hotplugThread->call (false, [&] (IHotplugThread& t) { return t.getDeviceStatus (devicePath, status); });
}

bool PluggedDevice::getFailedDeviceInfo (DeviceStatus& status) const
{
    status = DeviceStatus();
    return hotplugThread->call (false, [&] (IHotplugThread& t) { return t.getFailedDeviceStatus (devicePath, status); });
}

bool PluggedDevice::setCustomName (const juce::String& name)
{
    return hotplugThread->call (false, [&] (IHotplugThread& t) { return t.setDeviceCustomName (devicePath, name); });
}

void PluggedDevice::connect()
{
    hotplugThread->run ([this] (IHotplugThread& t) { t.connectDevice (devicePath); });
}

void PluggedDevice::disconnect()
{
    hotplugThread->run ([this] (IHotplugThread& t) { t.disconnectDevice (devicePath); });
}

void PluggedDevice::disconnectWithError (int errorCode)
{
    hotplugThread->run ([&] (IHotplugThread& t) { t.disconnectDeviceWithError (devicePath, errorCode); });
}

bool PluggedDevice::popReceivedMessage (DeviceMessage& message)
{
    return hotplugThread->call (false, [&] (IHotplugThread& t) { return t.popReceivedMessage (devicePath, message); });
}
} // namespace velmo::malvor::usb
