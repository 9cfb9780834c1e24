#pragma once

#include "app/usb/DeviceReceiverThread.h"
#include "app/usb/DeviceSenderThread.h"

#include <memory>

namespace velmo::malvor::usb
{
/** The HID connection of one unit: opens it by path and runs the sender and receiver
    threads that share its handle. Either open with both threads running, or closed
    (the device could not be opened). */
class DeviceHandler
{
public:
    DeviceHandler (const juce::String& devicePath, HidBackend& backend, LinkClock& clock = LinkClock::system());
    ~DeviceHandler();

    const juce::String& getDevicePath() const noexcept { return devicePath; }

    /** The handle is open and both threads are running. */
    bool isConnected() const;

    /** Queues a frame for the sender; false when not connected. */
    bool queueFrame (const juce::MemoryBlock& frame);

    /** The oldest complete frame received; false when not connected or none is waiting. */
    bool popFrame (juce::MemoryBlock& frame);

    /** The sender, whose keep-alive flag the device sets; null when closed. */
    DeviceSenderThread* getSender() const noexcept { return sender.get(); }

    /** The receiver; null when closed. */
    DeviceReceiverThread* getReceiver() const noexcept { return receiver.get(); }

    /** What the library told of the device when it was opened; null when closed. */
    const HidDeviceInfo* getDeviceInfo() const noexcept { return deviceInfo.get(); }

private:
    void open();
    void close();

    juce::String devicePath;
    HidBackend& backend;
    LinkClock& clock;
    HidHandle handle = HidHandle::none;
    juce::CriticalSection hidMutex;
    std::unique_ptr<HidDeviceInfo> deviceInfo;
    std::unique_ptr<DeviceSenderThread> sender;
    std::unique_ptr<DeviceReceiverThread> receiver;

    JUCE_DECLARE_NON_COPYABLE (DeviceHandler)
};
} // namespace velmo::malvor::usb
