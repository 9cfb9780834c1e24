// libFuzzer target: a stream of HID reports, as the receiver thread reads them, through the
// reassembler and the decoding of every frame it completes (trailer, payload, inflation of a
// payload flagged compressed, parse as the trailer's message class).
//
// Input: the first byte chooses how the rest is cut. Even: consecutive 129-byte reports, the
// last one as short as what is left. Odd: each report is a count byte (at most 129 taken)
// followed by that many bytes, so reads shorter than a report come anywhere in the stream.
//
// Checks: a completed frame is exactly the counted bytes of the reports from the last one that
// began a frame to the one that ended it, none of them malformed; it holds a trailer and stays
// within the frame bound; a decoded message stays within the bound and, uncompressed, encodes
// back to the frame it came from.

#include "app/usb/DeviceMessage.h"
#include "app/usb/HidReport.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <google/protobuf/stubs/logging.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using velmo::malvor::usb::DeviceMessage;
using velmo::malvor::usb::MessageCatalogue;
using velmo::malvor::usb::ReportReassembler;
namespace hidreport = velmo::malvor::usb::hidreport;

struct Report
{
    const std::uint8_t* bytes;
    std::size_t size;
};

std::vector<Report> cutIntoReports (const std::uint8_t* data, std::size_t size)
{
    std::vector<Report> reports;
    if (size == 0)
        return reports;
    const bool counted = (data[0] & 1) != 0;
    std::size_t at = 1;
    while (at < size)
    {
        std::size_t length = hidreport::reportSize;
        if (counted)
            length = std::min<std::size_t> (data[at++], hidreport::reportSize);
        length = std::min (length, size - at);
        reports.push_back ({ data + at, length });
        at += length;
    }
    return reports;
}

/** The counted bytes of a well-formed report; false for one the reassembler must refuse. */
bool frameBytesOf (const Report& report, std::vector<std::uint8_t>& into)
{
    if (report.size < hidreport::headerSize)
        return false;
    const auto header = static_cast<std::uint16_t> (report.bytes[1] | (report.bytes[2] << 8));
    const std::size_t length = header & hidreport::lengthMask;
    if (length == 0 || length > hidreport::bytesPerReport || length > report.size - hidreport::headerSize)
        return false;
    into.insert (into.end(), report.bytes + hidreport::headerSize, report.bytes + hidreport::headerSize + length);
    return true;
}

bool isFirst (const Report& report)
{
    return report.size >= hidreport::headerSize && (report.bytes[2] & (hidreport::firstReportBit >> 8)) != 0;
}

void check (bool condition)
{
    if (! condition)
        std::abort();
}

void decode (const juce::MemoryBlock& frame)
{
    DeviceMessage message ("/dev/hidraw-fuzz");
    if (! message.decodeTrailer (frame) || ! message.decodePayload (frame))
        return;

    check (message.getPayload().getSize() <= DeviceMessage::maxFrameSize);
    check (MessageCatalogue::isMessageType (message.getType()));
    MessageCatalogue::parse (message.getType(), message.getPayload().getData(), message.getPayload().getSize());

    if (message.isCompressed())
        return;
    juce::MemoryBlock encoded;
    check (message.encode (encoded));
    const auto payloadSize = frame.getSize() - DeviceMessage::trailerSize;
    check (encoded.getSize() == frame.getSize());
    check (std::memcmp (encoded.getData(), frame.getData(), payloadSize + 4) == 0); // payload and type
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    google::protobuf::SetLogHandler (nullptr); // its lines about malformed payloads
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto reports = cutIntoReports (data, size);

    ReportReassembler reassembler ("fuzz");
    std::size_t lastFirst = reports.size(); // none yet
    juce::MemoryBlock frame;
    for (std::size_t i = 0; i < reports.size(); ++i)
    {
        if (isFirst (reports[i]))
            lastFirst = i;
        if (! reassembler.apply (reports[i].bytes, reports[i].size))
            continue;

        reassembler.takeFrame (frame);
        check (frame.getSize() >= DeviceMessage::trailerSize && frame.getSize() <= DeviceMessage::maxFrameSize);

        check (lastFirst < reports.size());
        std::vector<std::uint8_t> expected;
        for (auto k = lastFirst; k <= i; ++k)
            check (frameBytesOf (reports[k], expected));
        check (expected.size() == frame.getSize() && std::memcmp (expected.data(), frame.getData(), expected.size()) == 0);
        lastFirst = reports.size();

        decode (frame);
    }
    return 0;
}
