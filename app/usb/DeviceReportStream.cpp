#include "app/usb/DeviceReportStream.h"

#include <algorithm>
#include <limits>

namespace velmo::malvor::usb
{
namespace
{
int clampedSize (std::size_t size) noexcept
{
    return static_cast<int> (std::min (size, static_cast<std::size_t> (std::numeric_limits<int>::max())));
}
} // namespace

DeviceReportStream::DeviceReportStream (const char* bytes, int byteCount, Cut cutKind)
    : data (bytes), size (byteCount), lastChunkOffset (byteCount - std::min (byteCount, chunkSize)), cut (cutKind)
{
}

DeviceReportStream::DeviceReportStream (const juce::MemoryBlock& block, Cut cutKind)
    : DeviceReportStream (static_cast<const char*> (block.getData()), clampedSize (block.getSize()), cutKind)
{
}

DeviceReportStream::DeviceReportStream (const juce::String& text, Cut cutKind)
    : DeviceReportStream (text.toRawUTF8(), clampedSize (text.getNumBytesAsUTF8()), cutKind)
{
}

void DeviceReportStream::writeNext (const Callback& callback)
{
    if (status == lastChunk)
        return;

    // More than chunkSize bytes remain exactly while the offset is below the last chunk's
    // start, so a chunk shortened below also leaves the byte it stops at in the stream.
    status = offset < lastChunkOffset ? moreChunks : lastChunk;
    int length = std::min (size - offset, chunkSize);
    if (status == moreChunks && cut == Cut::atCodePoint)
    {
        // A UTF-8 continuation byte (10xxxxxx) at the cut means a character runs across it;
        // a well-formed character has at most three of them, so the cut moves back at most
        // three bytes. Past that the bytes are no UTF-8 anyway and the exact cut stays.
        const auto isContinuation = [this] (int at) { return (static_cast<unsigned char> (data[at]) & 0xc0) == 0x80; };
        int shortened = length;
        while (shortened > length - 3 && isContinuation (offset + shortened))
            --shortened;
        if (! isContinuation (offset + shortened))
            length = shortened;
    }
    if (callback)
        callback (data + offset, static_cast<unsigned long> (length), status);
    offset += length;
}

void DeviceReportStream::writeAll (const Callback& callback)
{
    if (status == lastChunk)
        return;

    if (! callback)
    {
        offset = size;
        status = lastChunk;
        return;
    }

    while (status != lastChunk)
        writeNext (callback);
}
} // namespace velmo::malvor::usb
