#pragma once

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace malvor::test
{
/** "08 03 1A 00" to its bytes; spaces are ignored. */
inline std::string bytesFromHex (std::string_view hex)
{
    std::string bytes;
    int high = -1;
    for (const char c : hex)
    {
        if (std::isspace (static_cast<unsigned char> (c)))
            continue;
        if (! std::isxdigit (static_cast<unsigned char> (c)))
            throw std::invalid_argument ("not a hex digit");
        const int nibble = std::isdigit (static_cast<unsigned char> (c)) ? c - '0' : std::toupper (c) - 'A' + 10;
        if (high < 0)
            high = nibble;
        else
        {
            bytes.push_back (static_cast<char> ((high << 4) | nibble));
            high = -1;
        }
    }
    if (high >= 0)
        throw std::invalid_argument ("odd number of hex digits");
    return bytes;
}

/** Bytes as upper-case hex pairs separated by spaces, for readable failures. */
inline std::string hexOf (std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes)
    {
        if (! hex.empty())
            hex.push_back (' ');
        const auto b = static_cast<unsigned char> (c);
        hex.push_back (digits[b >> 4]);
        hex.push_back (digits[b & 15]);
    }
    return hex;
}

/** Serialised with map entries in key order, so that expected bytes are stable. */
inline std::string wireOf (const google::protobuf::Message& message)
{
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream (&bytes);
        google::protobuf::io::CodedOutputStream coded (&stream);
        coded.SetSerializationDeterministic (true);
        message.SerializeToCodedStream (&coded);
    }
    return bytes;
}

inline bool sameMessage (const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    return google::protobuf::util::MessageDifferencer::Equals (a, b);
}
} // namespace malvor::test

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace malvor::test
{
/** One worked example: a message as the code builds it, and the bytes it must be on the
    wire. Optionally other encodings of the same content that a reader must accept. */
struct GoldenCase
{
    std::string what;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    std::string wire;
    std::vector<std::string> alsoReadFrom {};
};

template <typename MessageType>
GoldenCase golden (std::string what, std::function<void (MessageType&)> fill, std::string wire,
                   std::vector<std::string> alsoReadFrom = {})
{
    return { std::move (what),
             [fill] {
                 auto message = std::make_unique<MessageType>();
                 fill (*message);
                 return std::unique_ptr<google::protobuf::Message> (std::move (message));
             },
             std::move (wire), std::move (alsoReadFrom) };
}

/** Serialises to exactly the expected bytes, parses them back to an equal message (presence
    included) that serialises the same again, and reads the alternative encodings alike. */
inline void expectGolden (const GoldenCase& c)
{
    SCOPED_TRACE (c.what);
    const auto message = c.build();
    const auto expected = bytesFromHex (c.wire);
    EXPECT_EQ (hexOf (wireOf (*message)), hexOf (expected));
    EXPECT_EQ (message->ByteSizeLong(), expected.size());

    auto inputs = c.alsoReadFrom;
    inputs.insert (inputs.begin(), c.wire);
    for (const auto& input : inputs)
    {
        SCOPED_TRACE ("reading " + input);
        std::unique_ptr<google::protobuf::Message> parsed (message->New());
        ASSERT_TRUE (parsed->ParseFromString (bytesFromHex (input)));
        EXPECT_TRUE (sameMessage (*message, *parsed)) << parsed->DebugString();
        EXPECT_EQ (hexOf (wireOf (*parsed)), hexOf (expected));
    }
}

/** Bytes that must not parse as the given message class. */
struct MalformedCase
{
    std::string what;
    const google::protobuf::Message* prototype;
    std::string wire;
};

inline void expectParseFailure (const MalformedCase& c)
{
    SCOPED_TRACE (c.what);
    std::unique_ptr<google::protobuf::Message> parsed (c.prototype->New());
    EXPECT_FALSE (parsed->ParseFromString (bytesFromHex (c.wire)));
}
} // namespace malvor::test
