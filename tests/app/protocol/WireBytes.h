#pragma once

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include "support/HexBytes.h"

#include <string>

namespace malvor::test
{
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
