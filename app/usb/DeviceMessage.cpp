/*
 * Converts between protobuf messages and the byte frames that travel on the link. Outgoing,
 * setType and setPayload fill the record and encode appends the trailer to a copy of the payload.
 * Incoming, decodeTrailer must come first because decodePayload relies on the flags it stored, and
 * parsePayload then turns the bytes into a message of the stored type. Failures are logged and
 * reported as false, except in setPayload, which leaves an empty payload instead.
 */
#include "app/usb/DeviceMessage.h"

#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_core/logmessage/Logger.h"

#include <limits>

namespace velmo::malvor::usb
{
namespace
{
// Types whose records are flagged encrypted. The program carries no transform and
// no key, so the set is empty and every record it builds goes out in the clear.
constexpr bool isFlaggedType (int) noexcept { return false; }

constexpr int gzipWindowBits = 15 + 16; // zlib's window size with the gzip wrapper

void writeInt32LittleEndian (std::uint8_t* out, juce::int32 value) noexcept
{
    // Shifting the unsigned value keeps negative types well defined and makes the byte order
    // independent of the machine: 258 is written as 02 01 00 00.
    const auto bits = static_cast<std::uint32_t> (value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t> (bits >> (8 * i));
}

juce::int32 readInt32LittleEndian (const std::uint8_t* in) noexcept
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t> (in[i]) << (8 * i);
    return static_cast<juce::int32> (bits);
}

juce::MemoryBlock gzip (const juce::MemoryBlock& bytes)
{
    juce::MemoryOutputStream out;
    {
        // The inner scope matters: destroying the compressor flushes its last block and the gzip
        // ending into the output, so reading the output any earlier would give a truncated stream.
        // Level -1 selects zlib's default compression.
        juce::GZIPCompressorOutputStream compressor (out, -1, gzipWindowBits);
        compressor.write (bytes.getData(), bytes.getSize());
    }
    return out.getMemoryBlock();
}

/** Inflates a gzip stream into memory. False when the result would exceed the limit;
    bytes that do not inflate leave whatever came out before them. */
bool gunzip (const void* data, std::size_t size, juce::MemoryBlock& result)
{
    juce::GZIPDecompressorInputStream inflater (new juce::MemoryInputStream (data, size, false), true,
                                                juce::GZIPDecompressorInputStream::gzipFormat);
    juce::MemoryOutputStream out;
    juce::HeapBlock<char> chunk (65536);
    for (;;)
    {
        const auto n = inflater.read (chunk.get(), 65536);
        if (n <= 0)
            break;
        // Checked before the chunk is appended, so the output never holds more than maxFrameSize,
        // however far a small input would expand. A result of exactly that size still passes. On
        // false the caller's block is left untouched.
        if (out.getDataSize() + static_cast<std::size_t> (n) > DeviceMessage::maxFrameSize)
            return false;
        out.write (chunk.get(), static_cast<std::size_t> (n));
    }
    result = out.getMemoryBlock();
    return true;
}
} // namespace

DeviceMessage& DeviceMessage::setType (int messageType)
{
    type = messageType;
    encrypted = isFlaggedType (messageType);
    compressed = false;
    return *this;
}

DeviceMessage& DeviceMessage::setPayload (const google::protobuf::Message& message)
{
    const auto size = message.ByteSizeLong();
    bool serialised = false;
    // SerializeToArray takes its size as an int, so a message above 2147483647 bytes counts as
    // failed instead of being cast to a wrong length.
    if (size <= static_cast<std::size_t> (std::numeric_limits<int>::max()))
    {
        payload.setSize (size, true);
        serialised = message.SerializeToArray (payload.getData(), static_cast<int> (size));
    }

    if (! serialised)
    {
        payload.reset();
        VELMO_LOG_ERROR ("Could not serialise a " << juce::String (message.GetTypeName()) << " of type " << type
                                                  << " for " << devicePath);
    }

    // Running setType again also clears a compressed flag left by an earlier decodeTrailer, so a
    // new payload is not taken for gzip data. After a failure the encrypted flag is cleared as
    // well.
    setType (type);
    encrypted = serialised && encrypted;
    return *this;
}

bool DeviceMessage::parsePayload (google::protobuf::Message& message) const
{
    // The descriptors must match before anything is parsed, because the reflection Swap below
    // requires both messages to be of the same type.
    const auto* prototype = MessageCatalogue::prototype (type);
    if (prototype == nullptr || prototype->GetDescriptor() != message.GetDescriptor())
    {
        VELMO_LOG_ERROR ("A payload of message type " << type << " is not a "
                                                      << juce::String (message.GetTypeName()));
        return false;
    }

    auto parsed = MessageCatalogue::parse (type, payload.getData(), payload.getSize());
    if (parsed == nullptr)
    {
        VELMO_LOG_ERROR ("The payload of a message of type " << type << " (" << (int) payload.getSize()
                                                            << " bytes) does not parse");
        return false;
    }

    // Parsing went into a separate object, so the caller's message changes only on success.
    // Swapping exchanges the contents and avoids a deep copy.
    message.GetReflection()->Swap (&message, parsed.get());
    return true;
}

bool DeviceMessage::encode (juce::MemoryBlock& frame) const
{
    // Not even an empty payload: a flagged record never goes out untransformed.
    if (encrypted)
    {
        VELMO_LOG_ERROR ("A message of type " << type << " is flagged encrypted, and no transform exists: not sent");
        return false;
    }

    juce::MemoryBlock bytes (payload);
    if (compressed && ! bytes.isEmpty())
        bytes = gzip (bytes);

    // Zero initialisation also fixes the two padding bytes. Type 258 with no flags gives the
    // trailer 02 01 00 00 00 00 00 00.
    std::uint8_t trailer[trailerSize] {};
    writeInt32LittleEndian (trailer, type);
    trailer[4] = encrypted ? 1 : 0;
    trailer[5] = compressed ? 1 : 0;
    bytes.append (trailer, trailerSize);
    frame = std::move (bytes);
    return true;
}

bool DeviceMessage::decodeTrailer (const juce::MemoryBlock& frame)
{
    if (frame.getSize() < trailerSize)
    {
        VELMO_LOG_ERROR ("Dropped a frame of " << (int) frame.getSize() << " bytes from " << devicePath
                                               << ": shorter than its trailer");
        return false;
    }

    // The trailer is located from the end, since the frame carries no payload length: in a 20-byte
    // frame it starts at offset 12. The type is stored before it is checked, so a rejected frame
    // still changes this message's type.
    const auto* trailer = static_cast<const std::uint8_t*> (frame.getData()) + frame.getSize() - trailerSize;
    type = readInt32LittleEndian (trailer);
    if (! MessageCatalogue::isMessageType (type))
    {
        VELMO_LOG_ERROR ("Dropped a frame from " << devicePath << ": message type " << type << " names no message");
        return false;
    }

    encrypted = trailer[4] != 0;
    compressed = trailer[5] != 0;
    return true;
}

bool DeviceMessage::decodePayload (const juce::MemoryBlock& frame)
{
    // Even an empty payload: a flagged frame is never handed on to be parsed.
    if (encrypted)
    {
        VELMO_LOG_ERROR ("Dropped a message of type " << type << " from " << devicePath
                                                      << ": it is flagged encrypted, and no transform exists");
        return false;
    }

    // The sizes are unsigned, so subtracting without the comparison would wrap to a huge length
    // for a frame shorter than the trailer. A frame of exactly 8 bytes is valid and gives an empty
    // payload.
    const auto size = frame.getSize() > trailerSize ? frame.getSize() - trailerSize : 0;
    if (size == 0)
    {
        payload.reset();
        return true;
    }

    if (! compressed)
    {
        payload.replaceAll (frame.getData(), size);
        return true;
    }

    if (! gunzip (frame.getData(), size, payload))
    {
        payload.reset();
        VELMO_LOG_ERROR ("Dropped a message of type " << type << " from " << devicePath
                                                      << ": its payload inflates beyond "
                                                      << (int) (maxFrameSize >> 20) << " MiB");
        return false;
    }
    return true;
}
} // namespace velmo::malvor::usb
