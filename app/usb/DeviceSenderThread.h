#pragma once

#include "app/usb/HidBackend.h"
#include "app/usb/MessageQueue.h"

#include <atomic>

namespace velmo::malvor::usb
{
/** Writes a unit's queued frames as HID reports, one frame per pass, and a keep-alive
    every second; on its way out it tells the unit the connection is closing. A write
    that finds the unit gone ends the thread at once, without the closing frame. */
class DeviceSenderThread final : public juce::Thread
{
public:
    DeviceSenderThread (const juce::String& devicePath, HidBackend& backend, HidHandle handle,
                        juce::CriticalSection& hidMutex, LinkClock& clock);
    ~DeviceSenderThread() override;

    /** Chooses the keep-alive that says the computer is online. */
    void setKeepAliveOnline (bool online) noexcept { keepAliveOnline = online; }
    bool isKeepAliveOnline() const noexcept { return keepAliveOnline; }

    void queueFrame (const juce::MemoryBlock& frame) { outgoing.push (frame); }

    void run() override;

private:
    struct KeepAliveTimeInterval
    {
        std::chrono::nanoseconds lastKeepAlive;
        std::chrono::nanoseconds lastPass;
    };

    /** True when every report of the frame went out. */
    bool writeFrame (const juce::MemoryBlock& frame);
    bool writeReport (const std::uint8_t* report);

    juce::String devicePath;
    HidBackend& backend;
    HidHandle handle;
    juce::CriticalSection& hidMutex;
    LinkClock& clock;
    std::atomic<bool> keepAliveOnline { false };
    MessageQueue outgoing;
    juce::MemoryBlock keepAliveOnlineFrame;
    juce::MemoryBlock keepAliveOfflineFrame;
    juce::MemoryBlock closingFrame;
    bool disconnected = false;

    JUCE_DECLARE_NON_COPYABLE (DeviceSenderThread)
};
} // namespace velmo::malvor::usb
