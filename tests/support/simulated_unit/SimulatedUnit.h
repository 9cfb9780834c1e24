#pragma once

#include "support/simulated_unit/UnitFrame.h"

#include "app/usb/HidBackend.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace malvor::test
{
/** The unit at the other end of the HID link, as far as the link goes. It rebuilds
    the frames the program writes (strictly: a report out of sequence counts as a
    framing violation), answers them by message type from a script, splits what it
    sends into 129-byte reports, and stamps every report it receives with the link
    clock's time on the writing thread. Faults: an outgoing report dropped, repeated
    or corrupted; a write of the program refused; the unit unplugged at a given
    write, after a given number of its own reports, or at once.

    Every operation may be called from any thread. */
class SimulatedUnit
{
public:
    using HidResult = velmo::malvor::usb::HidResult;
    using Report = std::array<std::uint8_t, 129>;

    /** The frames the unit sends back for a frame it received; none for no answer. */
    using Answer = std::function<std::vector<UnitFrame> (const UnitFrame& request)>;

    struct ReceivedReport
    {
        Report bytes {};
        std::chrono::nanoseconds time {};
        juce::String thread;
    };

    struct ReceivedFrame
    {
        UnitFrame frame;
        std::size_t firstReport = 0; // indices into reports()
        std::size_t lastReport = 0;
    };

    enum class Fault
    {
        drop,
        repeat,
        corrupt
    };

    explicit SimulatedUnit (velmo::malvor::usb::LinkClock& clock, velmo::malvor::usb::HidDeviceInfo info = defaultInfo());

    static velmo::malvor::usb::HidDeviceInfo defaultInfo();
    const velmo::malvor::usb::HidDeviceInfo& getInfo() const { return info; }

    // Script
    /** Answers frames of the type from now on, on the program's writing thread and under the
        unit's lock, for as long as the unit lives (often past the test that taught it: a
        family's answers go through FamilyAnswers). */
    void answer (int type, Answer answer);

    // Sending
    void send (const UnitFrame& frame);
    /** Queues raw report bytes as they are to be read (report id first). */
    void sendReport (const std::vector<std::uint8_t>& bytes);

    /** Picks one of the program's writes by its report bytes. */
    using WriteMatch = std::function<bool (const Report&)>;

    // Faults. Outgoing reports are numbered from 0, in the order the unit queues them.
    void faultOutgoingReport (std::size_t index, Fault fault, std::function<void (Report&)> corruption = {});
    /** The first write that matches fails with the result and is not received. */
    void refuseWrite (WriteMatch which, HidResult result);
    /** The unit is gone from the first write that matches on, that write included. */
    void unplugAtWrite (WriteMatch which);
    /** The unit is gone once the program has read this many of its reports in all. */
    void unplugAfterSending (std::size_t reportsRead);
    void unplug();
    bool isPlugged() const;

    // What the unit saw
    std::vector<ReceivedReport> reports() const;
    std::vector<ReceivedFrame> frames() const;
    std::vector<ReceivedFrame> framesOfType (int type) const;
    /** Writes the program tried while the unit was gone. */
    std::size_t writeAttemptsWhileUnplugged() const;
    /** Reports of the program that broke the framing: a continuation with no frame
        open, or a first report while one is open. */
    int framingViolations() const;

    // Waiting. The limit only guards a broken test; conditions are re-checked on
    // every event of the unit.
    bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds (20));
    /** Until every report the unit queued has been read and a later poll found nothing,
        so the reader has handled them. */
    bool waitUntilSent();

    // The backend's side
    HidResult write (const std::uint8_t* data, std::size_t size);
    HidResult read (std::uint8_t* buffer, std::size_t size);

private:
    void enqueue (const Report& report, std::size_t size);
    void receiveReport (const Report& report);
    void goneLocked();

    struct OutgoingFault
    {
        Fault fault;
        std::function<void (Report&)> corruption;
    };

    struct Pending
    {
        Report bytes;
        std::size_t size;
    };

    velmo::malvor::usb::LinkClock& clock;
    velmo::malvor::usb::HidDeviceInfo info;

    mutable std::recursive_mutex mutex;
    std::condition_variable_any changed;

    std::map<int, Answer> script;
    std::deque<Pending> outgoing;
    std::size_t reportsQueued = 0;
    std::size_t reportsRead = 0;
    int idlePollsSinceSent = 0;
    std::map<std::size_t, OutgoingFault> outgoingFaults;
    std::vector<std::pair<WriteMatch, HidResult>> refusedWrites;
    WriteMatch unplugWrite;
    std::optional<std::size_t> unplugAfterReads;
    bool plugged = true;

    std::vector<ReceivedReport> received;
    std::vector<ReceivedFrame> receivedFrames;
    std::string openFrame;
    std::size_t openFrameFirstReport = 0;
    bool frameOpen = false;
    int violations = 0;
    std::size_t attemptsWhileUnplugged = 0;
};
} // namespace malvor::test
