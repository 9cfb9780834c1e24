#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <string>

namespace malvor::test
{
/** One frame as the simulated unit sees it: the message type, the trailer's flags and
    the payload bytes as they travel (compressed when the flag says so). */
struct UnitFrame
{
    int type = 0;
    std::string payload;
    bool encrypted = false;
    bool compressed = false;

    static UnitFrame of (int type, const google::protobuf::Message& message)
    {
        return { type, message.SerializeAsString() };
    }

    /** The payload followed by the 8-byte trailer. */
    std::string bytes() const
    {
        std::string frame = payload;
        const auto bits = static_cast<std::uint32_t> (type);
        for (int i = 0; i < 4; ++i)
            frame.push_back (static_cast<char> ((bits >> (8 * i)) & 0xff));
        frame.push_back (encrypted ? 1 : 0);
        frame.push_back (compressed ? 1 : 0);
        frame.append (2, '\0');
        return frame;
    }

    /** A frame from its bytes; type 0 for fewer than 8 bytes. */
    static UnitFrame fromBytes (const std::string& frame)
    {
        UnitFrame result;
        if (frame.size() < 8)
            return result;
        const auto* trailer = reinterpret_cast<const unsigned char*> (frame.data() + frame.size() - 8);
        result.type = static_cast<int> (trailer[0] | (trailer[1] << 8) | (trailer[2] << 16)
                                        | (static_cast<std::uint32_t> (trailer[3]) << 24));
        result.encrypted = trailer[4] != 0;
        result.compressed = trailer[5] != 0;
        result.payload = frame.substr (0, frame.size() - 8);
        return result;
    }

    template <typename Message>
    Message parsed() const
    {
        Message message;
        message.ParseFromString (payload);
        return message;
    }
};
} // namespace malvor::test
