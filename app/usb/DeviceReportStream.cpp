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

DeviceReportStream::DeviceReportStream (const char* bytes, int byteCount)
    : data (bytes), size (byteCount), lastChunkOffset (byteCount - std::min (byteCount, chunkSize))
{
}

DeviceReportStream::DeviceReportStream (const juce::MemoryBlock& block)
    : DeviceReportStream (static_cast<const char*> (block.getData()), clampedSize (block.getSize()))
{
}

DeviceReportStream::DeviceReportStream (const juce::String& text)
    : DeviceReportStream (text.toRawUTF8(), clampedSize (text.getNumBytesAsUTF8()))
{
}

void DeviceReportStream::writeNext (const Callback& callback)
{
    if (status == lastChunk)
        return;

    status = offset < lastChunkOffset ? moreChunks : lastChunk;
    const int length = std::min (size - offset, chunkSize);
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
