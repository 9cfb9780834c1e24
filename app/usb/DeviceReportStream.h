#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::usb
{
/** Cuts a large payload into chunks of at most 150,000 bytes, each handed to a
    callback with a status that tells whether more chunks follow. The source bytes
    are not copied: they must outlive the stream. */
class DeviceReportStream
{
public:
    enum Status
    {
        notStarted = 0,
        moreChunks = 1,
        lastChunk = 2
    };

    static constexpr int chunkSize = 150000;

    /** Where a chunk that is not the last one ends: after exactly chunkSize bytes, or up
        to three bytes earlier so that it ends between two UTF-8 code points (for bytes
        that go into a text field, which must hold valid UTF-8 chunk by chunk). */
    enum class Cut
    {
        exact,
        atCodePoint
    };

    using Callback = std::function<void (const char* data, unsigned long size, Status status)>;

    explicit DeviceReportStream (const juce::MemoryBlock& block, Cut cut = Cut::exact);
    /** Over the text's UTF-8 bytes, without the terminating zero. */
    explicit DeviceReportStream (const juce::String& text, Cut cut = Cut::exact);

    Status getStatus() const noexcept { return status; }

    /** Hands out the next chunk; nothing after the last one. */
    void writeNext (const Callback& callback);

    /** Hands out every remaining chunk in order; without a callback the stream just
        moves to its end. */
    void writeAll (const Callback& callback);

private:
    DeviceReportStream (const char* bytes, int byteCount, Cut cut);

    const char* data;
    int size;
    int lastChunkOffset;
    int offset = 0;
    Status status = notStarted;
    Cut cut;
};
} // namespace velmo::malvor::usb
