/*
 * Polls the HID handle and rebuilds reports into complete frames, which wait in a queue for
 * popFrame. Each pass of run drains what is pending and sleeps 10 ms if it read nothing or ended
 * in a failure. The disconnected flag carries the outcome of the last read back to run, which then
 * ends the thread.
 */
#include "app/usb/DeviceReceiverThread.h"

#include "app/usb/HidLogger.h"
#include "app/usb/LinkThreadName.h"

#include <cstring>

namespace velmo::malvor::usb
{
DeviceReceiverThread::DeviceReceiverThread (const juce::String& path, HidBackend& hid, HidHandle device,
                                            juce::CriticalSection& mutex, LinkClock& linkClock)
    : juce::Thread (linkThreadName ("MLVRCVTHD-", path)),
      devicePath (path),
      backend (hid),
      handle (device),
      hidMutex (mutex),
      clock (linkClock),
      reassembly (path)
{
}

DeviceReceiverThread::~DeviceReceiverThread()
{
    stopThread (-1);
}

void DeviceReceiverThread::run()
{
    while (! threadShouldExit())
    {
        const bool readSomething = drainReports();
        if (disconnected)
        {
            reassembly.reset(); // a frame cut off by the unplug is never delivered
            return;
        }
        if (! readSomething && ! threadShouldExit())
            clock.sleep (10);
    }
}

HidResult DeviceReceiverThread::readReport()
{
    // Locked for a single report, so the sender can get its writes in between two reads of a long
    // transfer.
    const juce::ScopedLock sl (hidMutex);
    return backend.read (handle, report, hidreport::reportSize, 0);
}

void DeviceReceiverThread::noteReadFailure (const HidResult& result)
{
    disconnected = result.isDisconnected();
    // One line per run of failures: polling goes on every 10 ms.
    if (disconnected || ! readFailing)
        if (auto* logger = HidLogger::getInstance())
            logger->logError ("MALVOR HID READ FAILED. REASON: ", result);
    readFailing = ! disconnected;
}

bool DeviceReceiverThread::drainReports()
{
    auto result = readReport();
    disconnected = false;
    if (result.kind == HidResult::Kind::error || result.isDisconnected())
    {
        noteReadFailure (result);
        return false;
    }

    if (! result.movedBytes())
        return false;

    readFailing = false;
    while (result.movedBytes())
    {
        ++reportsReceived;
        if (reassembly.apply (report, static_cast<std::size_t> (result.count)))
        {
            juce::MemoryBlock frame;
            reassembly.takeFrame (frame);
            incoming.push (std::move (frame));
        }
        // Clears the buffer so that a shorter next report cannot leave bytes of this one behind
        // it.
        std::memset (report, 0, sizeof (report));

        result = readReport();
        if (result.kind == HidResult::Kind::error || result.isDisconnected())
        {
            noteReadFailure (result);
            // Drops only the frame still being assembled; frames completed earlier in this loop
            // are already queued and stay there.
            reassembly.reset();
            return false;
        }
    }
    return true;
}
} // namespace velmo::malvor::usb
