// Frames: a payload and its 8-byte trailer, as the program builds and reads them.
#include "LinkBytes.h"

#include "support/LogCapture.h"

#include "app/usb/DeviceMessage.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

using velmo::malvor::usb::DeviceMessage;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;
using namespace malvor::test;

namespace pb = malvor_protobuf_v2;

namespace
{
// A failed encode is recorded by EXPECT_TRUE but does not stop the test; the hex returned then
// fails the caller's comparison as well.
std::string encoded (const DeviceMessage& message)
{
    juce::MemoryBlock frame;
    EXPECT_TRUE (message.encode (frame));
    return hexOf (frame);
}

pb::KeepAliveMessage keepAlive (bool online)
{
    pb::KeepAliveMessage message;
    message.set_action (MessageAction::UPDATE);
    // Set although it is 0, because the field tracks presence: it travels as 10 00. is_online does
    // not, so an offline keep-alive has no third field at all, as the golden bytes show.
    message.set_request_id (0);
    message.set_is_online (online);
    return message;
}

int errorLines (const LogCapture& log)
{
    return log.linesWith ("[ERROR]").size();
}
} // namespace

TEST (Frame, BuiltFramesHaveTheirGoldenBytes)
{
    pb::ConnectionMessage closing;
    // Both fields are set to their zero values and both are still written, which gives the payload
    // 08 00 10 00.
    closing.set_request_id (0);
    closing.set_connected (false);

    pb::VersionMessage versionRead;
    versionRead.set_action (MessageAction::READ);

    struct Case
    {
        const char* name;
        DeviceMessage message;
        const char* frame;
    };
    // The trailer is the type as four little-endian bytes, a byte each for encrypted and
    // compressed, and two more bytes. For the first row, 08 01 10 00 18 01 is the payload with
    // action, request id and online flag, and 20 00 00 00 is type 32, the keep-alive. A message
    // without a payload is its trailer alone.
    const Case cases[] {
        { "keep-alive online", DeviceMessage ("p").setType (MalvorMessageType::KeepAlive).setPayload (keepAlive (true)),
          "08 01 10 00 18 01 20 00 00 00 00 00 00 00" },
        { "keep-alive offline", DeviceMessage ("p").setType (MalvorMessageType::KeepAlive).setPayload (keepAlive (false)),
          "08 01 10 00 20 00 00 00 00 00 00 00" },
        { "closing", DeviceMessage ("p").setType (MalvorMessageType::Connection).setPayload (closing),
          "08 00 10 00 31 00 00 00 00 00 00 00" },
        { "version read", DeviceMessage ("p").setType (MalvorMessageType::Version).setPayload (versionRead),
          "08 03 0A 00 00 00 00 00 00 00" },
        { "empty payload", DeviceMessage ("p").setType (MalvorMessageType::RemoteControl), "48 00 00 00 00 00 00 00" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (c.message.isEncrypted()); // no type is flagged: the program has no transform
        EXPECT_FALSE (c.message.isCompressed());
        EXPECT_EQ (encoded (c.message), hexOf (bytesFromHex (c.frame)));
    }
}

TEST (Frame, ReceivedFramesDecodeOrAreDropped)
{
    struct Case
    {
        const char* name;
        const char* frame;
        // The two results are separate because decoding has two steps: a frame can have a valid
        // trailer and still have its payload refused.
        bool trailerOk;
        bool payloadOk;
        // Checked even when the trailer is refused: an unknown type such as 73 or -1 stays
        // readable in the message, while a frame too short to hold a trailer leaves 0.
        int type;
        const char* payload;
        int errors;
    };
    // Keep-alive payload 08 01 10 00 18 01, gzip-wrapped and zlib-wrapped.
    const Case cases[] {
        { "8 bytes: empty payload", "20 00 00 00 00 00 00 00", true, true, 32, "", 0 },
        { "padding is ignored", "08 01 20 00 00 00 00 00 AB CD", true, true, 32, "08 01", 0 },
        { "7 bytes", "20 00 00 00 00 00 00", false, false, 0, "", 1 },
        { "type 0", "08 01 00 00 00 00 00 00 00 00", false, false, 0, "", 1 },
        { "type 73", "08 01 49 00 00 00 00 00 00 00", false, false, 73, "", 1 },
        { "type 58 has no message class", "08 01 3A 00 00 00 00 00 00 00", false, false, 58, "", 1 },
        { "negative type", "08 01 FF FF FF FF 00 00 00 00", false, false, -1, "", 1 },
        { "type 72", "08 01 48 00 00 00 00 00 00 00", true, true, 72, "08 01", 0 },
        { "gzip payload inflates", "1F 8B 08 00 00 00 00 00 02 03 E3 60 14 60 90 60 04 00 2E F5 F4 C5 06 00 00 00"
                                   " 20 00 00 00 00 01 00 00",
          true, true, 32, "08 01 10 00 18 01", 0 },
        { "zlib is not gzip", "78 9C E3 60 14 60 90 60 04 00 00 AC 00 33 20 00 00 00 00 01 00 00", true, true, 32, "", 0 },
        { "flagged encrypted", "08 01 10 00 18 01 20 00 00 00 01 00 00 00", true, false, 32, "", 1 },
        { "flagged encrypted, empty", "20 00 00 00 01 00 00 00", true, false, 32, "", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Made anew for each case, so that the errors of one row are not added to the next.
        LogCapture log;
        const auto frame = blockOf (c.frame);
        DeviceMessage message ("p");
        const bool trailerOk = message.decodeTrailer (frame);
        EXPECT_EQ (trailerOk, c.trailerOk);
        EXPECT_EQ (message.getType(), c.type);
        // decodePayload() relies on the type and flags that decodeTrailer() has read, so it is
        // called only after that has succeeded.
        if (trailerOk)
        {
            EXPECT_EQ (message.decodePayload (frame), c.payloadOk);
            if (c.payloadOk)
            {
                EXPECT_EQ (hexOf (message.getPayload()), hexOf (bytesFromHex (c.payload)));
            }
        }
        EXPECT_EQ (errorLines (log), c.errors);
    }
}

TEST (Frame, AnEmptyPayloadParsesWithEveryFieldAbsent)
{
    DeviceMessage message ("p");
    const auto frame = blockOf ("20 00 00 00 00 00 00 00");
    ASSERT_TRUE (message.decodeTrailer (frame) && message.decodePayload (frame));
    pb::KeepAliveMessage parsed;
    // Set to true beforehand, so that the false below proves that parsing clears the old content
    // instead of merging into it.
    parsed.set_is_online (true);
    ASSERT_TRUE (message.parsePayload (parsed));
    EXPECT_FALSE (parsed.has_request_id());
    EXPECT_FALSE (parsed.is_online());
}

TEST (Frame, ParsingChecksTheClassAndTheBytes)
{
    LogCapture log;
    auto message = DeviceMessage ("p").setType (MalvorMessageType::KeepAlive).setPayload (keepAlive (true));

    pb::KeepAliveMessage right;
    EXPECT_TRUE (message.parsePayload (right));
    EXPECT_TRUE (right.is_online());
    EXPECT_EQ (errorLines (log), 0);

    pb::ConnectionMessage wrongClass; // a keep-alive payload read as another message
    // The bytes alone would hardly give this away, since a connection payload also starts with
    // fields 08 and 10; the refusal comes from comparing the class with the message's type.
    EXPECT_FALSE (message.parsePayload (wrongClass));
    EXPECT_EQ (errorLines (log), 1);

    DeviceMessage garbled ("p");
    // Both payload bytes have the continuation bit set, so the first protobuf tag never ends. The
    // decoding steps do not look into the payload, and only parsing finds the damage.
    const auto frame = blockOf ("FF FF 20 00 00 00 00 00 00 00");
    ASSERT_TRUE (garbled.decodeTrailer (frame) && garbled.decodePayload (frame));
    EXPECT_FALSE (garbled.parsePayload (right));
    EXPECT_EQ (errorLines (log), 2);

    // A message that was neither given a type nor decoded has no class to parse into, so it is
    // refused even with a matching target. The log is shared by the whole test, so the error count
    // runs up to 3.
    DeviceMessage untyped ("p");
    EXPECT_FALSE (untyped.parsePayload (right));
    EXPECT_EQ (errorLines (log), 3);
}

TEST (Frame, SetTypeClearsTheCompressedFlagOfAReceivedRecord)
{
    DeviceMessage message ("p");
    const auto frame = blockOf ("20 00 00 00 00 01 00 00");
    ASSERT_TRUE (message.decodeTrailer (frame));
    ASSERT_TRUE (message.isCompressed());
    // A message reused for sending must not inherit the flag of the record it was received as, or
    // its plain payload would go out compressed.
    message.setType (MalvorMessageType::KeepAlive);
    EXPECT_FALSE (message.isCompressed());
}

TEST (Frame, ARecordFlaggedCompressedEncodesAsGzip)
{
    DeviceMessage message ("p");
    // The payload is the gzip form of 08 01 10 00 18 01. Decoding inflates it but leaves the
    // compressed flag set, and that flag is what makes encode() compress again.
    const auto frame = blockOf ("1F 8B 08 00 00 00 00 00 02 03 E3 60 14 60 90 60 04 00 2E F5 F4 C5 06 00 00 00"
                                " 20 00 00 00 00 01 00 00");
    ASSERT_TRUE (message.decodeTrailer (frame) && message.decodePayload (frame));

    juce::MemoryBlock again;
    ASSERT_TRUE (message.encode (again));
    const auto bytes = stringOf (again);
    // Only the trailer and the first two bytes are compared, because the deflate data in between
    // may differ between compressors. Decoding the result again checks the content.
    EXPECT_EQ (hexOf (bytes.substr (bytes.size() - 8)), "20 00 00 00 00 01 00 00");
    EXPECT_EQ (hexOf (bytes.substr (0, 2)), "1F 8B"); // the gzip wrapper

    DeviceMessage back ("p");
    ASSERT_TRUE (back.decodeTrailer (again) && back.decodePayload (again));
    EXPECT_EQ (hexOf (back.getPayload()), "08 01 10 00 18 01");
}

TEST (Frame, AReceivedRecordFlaggedEncryptedIsNeverEncoded)
{
    LogCapture log;
    DeviceMessage message ("p");
    // Only the trailer is read, as decodePayload() would refuse the record; the flag alone is
    // enough for encode() to fail, log one error and leave the block empty.
    ASSERT_TRUE (message.decodeTrailer (blockOf ("08 01 20 00 00 00 01 00 00 00")));
    juce::MemoryBlock frame;
    EXPECT_FALSE (message.encode (frame));
    EXPECT_TRUE (frame.isEmpty());
    EXPECT_EQ (errorLines (log), 1);
}

TEST (Frame, APayloadInflatingBeyond64MiBIsDropped)
{
    // Builds a complete frame whose gzip payload inflates to exactly size zero bytes, while the
    // frame itself stays small.
    const auto inflatesTo = [] (std::size_t size)
    {
        juce::MemoryOutputStream out;
        {
            // 15 + 16 asks zlib for the largest window with a gzip wrapper. The scope matters: the
            // destructor writes the end of the stream, so the block may be taken from out only
            // after it.
            juce::GZIPCompressorOutputStream gzip (out, 1, 15 + 16);
            const juce::HeapBlock<char> zeros (1 << 20, true);
            for (std::size_t left = size; left > 0;)
            {
                // Writes at most 1 MiB at a time from the same zeroed buffer, so the test need not
                // hold the whole input. For the limit plus one byte, the last round writes a
                // single byte.
                const auto n = std::min<std::size_t> (left, 1 << 20);
                gzip.write (zeros.get(), n);
                left -= n;
            }
        }
        auto frame = out.getMemoryBlock();
        // The trailer for type 32 with the compressed flag set, without which the payload would
        // not be inflated.
        frame.append (bytesFromHex ("20 00 00 00 00 01 00 00").data(), 8);
        return frame;
    };

    LogCapture log;
    {
        // The limit itself is still allowed: a payload of exactly maxFrameSize bytes is kept whole
        // and logs nothing.
        const auto frame = inflatesTo (DeviceMessage::maxFrameSize);
        DeviceMessage message ("p");
        ASSERT_TRUE (message.decodeTrailer (frame));
        EXPECT_TRUE (message.decodePayload (frame));
        EXPECT_EQ (message.getPayload().getSize(), DeviceMessage::maxFrameSize);
    }
    EXPECT_EQ (errorLines (log), 0);
    {
        // One byte more and the payload is dropped altogether, not cut to the limit: the message
        // is left empty and one error is logged.
        const auto frame = inflatesTo (DeviceMessage::maxFrameSize + 1);
        DeviceMessage message ("p");
        ASSERT_TRUE (message.decodeTrailer (frame));
        EXPECT_FALSE (message.decodePayload (frame));
        EXPECT_TRUE (message.getPayload().isEmpty());
    }
    EXPECT_EQ (errorLines (log), 1);
}
