#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmo::malvor::usb
{
/** The 129-byte HID report that carries frames in both directions: report id,
    16-bit little-endian header (bits 0-13 the number of frame bytes, 0x4000 on the
    first report of a frame, 0x8000 on the last), then 126 frame bytes. */
namespace hidreport
{
constexpr std::size_t reportSize = 129;
constexpr std::size_t headerSize = 3;
constexpr std::size_t bytesPerReport = 126;
constexpr std::uint8_t writeReportId = 2;
constexpr std::uint16_t lengthMask = 0x3fff;
constexpr std::uint16_t firstReportBit = 0x4000;
constexpr std::uint16_t lastReportBit = 0x8000;

/** Large frames are paced: a pause after every tenth report of a frame. */
constexpr int reportsPerPause = 10;
constexpr int pauseMilliseconds = 6;

using Report = std::uint8_t[reportSize];

/** Fills the report that carries frame bytes [offset, offset + length) of a frame
    of frameSize bytes; returns the length, at most bytesPerReport. */
std::size_t fillReport (Report& report, const std::uint8_t* frame, std::size_t frameSize, std::size_t offset) noexcept;
} // namespace hidreport

/** Writes a frame as reports: writeReport (const Report&) returns whether the report
    went out, pause (milliseconds) sleeps. A failed report stops the frame: nothing
    after it is written and the frame counts as failed. An empty frame writes nothing
    and counts as sent. The report count starts at 1 for each frame. */
template <typename WriteReport, typename Pause>
bool writeFrameAsReports (const void* frame, std::size_t size, WriteReport&& writeReport, Pause&& pause)
{
    const auto* bytes = static_cast<const std::uint8_t*> (frame);
    hidreport::Report report;
    std::size_t offset = 0;
    for (int k = 1; offset < size; ++k)
    {
        offset += hidreport::fillReport (report, bytes, size, offset);
        if (! writeReport (static_cast<const hidreport::Report&> (report)))
            return false;
        if (k % hidreport::reportsPerPause == 0)
            pause (hidreport::pauseMilliseconds);
    }
    return true;
}

/** Rebuilds frames from the reports read, one frame at a time. A frame is only ever
    made of the reports from its first to its last: a first report while a frame is
    open drops the partial frame, a continuation with no frame open is dropped, and
    a report whose length field is 0 or above 126 (or longer than the bytes read)
    drops the open frame. A frame that would grow beyond DeviceMessage::maxFrameSize
    is dropped, and a complete frame shorter than a trailer silently. After a drop,
    the rest of the broken frame is discarded up to its last report. */
class ReportReassembler
{
public:
    explicit ReportReassembler (juce::String source = {}) : sourceName (std::move (source)) {}

    /** Applies one report as read (report id first). True when it completed a frame,
        which takeFrame then hands out. */
    bool apply (const std::uint8_t* report, std::size_t size);

    /** Moves the frame completed by the last apply into the block. */
    void takeFrame (juce::MemoryBlock& frame);

    /** Forgets the partial frame, if any. */
    void reset() noexcept;

    bool isFrameOpen() const noexcept { return state == State::open; }

private:
    enum class State
    {
        idle,
        open,
        discarding
    };

    void dropOpenFrame() noexcept;
    void releaseBuffer() noexcept;

    static constexpr std::size_t keptCapacity = 1 << 20;

    juce::String sourceName;
    std::vector<std::uint8_t> buffer;
    State state = State::idle;
    bool frameReady = false;
};
} // namespace velmo::malvor::usb
