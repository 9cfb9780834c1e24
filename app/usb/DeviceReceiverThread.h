#pragma once

#include "app/usb/HidBackend.h"
#include "app/usb/HidReport.h"
#include "app/usb/MessageQueue.h"

#include <atomic>

namespace velmo::malvor::usb
{
/** Polls a unit for HID reports and rebuilds them into frames for the device thread.
    A read that finds the unit gone ends the thread, and the partial frame with it. */
class DeviceReceiverThread final : public juce::Thread
{
public:
    DeviceReceiverThread (const juce::String& devicePath, HidBackend& backend, HidHandle handle,
                          juce::CriticalSection& hidMutex, LinkClock& clock);
    ~DeviceReceiverThread() override;

    /** Moves the oldest complete frame into the block; false when there is none. */
    bool popFrame (juce::MemoryBlock& frame) { return incoming.pop (frame); }

    /** Reports read so far; the device thread watches it to tell a silent unit. */
    std::uint64_t getReportsReceived() const noexcept { return reportsReceived; }

    void run() override;

private:
    /** Reads every report pending; true when it read any and ended without a failure. */
    bool drainReports();
    HidResult readReport();
    void noteReadFailure (const HidResult& result);

    juce::String devicePath;
    HidBackend& backend;
    HidHandle handle;
    juce::CriticalSection& hidMutex;
    LinkClock& clock;
    MessageQueue incoming;
    ReportReassembler reassembly;
    hidreport::Report report {};
    bool disconnected = false;
    bool readFailing = false;
    std::atomic<std::uint64_t> reportsReceived { 0 };

    JUCE_DECLARE_NON_COPYABLE (DeviceReceiverThread)
};
} // namespace velmo::malvor::usb
