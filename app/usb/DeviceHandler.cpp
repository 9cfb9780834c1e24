/*
 * Opens a unit's HID handle and ties the lifetime of two threads to it, one writing queued frames
 * and the other rebuilding received ones. Both share the handle and lock the same mutex around
 * their backend calls. Queueing and popping first check the connection, so once either thread has
 * ended, both are refused even though the handle stays open until destruction.
 */
#include "app/usb/DeviceHandler.h"

#include "app/usb/HidLogger.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
DeviceHandler::DeviceHandler (const juce::String& path, HidBackend& hid, LinkClock& linkClock)
    : devicePath (path), backend (hid), clock (linkClock)
{
    open();
}

DeviceHandler::~DeviceHandler()
{
    close();
}

void DeviceHandler::open()
{
    auto* logger = HidLogger::getInstance();
    auto opened = backend.open (devicePath);
    if (! opened.has_value() || opened->handle == HidHandle::none)
    {
        if (logger != nullptr)
            logger->logError ("MALVOR HID DEVICE CONNECTION FAILED. REASON: ", HidResult::error());
        return;
    }

    handle = opened->handle;
    deviceInfo = std::make_unique<HidDeviceInfo> (std::move (opened->info));

    sender = std::make_unique<DeviceSenderThread> (devicePath, backend, handle, hidMutex, clock);
    sender->startThread();
    receiver = std::make_unique<DeviceReceiverThread> (devicePath, backend, handle, hidMutex, clock);
    receiver->startThread();

    if (logger != nullptr)
        VELMO_LOG_INFO ("MALVOR HID DEVICE CONNECTED: " << logger->describeDevice (deviceInfo.get()));
}

void DeviceHandler::close()
{
    // Each thread's destructor waits for its run to end, so the handle is closed only when neither
    // can use it. The sender needs it open until then, as it may still write its closing frame.
    receiver.reset();
    sender.reset();
    if (handle != HidHandle::none)
        backend.close (handle);
    handle = HidHandle::none;
    deviceInfo.reset();
}

bool DeviceHandler::isConnected() const
{
    return handle != HidHandle::none && sender != nullptr && receiver != nullptr && sender->isThreadRunning()
        && receiver->isThreadRunning();
}

bool DeviceHandler::queueFrame (const juce::MemoryBlock& frame)
{
    if (! isConnected())
        return false;
    sender->queueFrame (frame);
    return true;
}

bool DeviceHandler::popFrame (juce::MemoryBlock& frame)
{
    return isConnected() && receiver->popFrame (frame);
}
} // namespace velmo::malvor::usb
