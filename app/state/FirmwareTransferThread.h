#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace velmo::malvor::common
{
class UsbController;

namespace updater
{
    /** The wait between two chunks of a firmware transfer. */
    class PacingClock
    {
    public:
        virtual ~PacingClock() = default;
        /** Waits the time on the calling thread; an exit request does not cut it short. */
        virtual void wait (int milliseconds) = 0;

        static PacingClock& system();
    };

    /** Feeds a downloaded firmware image to the unit: one 150,000-byte chunk, then a wait of
        1150 ms, and so on until the last chunk has gone, the thread is asked to stop or the
        unit's data sender is gone. Each chunk is sent from the message thread, never from
        this one. A download answered outside 200 to 299 is not streamed: one last, empty
        chunk carries the status. Starts itself. */
    class TransferThread : public juce::Thread
    {
    public:
        static constexpr int chunkIntervalMs = 1150;

        TransferThread (std::weak_ptr<UsbController> usbController, std::uint64_t requestId, juce::MemoryBlock payload, int statusCode,
                        PacingClock& clock = PacingClock::system());
        /** Waits for the thread to end. */
        ~TransferThread() override;

        /** Stops sending: no chunk is handed to the unit after this, even one already on its
            way to the message thread. */
        void cancel();

        void run() override;

    private:
        /** Hands one chunk to the message thread and waits until it is sent; false when the
            thread was asked to stop meanwhile. */
        bool sendOnMessageThread (std::string chunk, bool isLast);

        std::weak_ptr<UsbController> usb;
        std::uint64_t requestId;
        juce::MemoryBlock payload;
        int statusCode;
        PacingClock& clock;
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>> (false);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransferThread)
    };
} // namespace updater
} // namespace velmo::malvor::common
