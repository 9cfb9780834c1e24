// 129-byte HID reports: a frame cut into reports with pacing, and reports rebuilt into frames.
#include "LinkBytes.h"

#include "support/LogCapture.h"

#include "app/usb/DeviceMessage.h"
#include "app/usb/HidReport.h"

#include <gtest/gtest.h>

using velmo::malvor::usb::DeviceMessage;
using velmo::malvor::usb::ReportReassembler;
using velmo::malvor::usb::writeFrameAsReports;
namespace hidreport = velmo::malvor::usb::hidreport;
using namespace malvor::test;

namespace
{
// What one call of writeFrameAsReports did: the reports as copies, the pauses and the result.
struct Written
{
    std::vector<std::string> reports;
    std::vector<std::size_t> pausesAfter; // number of reports written before each pause
    std::vector<int> pauseLengths;
    bool sent = false;
};

// failAt counts from 1: the write of that report returns false after it has been recorded. The
// default 0 never matches, because the list holds at least one report when it is compared.
Written split (const std::string& frame, std::size_t failAt = 0)
{
    Written w;
    w.sent = writeFrameAsReports (
        frame.data(), frame.size(),
        [&] (const hidreport::Report& report)
        {
            w.reports.emplace_back (reinterpret_cast<const char*> (report), hidreport::reportSize);
            return w.reports.size() != failAt;
        },
        [&] (int ms)
        {
            // The list size at this moment tells after which report the pause came, 10 for the
            // first one.
            w.pausesAfter.push_back (w.reports.size());
            w.pauseLengths.push_back (ms);
        });
    return w;
}

/** A report as read: report id, header (little-endian), the bytes, zeros up to 129. */
std::string report (std::uint16_t header, const std::string& bytes)
{
    // Reports read carry id 1, while those written carry 2. The header is taken as given and not
    // checked against the bytes, so malformed reports can be built too.
    std::string r (129, '\0');
    r[0] = 1;
    r[1] = static_cast<char> (header & 0xff);
    r[2] = static_cast<char> (header >> 8);
    r.replace (3, std::min<std::size_t> (bytes.size(), 126), bytes.substr (0, 126));
    return r;
}

std::uint16_t headerOf (const std::string& r)
{
    // The casts matter where char is signed: a low byte of 0x80 or more would otherwise turn
    // negative and fill the high byte with ones.
    return static_cast<std::uint16_t> (static_cast<unsigned char> (r[1]) | (static_cast<unsigned char> (r[2]) << 8));
}

std::vector<std::string> reassemble (ReportReassembler& reassembly, const std::vector<std::string>& reports)
{
    std::vector<std::string> frames;
    // The frame is taken as soon as apply reports it complete, before the next report is fed in.
    for (const auto& r : reports)
        if (reassembly.apply (reinterpret_cast<const std::uint8_t*> (r.data()), r.size()))
        {
            juce::MemoryBlock frame;
            reassembly.takeFrame (frame);
            frames.push_back (stringOf (frame));
        }
    return frames;
}
} // namespace

TEST (Reports, FramesSplitIntoReportsWithTheirHeadersAndPauses)
{
    struct Case
    {
        std::size_t size;
        std::vector<std::uint16_t> headers; // the middle header stands for every report between first and last
        std::size_t count;
        std::size_t pauses; // one after every tenth report
    };
    // The flags 0x4000 (first) and 0x8000 (last) are added to the length, so a lone report of 8
    // bytes has 0xC008. 127 bytes split into 126 and 1. 1500 leaves 114 bytes, 0x72, for the last
    // report, and 150001 leaves 61, 0x3D. At 1260 the pause comes even though the tenth report is
    // the last.
    const Case cases[] {
        { 1, { 0xC001 }, 1, 0 },
        { 8, { 0xC008 }, 1, 0 },
        { 126, { 0xC07E }, 1, 0 },
        { 127, { 0x407E, 0x8001 }, 2, 0 },
        { 1260, { 0x407E, 0x007E, 0x807E }, 10, 1 },
        { 1500, { 0x407E, 0x007E, 0x8072 }, 12, 1 },
        { 150001, { 0x407E, 0x007E, 0x803D }, 1191, 119 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto frame = countingBytes (c.size);
        const auto w = split (frame);
        EXPECT_TRUE (w.sent);
        ASSERT_EQ (w.reports.size(), c.count);

        std::string carried;
        for (std::size_t k = 0; k < w.reports.size(); ++k)
        {
            const auto& r = w.reports[k];
            // The middle header is read only with three or more reports, and those rows list three
            // headers. The shorter rows end at the first or last choice.
            const auto expected = k == 0 ? c.headers.front() : k + 1 == c.count ? c.headers.back() : c.headers[1];
            ASSERT_EQ (r[0], 2);
            ASSERT_EQ (headerOf (r), expected) << "report " << k + 1;
            const auto n = expected & 0x3fff;
            carried += r.substr (3, n);
            // For a full report the search starts at 129, the end of the string, and finds
            // nothing, as it should.
            ASSERT_EQ (r.find_first_not_of ('\0', 3 + n), std::string::npos) << "zero-filled after its bytes";
        }
        EXPECT_EQ (carried, frame);

        ASSERT_EQ (w.pausesAfter.size(), c.pauses);
        for (std::size_t p = 0; p < c.pauses; ++p)
        {
            EXPECT_EQ (w.pausesAfter[p], 10 * (p + 1));
            EXPECT_EQ (w.pauseLengths[p], 6);
        }
    }
}

TEST (Reports, SmallFramesAreOneReportOfGoldenBytes)
{
    // Reports have a fixed size, so the expected bytes are filled with zeros up to 129.
    const auto padded = [] (const char* hex) { return hexOf (bytesFromHex (hex) + std::string (129 - bytesFromHex (hex).size(), '\0')); };
    struct Case
    {
        const char* frame;
        const char* report;
    };
    const Case cases[] {
        { "AB", "02 01 C0 AB" },
        { "00 01 02 03 04 05 06 07", "02 08 C0 00 01 02 03 04 05 06 07" },
        { "08 01 10 00 18 01 20 00 00 00 00 00 00 00", "02 0E C0 08 01 10 00 18 01 20 00 00 00 00 00 00 00" }, // keep-alive online
        { "08 01 10 00 20 00 00 00 00 00 00 00", "02 0C C0 08 01 10 00 20 00 00 00 00 00 00 00" },             // keep-alive offline
        { "08 00 10 00 31 00 00 00 00 00 00 00", "02 0C C0 08 00 10 00 31 00 00 00 00 00 00 00" },             // closing
    };
    for (const auto& c : cases)
    {
        const auto w = split (bytesFromHex (c.frame));
        ASSERT_EQ (w.reports.size(), 1u) << c.frame;
        EXPECT_EQ (hexOf (w.reports[0]), padded (c.report));
    }
}

TEST (Reports, AFailedReportFailsItsFrameAndStopsIt)
{
    // 1500 bytes would make 12 reports; the third is refused and must be the last one tried.
    const auto w = split (countingBytes (1500), 3);
    EXPECT_FALSE (w.sent);
    EXPECT_EQ (w.reports.size(), 3u);

    // An empty frame writes nothing and still counts as sent.
    const auto empty = split ({});
    EXPECT_TRUE (empty.sent);
    EXPECT_TRUE (empty.reports.empty());
}

TEST (Reports, ReassemblyNeverMixesFramesNorTakesMalformedReports)
{
    const auto f = bytesFromHex ("08 01 20 00 00 00 00 00");      // a keep-alive frame, one report
    const auto g = countingBytes (200);                       // two reports
    const auto gFirst = report (0x407E, g.substr (0, 126));
    // 200 bytes less the 126 in the first report leave 74.
    const auto gLast = report (0x8000 | 74, g.substr (126));
    // The header claims 20 bytes, but after the cut to 10 only 7 follow the 3 bytes of id and
    // header.
    auto shortRead = report (0xC014, countingBytes (20));
    shortRead.resize (10);

    struct Case
    {
        const char* name;
        std::vector<std::string> reports;
        std::vector<std::string> frames;
        int warnings;
    };
    // One warning covers a whole broken frame, however many of its reports follow. After damage,
    // reports are skipped until one with the first flag arrives, which is why most damaged cases
    // end with a good frame that must come through.
    const Case cases[] {
        { "one report", { report (0xC008, f) }, { f }, 0 },
        { "two reports", { gFirst, gLast }, { g }, 0 },
        { "a frame below 8 bytes is dropped silently", { report (0xC007, f.substr (0, 7)), report (0xC008, f) }, { f }, 0 },
        { "a first report while a frame is open drops the partial frame", { gFirst, report (0xC008, f) }, { f }, 1 },
        { "a repeated first report starts the frame again", { gFirst, gFirst, gLast }, { g }, 1 },
        { "continuations with no frame open are dropped, with one line",
          { report (0x007E, g.substr (0, 126)), report (0x8008, f), report (0xC008, f) }, { f }, 1 },
        { "a repeated last report is dropped", { gFirst, gLast, gLast }, { g }, 1 },
        { "length 0 drops the open frame and the rest of it", { gFirst, report (0x0000, {}), gLast, report (0xC008, f) }, { f }, 1 },
        { "length 127 drops the open frame", { gFirst, report (0x807F, g.substr (126)), report (0xC008, f) }, { f }, 1 },
        { "length 0x3FFF is dropped", { report (0xFFFF, f), report (0xC008, f) }, { f }, 1 },
        { "a length beyond the bytes read is dropped", { shortRead, report (0xC008, f) }, { f }, 1 },
        { "a report too short for its header is dropped", { std::string ("\x01\x08", 2), report (0xC008, f) }, { f }, 1 },
        { "the rest of a broken frame goes without a line per report",
          { gFirst, report (0x0000, {}), report (0x0000, {}), report (0x00FF, {}), gLast, report (0xC008, f) }, { f }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LogCapture log;
        ReportReassembler reassembly ("sim");
        const auto frames = reassemble (reassembly, c.reports);
        ASSERT_EQ (frames.size(), c.frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ (hexOf (frames[i]), hexOf (c.frames[i]));
        EXPECT_EQ (log.linesWith ("[WARN ]").size(), c.warnings);
        EXPECT_EQ (log.linesWith ("[ERROR]").size(), 0);
        // No case may leave a partial frame behind, whether it was completed or dropped.
        EXPECT_FALSE (reassembly.isFrameOpen());
    }
}

TEST (Reports, AFrameBeyond64MiBIsDroppedWithAnErrorLine)
{
    // Feeds one frame of the given size, reusing a single report and rewriting only its header. A
    // size of 8 gives one report with 0xC008. Returns the number of completed frames, which stay
    // in the reassembler until taken.
    const auto feed = [] (ReportReassembler& reassembly, std::size_t size)
    {
        std::string r = report (0, std::string (126, 'x'));
        int frames = 0;
        for (std::size_t offset = 0; offset < size; offset += 126)
        {
            const auto n = std::min<std::size_t> (126, size - offset);
            const auto header = static_cast<std::uint16_t> (n | (offset == 0 ? 0x4000 : 0) | (offset + n == size ? 0x8000 : 0));
            r[1] = static_cast<char> (header & 0xff);
            r[2] = static_cast<char> (header >> 8);
            if (reassembly.apply (reinterpret_cast<const std::uint8_t*> (r.data()), r.size()))
                ++frames;
        }
        return frames;
    };

    LogCapture log;
    ReportReassembler reassembly ("sim");
    // The limit is inclusive: a frame of exactly the maximum size is accepted.
    ASSERT_EQ (feed (reassembly, DeviceMessage::maxFrameSize), 1);
    juce::MemoryBlock frame;
    reassembly.takeFrame (frame);
    EXPECT_EQ (frame.getSize(), DeviceMessage::maxFrameSize);
    EXPECT_EQ (log.linesWith ("[ERROR]").size(), 0);

    // One byte more must be dropped, with one error line for the whole frame.
    EXPECT_EQ (feed (reassembly, DeviceMessage::maxFrameSize + 1), 0);
    EXPECT_EQ (log.linesWith ("[ERROR]").size(), 1);
    EXPECT_EQ (log.linesWith ("[WARN ]").size(), 0); // the rest of the frame goes without a line per report

    // A small frame straight afterwards shows that the reassembler recovers from the drop.
    EXPECT_EQ (feed (reassembly, 8), 1);
}
