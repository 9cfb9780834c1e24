// Large payloads cut into chunks of 150,000 bytes.
#include "app/usb/DeviceReportStream.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using velmo::malvor::usb::DeviceReportStream;

namespace
{
using Calls = std::vector<std::pair<unsigned long, int>>; // chunk length, status

// Notes the size and status of each chunk and checks its address against the running offset. This
// also proves that the stream hands out pointers into the payload itself, not copies.
struct Recorder
{
    Calls calls;
    const char* base = nullptr;
    unsigned long expectedOffset = 0;

    // The callback captures this, so the recorder must outlive it and stay at the same address.
    DeviceReportStream::Callback callback()
    {
        return [this] (const char* data, unsigned long size, DeviceReportStream::Status status)
        {
            EXPECT_EQ (data, base + expectedOffset); // chunks in order, without gaps
            expectedOffset += size;
            calls.emplace_back (size, status);
        };
    }
};
} // namespace

TEST (ReportStream, CutsPayloadsIntoChunksWithTheLastOneMarked)
{
    // Status 1 means more chunks follow and 2 marks the last. An empty payload still gives one
    // call, of size 0, so the receiver sees an end. An exact multiple such as 300000 ends with a
    // full chunk, not an extra empty one.
    const std::pair<std::size_t, Calls> cases[] {
        { 0, { { 0, 2 } } },
        { 1, { { 1, 2 } } },
        { 150000, { { 150000, 2 } } },
        { 150001, { { 150000, 1 }, { 1, 2 } } },
        { 300000, { { 150000, 1 }, { 150000, 2 } } },
        { 300001, { { 150000, 1 }, { 150000, 1 }, { 1, 2 } } },
    };
    for (const auto& [size, expected] : cases)
    {
        SCOPED_TRACE (size);
        juce::MemoryBlock payload (size, true);

        Recorder all;
        all.base = static_cast<const char*> (payload.getData());
        DeviceReportStream stream (payload);
        EXPECT_EQ (stream.getStatus(), DeviceReportStream::notStarted);
        stream.writeAll (all.callback());
        EXPECT_EQ (all.calls, expected);
        EXPECT_EQ (stream.getStatus(), DeviceReportStream::lastChunk);

        stream.writeAll (all.callback()); // after the last chunk: nothing
        stream.writeNext (all.callback());
        EXPECT_EQ (all.calls, expected);

        // A second stream over the same payload, stepped by hand, must give the same calls as
        // writeAll, with the status matching after each step.
        Recorder oneByOne;
        oneByOne.base = all.base;
        DeviceReportStream stepped (payload);
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            stepped.writeNext (oneByOne.callback());
            EXPECT_EQ (static_cast<int> (stepped.getStatus()), expected[i].second);
        }
        EXPECT_EQ (oneByOne.calls, expected);
    }
}

TEST (ReportStream, WithoutACallbackWriteAllMovesToTheEnd)
{
    // 400000 bytes would make three chunks, so reaching lastChunk takes more than one step.
    juce::MemoryBlock payload (400000, true);
    DeviceReportStream stream (payload);
    stream.writeAll (nullptr);
    EXPECT_EQ (stream.getStatus(), DeviceReportStream::lastChunk);

    Recorder after;
    stream.writeNext (after.callback());
    EXPECT_TRUE (after.calls.empty());
}

TEST (ReportStream, ATextCountsItsUtf8Bytes)
{
    const auto text = juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"); // "été": 3 characters, 5 bytes
    DeviceReportStream stream (text);
    Recorder r;
    // The expected address is the text's own UTF-8 buffer, so text must stay alive while the
    // stream is used.
    r.base = text.toRawUTF8();
    stream.writeAll (r.callback());
    EXPECT_EQ (r.calls, (Calls { { 5, 2 } }));
}
