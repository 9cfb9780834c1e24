/*
 * Plays the device end of a HID link in memory. Reports passed to write are joined into frames,
 * and a finished frame runs the scripted reply for its type; send cuts the reply into reports,
 * which queue up until read takes them. Queued faults, refused writes and unplugging alter that
 * path at set points. A recursive mutex guards all of it, because replies call send while write
 * still holds the lock, and the condition variable wakes the waiting calls after changes.
 */
#include "support/simulated_unit/SimulatedUnit.h"

#include <algorithm>
#include <cstring>

namespace malvor::test
{
using velmo::malvor::usb::HidDeviceInfo;
using Lock = std::unique_lock<std::recursive_mutex>;

SimulatedUnit::SimulatedUnit (velmo::malvor::usb::LinkClock& linkClock, HidDeviceInfo deviceInfo)
    : clock (linkClock), info (std::move (deviceInfo))
{
}

HidDeviceInfo SimulatedUnit::defaultInfo()
{
    HidDeviceInfo unit;
    unit.vendorId = "5418";
    unit.productId = "34826";
    unit.serialNumber = "SIM0001";
    unit.releaseNumber = 256;
    unit.manufacturer = "Pentar";
    unit.product = "Pentar Malvor";
    unit.usagePage = 65280;
    unit.usage = 1;
    unit.interfaceNumber = 0;
    unit.busType = 1;
    return unit;
}

void SimulatedUnit::answer (int type, Answer reply)
{
    const Lock lock (mutex);
    script[type] = std::move (reply);
}

// The 16-bit header holds the length in its low 14 bits, 0x4000 for the first report and 0x8000
// for the last. 300 bytes become reports of 126, 126 and 48 bytes with headers 0x407e, 0x007e and
// 0x8030. The loop runs at least once, so an empty frame still sends one report, with header
// 0xc000.
void SimulatedUnit::send (const UnitFrame& frame)
{
    const auto bytes = frame.bytes();
    const Lock lock (mutex);
    std::size_t offset = 0;
    do
    {
        const auto length = std::min<std::size_t> (bytes.size() - offset, 126);
        auto header = static_cast<std::uint16_t> (length);
        if (offset == 0)
            header |= 0x4000;
        if (offset + length == bytes.size())
            header |= 0x8000;
        Report report {};
        report[0] = 1;
        report[1] = static_cast<std::uint8_t> (header & 0xff);
        report[2] = static_cast<std::uint8_t> (header >> 8);
        std::memcpy (report.data() + 3, bytes.data() + offset, length);
        enqueue (report, report.size());
        offset += length;
    } while (offset < bytes.size());
    changed.notify_all();
}

// Queues raw bytes without adding a header, for input that send would not produce. Bytes beyond a
// report's size are cut off; a shorter report keeps its length, which read then returns.
void SimulatedUnit::sendReport (const std::vector<std::uint8_t>& bytes)
{
    Report report {};
    const auto size = std::min (bytes.size(), report.size());
    std::copy_n (bytes.begin(), size, report.begin());
    const Lock lock (mutex);
    enqueue (report, size);
    changed.notify_all();
}

// The caller must hold the mutex. The index counts reports before any fault is applied, so
// dropping report 2 does not shift the number of report 3, and a repeated report counts once.
void SimulatedUnit::enqueue (const Report& report, std::size_t size)
{
    const auto index = reportsQueued++;
    idlePollsSinceSent = 0;
    const auto fault = outgoingFaults.find (index);
    if (fault == outgoingFaults.end())
    {
        outgoing.push_back ({ report, size });
        return;
    }

    switch (fault->second.fault)
    {
        case Fault::drop: break;
        case Fault::repeat:
            outgoing.push_back ({ report, size });
            outgoing.push_back ({ report, size });
            break;
        case Fault::corrupt:
        {
            auto corrupted = report;
            // Without a function of its own, the fault flips the first payload byte and leaves the
            // header intact, so the frame still joins up but its content is wrong.
            if (fault->second.corruption)
                fault->second.corruption (corrupted);
            else
                corrupted[3] ^= 0xff;
            outgoing.push_back ({ corrupted, size });
            break;
        }
    }
}

// The index counts from 0 since the unit was made, so the fault must be set before that report is
// queued.
void SimulatedUnit::faultOutgoingReport (std::size_t index, Fault fault, std::function<void (Report&)> corruption)
{
    const Lock lock (mutex);
    outgoingFaults[index] = { fault, std::move (corruption) };
}

void SimulatedUnit::refuseWrite (WriteMatch which, HidResult result)
{
    const Lock lock (mutex);
    refusedWrites.emplace_back (std::move (which), result);
}

void SimulatedUnit::unplugAtWrite (WriteMatch which)
{
    const Lock lock (mutex);
    unplugWrite = std::move (which);
}

// The count is the total of reports read since the start, not from this call on; a count already
// passed has no effect.
void SimulatedUnit::unplugAfterSending (std::size_t count)
{
    const Lock lock (mutex);
    unplugAfterReads = count;
}

void SimulatedUnit::unplug()
{
    const Lock lock (mutex);
    goneLocked();
}

void SimulatedUnit::goneLocked()
{
    plugged = false;
    outgoing.clear();
    changed.notify_all();
}

bool SimulatedUnit::isPlugged() const
{
    const Lock lock (mutex);
    return plugged;
}

std::vector<SimulatedUnit::ReceivedReport> SimulatedUnit::reports() const
{
    const Lock lock (mutex);
    return received;
}

std::vector<SimulatedUnit::ReceivedFrame> SimulatedUnit::frames() const
{
    const Lock lock (mutex);
    return receivedFrames;
}

std::vector<SimulatedUnit::ReceivedFrame> SimulatedUnit::framesOfType (int type) const
{
    const Lock lock (mutex);
    std::vector<ReceivedFrame> result;
    std::copy_if (receivedFrames.begin(), receivedFrames.end(), std::back_inserter (result),
                  [type] (const ReceivedFrame& f) { return f.frame.type == type; });
    return result;
}

std::size_t SimulatedUnit::writeAttemptsWhileUnplugged() const
{
    const Lock lock (mutex);
    return attemptsWhileUnplugged;
}

int SimulatedUnit::framingViolations() const
{
    const Lock lock (mutex);
    return violations;
}

// The condition runs with the mutex held and is checked again only on a notification or at the
// limit.
bool SimulatedUnit::waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    Lock lock (mutex);
    return changed.wait_for (lock, limit, condition);
}

// An empty queue only shows that the last report was taken. The further empty read shows that the
// reader came back for more.
bool SimulatedUnit::waitUntilSent()
{
    return waitUntil ([this] { return ! plugged || (outgoing.empty() && idlePollsSinceSent > 0); });
}

SimulatedUnit::HidResult SimulatedUnit::write (const std::uint8_t* data, std::size_t size)
{
    Report report {};
    std::copy_n (data, std::min (size, report.size()), report.begin());

    const Lock lock (mutex);
    // Notifying this early is fine: waiters need the mutex, so they check their condition only
    // after this write has finished.
    changed.notify_all();

    if (plugged && unplugWrite && unplugWrite (report))
        goneLocked();
    if (! plugged)
    {
        ++attemptsWhileUnplugged;
        return HidResult::disconnected();
    }
    // Each refusal serves one write, the oldest match first, and a refused report is not recorded
    // as received.
    for (auto refused = refusedWrites.begin(); refused != refusedWrites.end(); ++refused)
        if (refused->first (report))
        {
            const auto result = refused->second;
            refusedWrites.erase (refused);
            return result;
        }

    receiveReport (report);
    return HidResult::bytes (static_cast<int> (size));
}

void SimulatedUnit::receiveReport (const Report& report)
{
    const auto* thread = juce::Thread::getCurrentThread();
    received.push_back ({ report, clock.now(), thread != nullptr ? thread->getThreadName() : juce::String() });
    const auto index = received.size() - 1;

    const auto header = static_cast<std::uint16_t> (report[1] | (report[2] << 8));
    // The header can claim up to 16383 bytes, so the length is capped at the 126 a report carries.
    const std::size_t length = std::min<std::size_t> (header & 0x3fff, 126);
    const bool first = (header & 0x4000) != 0;
    const bool last = (header & 0x8000) != 0;

    if (first)
    {
        // A new first report drops the unfinished frame and counts as one violation; the new frame
        // then proceeds normally.
        if (frameOpen)
            ++violations;
        openFrame.clear();
        openFrameFirstReport = index;
        frameOpen = true;
    }
    else if (! frameOpen)
    {
        ++violations;
        return;
    }

    openFrame.append (reinterpret_cast<const char*> (report.data() + 3), length);
    if (! last)
        return;

    frameOpen = false;
    ReceivedFrame frame { UnitFrame::fromBytes (openFrame), openFrameFirstReport, index };
    receivedFrames.push_back (frame);
    // The reply runs inside the program's write, so its reports are queued before that write
    // returns.
    if (const auto reply = script.find (frame.frame.type); reply != script.end() && reply->second)
        for (const auto& answerFrame : reply->second (frame.frame))
            send (answerFrame);
}

SimulatedUnit::HidResult SimulatedUnit::read (std::uint8_t* buffer, std::size_t size)
{
    const Lock lock (mutex);
    if (plugged && unplugAfterReads == reportsRead)
        goneLocked();
    if (! plugged)
        return HidResult::disconnected();

    if (outgoing.empty())
    {
        ++idlePollsSinceSent;
        // One notification is enough, as waitUntilSent needs just one empty read.
        if (idlePollsSinceSent == 1)
            changed.notify_all();
        return HidResult::nothing();
    }

    const auto pending = outgoing.front();
    outgoing.pop_front();
    ++reportsRead;
    // The report has already left the queue, so whatever does not fit the buffer is lost.
    const auto n = std::min (size, pending.size);
    std::copy_n (pending.bytes.begin(), n, buffer);
    changed.notify_all();
    return HidResult::bytes (static_cast<int> (n));
}
} // namespace malvor::test
