/*
 * Streams a firmware image to the unit from a background thread, while each send itself happens on
 * the message thread. The run loop takes one chunk from the stream, posts it, waits until the
 * posted call has signalled, and then pauses before the next. A shared cancel flag is read just
 * before each send, so a chunk still in the queue can be dropped.
 */
#include "app/state/FirmwareTransferThread.h"

#include "app/usb/DeviceReportStream.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/UpdaterForwardMessageSender.h"
#include "velmo_core/logmessage/Logger.h"

#include <juce_events/juce_events.h>

namespace velmo::malvor::common::updater
{
namespace
{
    class SystemPacingClock final : public PacingClock
    {
    public:
        void wait (int milliseconds) override { juce::Thread::sleep (milliseconds); }
    };
} // namespace

PacingClock& PacingClock::system()
{
    static SystemPacingClock clock;
    return clock;
}

TransferThread::TransferThread (std::weak_ptr<UsbController> usbController, std::uint64_t id, juce::MemoryBlock image, int status, PacingClock& pacing)
    : juce::Thread ("FWUPDTTHREAD"), usb (std::move (usbController)), requestId (id), payload (std::move (image)), statusCode (status), clock (pacing)
{
    VELMO_LOG_INFO ("Starting fw update transfer thread");
    // Started last, once every member that run reads is set.
    startThread();
}

TransferThread::~TransferThread()
{
    // Cancelling comes first, because the wait below has no time limit. A pause already begun
    // still runs to its end.
    cancel();
    stopThread (-1);
}

void TransferThread::cancel()
{
    cancelled->store (true);
    signalThreadShouldExit();
}

bool TransferThread::sendOnMessageThread (std::string chunk, bool isLast)
{
    auto sent = std::make_shared<juce::WaitableEvent>();
    // The call captures copies and shared pointers, not this object, so it may run after the
    // thread object is gone.
    auto message = juce::MessageManager::callAsync ([weakUsb = usb, stop = cancelled, id = requestId, chunk = std::move (chunk), isLast, status = statusCode, sent]
    {
        if (! stop->load())
            if (const auto controller = weakUsb.lock())
                UpdaterForwardMessageSender (controller.get()).sendResponseChunk (id, new std::string (chunk), isLast, status);
        sent->signal();
    });
    if (! message)
        return false;
    // Waiting in short steps lets an exit request end the wait even when the message thread is
    // itself busy in the destructor.
    while (! sent->wait (20))
        if (threadShouldExit())
            return false;
    return true;
}

void TransferThread::run()
{
    if (statusCode < 200 || statusCode >= 300)
    {
        VELMO_LOG_WARN ("fw update download answered with status " << statusCode << "; only the status goes to the unit");
        if (! threadShouldExit() && ! usb.expired())
            sendOnMessageThread ({}, true);
        return;
    }

    usb::DeviceReportStream stream (payload);
    while (stream.getStatus() != usb::DeviceReportStream::lastChunk)
    {
        if (threadShouldExit() || usb.expired())
            return;
        std::string chunk;
        bool isLast = false;
        stream.writeNext ([&] (const char* data, unsigned long size, usb::DeviceReportStream::Status status)
        {
            chunk.assign (data, size);
            isLast = status == usb::DeviceReportStream::lastChunk;
        });
        // The last chunk returns here, so no pause follows it.
        if (! sendOnMessageThread (std::move (chunk), isLast) || isLast)
            return;
        clock.wait (chunkIntervalMs);
    }
}
} // namespace velmo::malvor::common::updater
