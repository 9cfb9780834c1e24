/*
 * Writes a unit's outgoing traffic from a single thread: a periodic keep-alive, the queued frames
 * and a closing frame at the end. Each frame is split into reports, and each report is written
 * under the mutex shared with the receiver. A failed write records in the disconnected flag
 * whether the unit is gone, and run checks it after each write in its loop.
 */
#include "app/usb/DeviceSenderThread.h"

#include "app/usb/DeviceMessage.h"
#include "app/usb/HidLogger.h"
#include "app/usb/HidReport.h"
#include "app/usb/LinkThreadName.h"
#include "app/usb/protocol/MessageCatalogue.h"

namespace velmo::malvor::usb
{
namespace
{
juce::MemoryBlock encodedFrame (const juce::String& path, int type, const google::protobuf::Message& message)
{
    juce::MemoryBlock frame;
    DeviceMessage record (path);
    record.setType (type).setPayload (message);
    record.encode (frame);
    return frame;
}

juce::MemoryBlock keepAliveFrame (const juce::String& path, bool online)
{
    malvor_protobuf_v2::KeepAliveMessage message;
    message.set_action (MessageAction::UPDATE);
    message.set_request_id (0);
    message.set_is_online (online);
    return encodedFrame (path, MalvorMessageType::KeepAlive, message);
}

juce::MemoryBlock connectionClosingFrame (const juce::String& path)
{
    malvor_protobuf_v2::ConnectionMessage message;
    message.set_request_id (0);
    message.set_connected (false);
    return encodedFrame (path, MalvorMessageType::Connection, message);
}
} // namespace

// The three fixed frames depend only on the path, so they are encoded once here and run merely
// picks one.
DeviceSenderThread::DeviceSenderThread (const juce::String& path, HidBackend& hid, HidHandle device,
                                        juce::CriticalSection& mutex, LinkClock& linkClock)
    : juce::Thread (linkThreadName ("MLVSNDTHD-", path)),
      devicePath (path),
      backend (hid),
      handle (device),
      hidMutex (mutex),
      clock (linkClock),
      keepAliveOnlineFrame (keepAliveFrame (path, true)),
      keepAliveOfflineFrame (keepAliveFrame (path, false)),
      closingFrame (connectionClosingFrame (path))
{
}

DeviceSenderThread::~DeviceSenderThread()
{
    // Stopping has to happen here, because run uses members that are destroyed before the base
    // class destructor starts. The wait has no time limit, so a closing frame in progress is not
    // cut off.
    stopThread (-1);
}

void DeviceSenderThread::run()
{
    using namespace std::chrono_literals;
    const auto start = clock.now();
    KeepAliveTimeInterval timing { start, start };

    while (! threadShouldExit())
    {
        bool wrote = false;
        // Both times start equal, so the first keep-alive goes out about one second after the
        // start. The comparison uses the time noted in the previous pass.
        if (timing.lastPass - timing.lastKeepAlive >= 1s)
        {
            wrote = writeFrame (keepAliveOnline ? keepAliveOnlineFrame : keepAliveOfflineFrame);
            timing.lastKeepAlive = timing.lastPass = clock.now();
        }
        else
        {
            timing.lastPass = clock.now();
        }

        if (disconnected)
            return; // the unit is gone: no closing frame

        juce::MemoryBlock frame;
        // Taking one frame per pass lets a due keep-alive go out between queued frames. The write
        // stands left of the || so that it runs even when a keep-alive was just written.
        if (outgoing.pop (frame))
            wrote = writeFrame (frame) || wrote;

        if (disconnected)
            return;

        if (! wrote && ! threadShouldExit())
            clock.sleep (10);
    }

    // Reached only when the thread was asked to stop, as the exits for a missing unit return
    // earlier.
    writeFrame (closingFrame);
}

bool DeviceSenderThread::writeFrame (const juce::MemoryBlock& frame)
{
    return writeFrameAsReports (
        frame.getData(), frame.getSize(), [this] (const hidreport::Report& report) { return writeReport (report); },
        [this] (int milliseconds) { clock.sleep (milliseconds); });
}

bool DeviceSenderThread::writeReport (const std::uint8_t* report)
{
    HidResult result;
    {
        // The lock covers one report and is released before any logging, so the receiver can read
        // between the reports of a large frame.
        const juce::ScopedLock sl (hidMutex);
        result = backend.write (handle, report, hidreport::reportSize);
    }

    if (result.movedBytes())
    {
        disconnected = false;
        return true;
    }

    disconnected = result.isDisconnected();
    if (auto* logger = HidLogger::getInstance())
        logger->logError ("MALVOR HID WRITE FAILED. REASON: ", result);
    return false;
}
} // namespace velmo::malvor::usb
