// Wire form of presets: expected bytes are written out by hand from the wire format.
#include "WireBytes.h"

#include "Preset.pb.h"

#include <gtest/gtest.h>

using malvor::test::bytesFromHex;
using malvor::test::golden;
using malvor::test::hexOf;
using malvor::test::wireOf;

namespace
{
// Each case builds a message in code and names the bytes it must have. A tag byte is the field
// number times eight plus the wire type, so 38 is field 7 as a varint and 2D is field 5 as a
// 32-bit value.
TEST (PresetSchema, WorkedExamplesHaveTheirExactBytes)
{
    // A case has a label, a function that fills the message, the bytes and, where given, other
    // byte strings that mean the same message. One of these leaves out the key of a map entry,
    // which then reads as 0. Another sends an int before a float of the same choice, where the
    // later one counts.
    const std::vector<malvor::test::GoldenCase> cases {
        golden<BinaryPreset> ("empty preset", [] (auto&) {}, ""),
        golden<BinaryPreset> ("default scene 0 that was set is written", [] (auto& p) { p.set_default_scene (0); }, "38 00"),
        golden<BinaryPreset> ("empty name that was set is written", [] (auto& p) { p.set_name (""); }, "12 00"),
        golden<BinaryPreset> ("volume and pan as 32-bit floats",
                              [] (auto& p) { p.set_volume (1.0f); p.set_pan (0.5f); },
                              "2D 00 00 80 3F 35 00 00 00 3F"),
        golden<Chain> ("chain without row writes nothing", [] (auto&) {}, ""),
        golden<Chain> ("chain row 0 and empty ports that were set",
                       [] (auto& c) { c.set_in_portid (0); c.set_out_portid (0); c.set_row (0); },
                       "08 00 10 00 70 00"),
        golden<SplitControlPoints> ("split 0 is left out, mix -1 takes ten bytes",
                                    [] (auto& s) { s.set_split (0); s.set_mix (-1); },
                                    "10 FF FF FF FF FF FF FF FF FF 01"),
        golden<ParamValue> ("int value 0 is written", [] (auto& v) { v.set_int_value (0); }, "08 00"),
        golden<ParamValue> ("empty string value is written", [] (auto& v) { v.set_string_value (""); }, "1A 00"),
        golden<ParamValue> ("a later float replaces an earlier int", [] (auto& v) { v.set_float_value (0.25f); },
                            "15 00 00 80 3E", { "08 00 15 00 00 80 3E" }),
        golden<ParamValue> ("no member set", [] (auto&) {}, ""),
        golden<Param> ("expression data set to zero values is written",
                       [] (auto& p) {
                           // These fields record whether they were set, so zero and false are
                           // written: 08 00 for the expression, 20 00 for the scene mode and 30 00
                           // for the index. The minimum in Expression below has no such record and
                           // disappears when it is zero.
                           p.set_expression (0);
                           p.set_expression_min (0.0f);
                           p.set_expression_max (1.0f);
                           p.set_scene_mode (false);
                           p.set_index (0);
                       },
                       "08 00 15 00 00 00 00 1D 00 00 80 3F 20 00 30 00"),
        golden<Model> ("empty slot as the writer stores it",
                       [] (auto& m) { m.set_hash (0); m.set_column (1); m.set_notify_flag (true); },
                       "08 00 28 01 30 01"),
        golden<Expression> ("bypass expression: a zero minimum is left out",
                            [] (auto& e) { e.set_expression_min (0.0f); e.set_expression_max (1.0f); },
                            "1D 00 00 80 3F"),
        golden<ExpressionBypassInfo> ("switch defaults Heel-Toe, 600 ms",
                                      [] (auto& i) { i.set_type (2); i.set_delay_ms (600); },
                                      "08 02 18 D8 04"),
        golden<StompModeAssignment> ("PRIMARY that was set is written",
                                     [] (auto& s) {
                                         s.set_row (1);
                                         s.set_column (2);
                                         s.set_stomp_index (3);
                                         // PRIMARY has the value 0 and is still written as 20 00,
                                         // because it was set. The case after this one sets
                                         // nothing and gives no bytes, so a reader can tell the
                                         // two apart.
                                         s.set_type (StompModeAssignment::PRIMARY);
                                     },
                                     "08 01 10 02 18 03 20 00"),
        golden<StompModeAssignment> ("type never set writes nothing", [] (auto&) {}, ""),
        golden<SceneBypass> ("not bypassed is zero bytes", [] (auto& b) { b.set_bypass (false); }, ""),
        golden<MidiMessageInfo> ("unset MIDI values travel as 4294967295",
                                 [] (auto& m) {
                                     // A varint carries seven bits in each byte. The 32 one bits
                                     // fill four bytes of FF and leave four bits for a last 0F, so
                                     // five bytes follow each tag. A signed -1, as in the mix case
                                     // above, is extended to 64 bits first and takes ten.
                                     m.set_type (4294967295u);
                                     m.set_channel (4294967295u);
                                     m.set_param1 (4294967295u);
                                     m.set_param2 (4294967295u);
                                     m.set_param3 (4294967295u);
                                 },
                                 "08 FF FF FF FF 0F 10 FF FF FF FF 0F 18 FF FF FF FF 0F 20 FF FF FF FF 0F 28 FF FF FF FF 0F"),
        golden<BinaryPreset> ("scene colours written packed, read in either form",
                              [] (auto& p) { p.add_scene_colors (1); p.add_scene_colors (2); p.add_scene_colors (300); },
                              "FA 01 04 01 02 AC 02",
                              { "F8 01 01 F8 01 02 F8 01 AC 02", "F8 01 01 FA 01 03 02 AC 02" }),
        golden<BinaryPreset> ("map entry: key and value both written, also when zero",
                              [] (auto& p) { (*p.mutable_single_stomp_labels())[0] = "Lead"; },
                              "92 02 08 08 00 12 04 4C 65 61 64",
                              { "92 02 06 12 04 4C 65 61 64" }),
        golden<BinaryPreset> ("momentary map in key order",
                              [] (auto& p) {
                                  (*p.mutable_stomp_is_momentary())[3] = true;
                                  (*p.mutable_stomp_is_momentary())[0] = false;
                              },
                              "9A 02 04 08 00 10 00 9A 02 04 08 03 10 01"),
        golden<BinaryPreset> ("momentary key 8 is an ordinary entry on the wire",
                              [] (auto& p) { (*p.mutable_stomp_is_momentary())[8] = true; },
                              "9A 02 04 08 08 10 01"),
        golden<BinaryPreset> ("bypass of one slot in a grid update",
                              [] (auto& p) {
                                  auto* bypass = p.add_bypass();
                                  // The row is set first but stands last in the bytes, as 10 01.
                                  // Fields are written by number, and the column list is field 1
                                  // while the row is field 2.
                                  bypass->set_row (1);
                                  auto* column = bypass->add_colbypass();
                                  column->set_column (2);
                                  // Written as 18 00 although it is false, since this field
                                  // records that it was set.
                                  column->set_scenemode (false);
                                  // Becomes 0A 02 08 01. An entry with false would be 0A 00: it
                                  // has no content but is still an element, so the scenes after it
                                  // keep their places.
                                  column->add_scenebypass()->set_bypass (true);
                              },
                              "92 01 0C 0A 08 0A 02 08 01 10 02 18 00 10 01"),
        golden<BinaryPreset> ("small stored preset",
                              [] (auto& p) {
                                  // This case puts the rules from above together in one message.
                                  // The name is 12, the length 05 and the five letters.
                                  p.set_name ("Clean");
                                  p.set_hash (7);
                                  // An empty text that was set takes two bytes, a tag and the
                                  // length 0, here 22 00. The two author fields below do the same.
                                  p.set_date ("");
                                  // Floats are stored with the lowest byte first, so 1.0 is 00 00
                                  // 80 3F.
                                  p.set_volume (1.0f);
                                  p.set_pan (0.5f);
                                  p.set_default_scene (0);
                                  p.set_author_name ("");
                                  p.set_author_id ("");
                                  // The chain is 5A 0C, that is field 11 with 12 bytes: four for
                                  // the two ports, two for the slot's tag and length and six for
                                  // the slot itself.
                                  auto* chain = p.add_chains();
                                  chain->set_in_portid (1);
                                  chain->set_out_portid (4);
                                  auto* slot = chain->add_models();
                                  // Hash 0 marks an empty slot. It is written as 08 00 and
                                  // followed by the column, 28 00, and the flag, 30 01.
                                  slot->set_hash (0);
                                  slot->set_column (0);
                                  slot->set_notify_flag (true);
                                  // From field 16 on a tag needs two bytes. B2 01 is field 22,
                                  // followed by the length 5 and the text.
                                  p.add_created_version ("1.0.3");
                                  // A list of numbers is packed into one field, EA 01 with the
                                  // length 1 and the single value 0. List elements are written
                                  // even when they are zero.
                                  p.add_recompile_code_1 (0);
                                  (*p.mutable_single_stomp_labels())[0] = "Lead";
                              },
                              "12 05 43 6C 65 61 6E 18 07 22 00 2D 00 00 80 3F 35 00 00 00 3F 38 00 42 00 4A 00"
                              " 5A 0C 08 01 10 04 2A 06 08 00 28 00 30 01"
                              " B2 01 05 31 2E 30 2E 33 EA 01 01 00 92 02 08 08 00 12 04 4C 65 61 64"),
    };

    for (const auto& c : cases)
        malvor::test::expectGolden (c);
}

TEST (PresetSchema, EmptyBytesGiveAPresetWithNothingSet)
{
    BinaryPreset preset;
    // Set beforehand to show that parsing clears the message first and does not merge into what
    // was there.
    preset.set_name ("left over");
    // No bytes at all is a valid message, so parsing succeeds and an empty payload cannot be
    // recognised by a failure.
    ASSERT_TRUE (preset.ParseFromString (""));
    // Absent is different from empty here: a name that was set to nothing would come as 12 00 and
    // be reported as present.
    EXPECT_FALSE (preset.has_name());
    EXPECT_FALSE (preset.has_default_scene());
    EXPECT_FALSE (preset.has_kvt_7182_applied());
    EXPECT_EQ (preset.chains_size(), 0);
    EXPECT_TRUE (preset.stomp_labels().empty());
}

TEST (PresetSchema, ALaterMapEntryWithTheSameKeyWins)
{
    BinaryPreset preset;
    // Two entries of field 32, both with key 1, the first with the text "a" and the second with
    // "b".
    ASSERT_TRUE (preset.ParseFromString (bytesFromHex ("82 02 05 08 01 12 01 61 82 02 05 08 01 12 01 62")));
    // The repeated key must replace the entry and not add a second one, hence the size of 1.
    ASSERT_EQ (preset.stomp_labels().size(), 1u);
    EXPECT_EQ (preset.stomp_labels().at (1), "b");
}

TEST (PresetSchema, UnknownFieldsAreKeptAndWrittenAfterTheKnownOnes)
{
    // Field 1 is not assigned; field 2 (name) arriving as a varint is not its own wire type.
    const struct
    {
        // The bytes read, with the unknown field placed first so that a change of order becomes
        // visible.
        const char* input;
        // The bytes after reading and writing once. In the first case 08 05 moves behind the name,
        // in the second 10 05 moves behind the default scene.
        const char* written;
    } cases[] = {
        { "08 05 12 01 41", "12 01 41 08 05" },
        { "10 05 38 02", "38 02 10 05" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input);
        BinaryPreset preset;
        ASSERT_TRUE (preset.ParseFromString (bytesFromHex (c.input)));
        // The fields are kept beside the known ones and can be reached only through reflection.
        // Without them the rewritten bytes would be shorter than the input.
        EXPECT_FALSE (preset.GetReflection()->GetUnknownFields (preset).empty());
        EXPECT_EQ (hexOf (wireOf (preset)), c.written);
    }

    // Field 2 as a length-delimited name starts with 12. 10 is the same field number as a varint,
    // so it does not count as the name, and parsing still succeeds.
    BinaryPreset wrongType;
    ASSERT_TRUE (wrongType.ParseFromString (bytesFromHex ("10 05")));
    EXPECT_FALSE (wrongType.has_name());
}

TEST (PresetSchema, MalformedOrNonUtf8InputFailsToParse)
{
    // Tells each case which class to parse. It is the shared default instance and is never
    // changed, so all rows can point to it.
    const auto* preset = &BinaryPreset::default_instance();
    // The first rows break the wire format: 38 lacks its value, 2D has two bytes of four, and 12
    // 05 promises five bytes but brings one. The later rows are well formed but hold bad text: C3
    // opens a two-byte character that never ends, and ED A0 80 encodes a surrogate, which UTF-8
    // forbids. The last hides FF in a parameter of a model of a chain, to show that one bad text
    // at any depth rejects the whole preset.
    const std::vector<malvor::test::MalformedCase> cases {
        { "truncated varint", preset, "38" },
        { "truncated float", preset, "2D 00 00" },
        { "length runs past the end", preset, "12 05 41" },
        { "wire type 7 does not exist", preset, "0F 00" },
        { "field number 0", preset, "00 01" },
        { "unmatched end of group", preset, "0C" },
        { "scene label with invalid UTF-8", preset, "7A 01 FF" },
        { "tag that is an unfinished sequence", preset, "62 02 41 C3" },
        { "stomp label map value with invalid UTF-8", preset, "82 02 05 08 01 12 01 FF" },
        { "name holding a UTF-16 surrogate", preset, "12 03 ED A0 80" },
        { "dynamic step deep inside a chain", preset, "5A 07 2A 05 12 03 42 01 FF" },
    };
    for (const auto& c : cases)
        malvor::test::expectParseFailure (c);
}
} // namespace
