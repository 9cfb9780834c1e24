#include "app/core/Utf8Text.h"

#include "WireBytes.h"

#include "ProductionAutomation.pb.h"

#include <gtest/gtest.h>

using malvor::test::bytesFromHex;
using malvor::test::hexOf;
using velmo::malvor::usb::Utf8Text;

namespace
{
constexpr const char* FFFD = "EF BF BD";

std::string replaced (std::initializer_list<const char*> parts)
{
    std::string hex;
    for (const auto* part : parts)
        hex += std::string (part) + " ";
    return hex;
}

// Bytes the unit would reject, and what they become: one U+FFFD per maximal ill-formed part.
const struct
{
    const char* what;
    std::string input;
    std::string repaired;
} illFormed[] = {
    { "stray continuation byte", "41 80 42", replaced ({ "41", FFFD, "42" }) },
    { "byte that never starts a sequence", "C0 41", replaced ({ FFFD, "41" }) },
    { "F5 and above", "F5 FF", replaced ({ FFFD, FFFD }) },
    { "overlong slash", "C0 AF", replaced ({ FFFD, FFFD }) },
    { "overlong three-byte form", "E0 80 AF", replaced ({ FFFD, FFFD, FFFD }) },
    { "truncated two-byte at the end", "41 C3", replaced ({ "41", FFFD }) },
    { "truncated three-byte before ASCII", "E2 82 41", replaced ({ FFFD, "41" }) },
    { "truncated four-byte at the end", "F0 9F 98", replaced ({ FFFD }) },
    { "UTF-16 surrogate", "ED A0 80", replaced ({ FFFD, FFFD, FFFD }) },
    { "above U+10FFFF", "F4 90 80 80", replaced ({ FFFD, FFFD, FFFD, FFFD }) },
    { "Latin-1 text", "4E 61 EF 76 65", replaced ({ "4E 61", FFFD, "76 65" }) },
    { "two bad sequences in a row", "E2 28 A1", replaced ({ FFFD, "28", FFFD }) },
};

TEST (Utf8Text, IllFormedSequencesAreReplacedOneByOne)
{
    for (const auto& c : illFormed)
    {
        SCOPED_TRACE (c.what);
        const auto input = bytesFromHex (c.input);
        EXPECT_FALSE (Utf8Text::isValid (input));
        const auto output = Utf8Text::makeValid (input);
        EXPECT_EQ (hexOf (output), hexOf (bytesFromHex (c.repaired)));
        EXPECT_TRUE (Utf8Text::isValid (output));
    }
}

TEST (Utf8Text, WellFormedTextIsUnchanged)
{
    const char* wellFormed[] = {
        "",
        "41 00 42",             // an embedded NUL is a character
        "C2 80 DF BF",          // smallest and largest two-byte
        "E0 A0 80 ED 9F BF EE 80 80 EF BF BF", // around the surrogates
        "F0 90 80 80 F4 8F BF BF", // smallest and largest four-byte
        "F0 9F 8E B8 20 4C 65 61 64", // emoji and text
        "EF BF BD",             // a replacement character already there
    };
    for (const auto* hex : wellFormed)
    {
        SCOPED_TRACE (hex);
        const auto text = bytesFromHex (hex);
        EXPECT_TRUE (Utf8Text::isValid (text));
        EXPECT_EQ (Utf8Text::makeValid (text), text);
    }
}

// What protobuf refuses to parse is exactly what the repair changes: raw, each of these
// makes the message unreadable; repaired, it travels and comes back as written.
TEST (Utf8Text, RepairedTextSurvivesTheWireWhereTheRawTextWouldNot)
{
    for (const auto& c : illFormed)
    {
        SCOPED_TRACE (c.what);
        const auto raw = bytesFromHex (c.input);

        malvor_protobuf_v2::SceneLabelMessage unreadable;
        unreadable.set_label (raw);
        malvor_protobuf_v2::SceneLabelMessage received;
        EXPECT_FALSE (received.ParseFromString (unreadable.SerializeAsString()));

        BinaryPreset preset;
        preset.set_name (Utf8Text::makeValid (raw));
        preset.add_scene_labels (Utf8Text::makeValid (raw));
        (*preset.mutable_stomp_labels())[0] = Utf8Text::makeValid (raw);
        BinaryPreset stored;
        ASSERT_TRUE (stored.ParseFromString (preset.SerializeAsString()));
        EXPECT_EQ (stored.name(), Utf8Text::makeValid (raw));
        EXPECT_EQ (stored.scene_labels (0), stored.name());
        EXPECT_EQ (stored.stomp_labels().at (0), stored.name());
    }
}
} // namespace
