/*
 * Cuts outgoing frames into fixed-size reports and joins incoming ones back into frames. On the
 * way in, apply moves between idle, open and discarding, and gathers bytes in one buffer. When it
 * returns true, the frame waits there for takeFrame, which must come before the next apply, since
 * that call withdraws it.
 */
#include "app/usb/HidReport.h"

#include "app/usb/DeviceMessage.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <cstring>

namespace velmo::malvor::usb
{
namespace hidreport
{
// Needs offset below frameSize, or the unsigned subtraction gives a wrong length. A 300-byte frame
// goes out from offsets 0, 126 and 252 with headers 0x407e, 0x007e and 0x8030, the last carrying
// 48 bytes. A frame of up to 126 bytes has both bits set in its single report.
std::size_t fillReport (Report& report, const std::uint8_t* frame, std::size_t frameSize, std::size_t offset) noexcept
{
    const auto left = frameSize - offset;
    const auto length = std::min (left, bytesPerReport);
    auto header = static_cast<std::uint16_t> (length);
    if (offset == 0)
        header |= firstReportBit;
    if (left <= bytesPerReport)
        header |= lastReportBit;

    report[0] = writeReportId;
    report[1] = static_cast<std::uint8_t> (header & 0xff);
    report[2] = static_cast<std::uint8_t> (header >> 8);
    std::memcpy (report + headerSize, frame + offset, length);
    // The caller reuses one report buffer, so the tail is zeroed to keep bytes of the previous
    // report from going out again.
    std::memset (report + headerSize + length, 0, bytesPerReport - length);
    return length;
}
} // namespace hidreport

bool ReportReassembler::apply (const std::uint8_t* report, std::size_t size)
{
    using namespace hidreport;
    frameReady = false;

    if (size < headerSize)
    {
        if (state != State::discarding) // one line per broken frame, not per report
            VELMO_LOG_WARN ("Dropped a report of " << (int) size << " bytes from " << sourceName << ": no header");
        dropOpenFrame();
        return false;
    }

    const auto header = static_cast<std::uint16_t> (report[1] | (report[2] << 8));
    const std::size_t length = header & lengthMask;
    const bool first = (header & firstReportBit) != 0;
    const bool last = (header & lastReportBit) != 0;

    // The subtraction cannot wrap because shorter reports have already returned above.
    if (length == 0 || length > bytesPerReport || length > size - headerSize)
    {
        if (state != State::discarding)
            VELMO_LOG_WARN ("Dropped a report from " << sourceName << " with a length field of " << (int) length
                                                     << (state == State::open ? ", and the frame it was part of" : ""));
        // This leaves the state at discarding; if the bad report was also the frame's last,
        // nothing is left to skip and the state returns to idle.
        dropOpenFrame();
        if (last)
            state = State::idle;
        return false;
    }

    if (first)
    {
        if (state == State::open)
            VELMO_LOG_WARN ("Dropped a partial frame of " << (int) buffer.size() << " bytes from " << sourceName
                                                          << ": a new frame began before its last report");
        buffer.clear();
        state = State::open;
    }
    else if (state != State::open)
    {
        if (state == State::idle)
            VELMO_LOG_WARN ("Dropped a report from " << sourceName << " that continues no frame");
        // While discarding, continuations are skipped without a log line until one carries the
        // last bit.
        state = last ? State::idle : State::discarding;
        return false;
    }

    if (buffer.size() + length > DeviceMessage::maxFrameSize)
    {
        VELMO_LOG_ERROR ("Dropped a frame from " << sourceName << ": it grows beyond "
                                                 << (int) (DeviceMessage::maxFrameSize >> 20) << " MiB");
        dropOpenFrame();
        if (last)
            state = State::idle;
        return false;
    }

    // Room starts at 4096 bytes and doubles. One step is enough, as a report adds at most 126
    // bytes.
    if (buffer.size() + length > buffer.capacity()) // grow by doubling, never past the bound
        buffer.reserve (std::min (DeviceMessage::maxFrameSize, std::max<std::size_t> (2 * buffer.capacity(), 4096)));
    buffer.insert (buffer.end(), report + headerSize, report + headerSize + length);
    if (! last)
        return false;

    state = State::idle;
    if (buffer.size() < DeviceMessage::trailerSize)
    {
        buffer.clear();
        return false;
    }

    frameReady = true;
    return true;
}

void ReportReassembler::takeFrame (juce::MemoryBlock& frame)
{
    if (! frameReady)
    {
        frame.reset();
        return;
    }
    // The bytes are copied, then reset clears frameReady, so a second call gives an empty block.
    frame.replaceAll (buffer.data(), buffer.size());
    reset();
}

void ReportReassembler::reset() noexcept
{
    releaseBuffer();
    state = State::idle;
    frameReady = false;
}

void ReportReassembler::releaseBuffer() noexcept
{
    // A large frame's room is given back rather than kept for the link's lifetime.
    if (buffer.capacity() > keptCapacity)
        std::vector<std::uint8_t>().swap (buffer);
    else
        buffer.clear();
}

void ReportReassembler::dropOpenFrame() noexcept
{
    releaseBuffer();
    frameReady = false;
    state = State::discarding;
}
} // namespace velmo::malvor::usb
