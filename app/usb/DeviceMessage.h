#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace google::protobuf
{
class Message;
}

namespace velmo::malvor::usb
{
/** One protocol message between the application and a unit: the unit's path,
    the message type, the serialised payload and its transport flags.

    On the link a message travels as a frame: the payload bytes followed by an
    8-byte trailer (type as int32 little-endian, encrypted flag byte, compressed
    flag byte, two padding bytes). */
class DeviceMessage
{
public:
    static constexpr std::size_t trailerSize = 8;

    /** Bound on what a peer can make us hold: a reassembled frame and an inflated
        payload larger than this are dropped. */
    static constexpr std::size_t maxFrameSize = std::size_t { 64 } * 1024 * 1024;

    DeviceMessage() = default;
    explicit DeviceMessage (const juce::String& path) : devicePath (path) {}

    const juce::String& getDevicePath() const noexcept { return devicePath; }
    int getType() const noexcept { return type; }
    const juce::MemoryBlock& getPayload() const noexcept { return payload; }
    bool isEncrypted() const noexcept { return encrypted; }
    bool isCompressed() const noexcept { return compressed; }

    /** Stores the type and derives the flags from it: the encrypted flag for a
        flagged type, the compressed flag always cleared. */
    DeviceMessage& setType (int messageType);

    /** Serialises the message into the payload; on failure the payload is empty and
        an error is logged. The flags are derived from the stored type again. */
    DeviceMessage& setPayload (const google::protobuf::Message& message);

    /** Parses the payload into the message, which must be of the stored type's class.
        False, with an error logged, when the class is not the type's or the bytes do
        not parse. */
    bool parsePayload (google::protobuf::Message& message) const;

    /** The frame of this message: the payload (gzip-compressed when flagged so)
        followed by the trailer. False, with nothing produced, for a record flagged
        encrypted: the program carries no transform. */
    bool encode (juce::MemoryBlock& frame) const;

    /** Reads type and flags from the last 8 bytes of a received frame. False, with an
        error logged, for a frame shorter than a trailer or a type that names no
        message class. */
    bool decodeTrailer (const juce::MemoryBlock& frame);

    /** Takes the payload from the bytes before the trailer, inflating it when the
        compressed flag is set. False, with an error logged, for a frame flagged
        encrypted or a payload that inflates beyond maxFrameSize. Call after
        decodeTrailer. */
    bool decodePayload (const juce::MemoryBlock& frame);

private:
    juce::String devicePath;
    juce::int32 type = 0;
    juce::MemoryBlock payload;
    bool encrypted = false;
    bool compressed = false;
};
} // namespace velmo::malvor::usb
