// A plug-in preset converted through its mapping document into the unit's preset: the worked
// preset end to end, the name, author and tags, and documents that ask for more than the
// catalogue or the grid holds.
#include "ConversionFixtures.h"

#include "support/LogCapture.h"

#include <regex>

using namespace velmo::malvor::common;
using namespace malvor::test::conversion;
using malvor::test::LogCapture;

namespace
{
// The largest 32-bit value marks an empty place: the tests expect it as the hash of a slot without
// a model and of the splitter and mixer of a row that has neither.
constexpr std::uint32_t emptyHash = 4294967295u;

// Each test gets its own parsed preset and mapping, so a test may edit them in place. A conversion
// has two stages here: convertPluginPreset fills a ConvertedPreset from the trees, and
// fillBinaryPreset then writes that into the protobuf message. Tests about names, tempo or errors
// stop after the first stage.
class PluginPresetConversionTest : public testing::Test
{
protected:
    // Returns the error text of the conversion, empty on success, which is why callers compare it
    // with "". The result lands in the converted member.
    juce::String convert (const juce::String& author = "User", bool authorFromFolder = false)
    {
        return convertPluginPreset (preset, mapping, index, author, converted, authorFromFolder);
    }

    juce::ValueTree preset = treeOf (presetXml);
    juce::ValueTree mapping = treeOf (mappingXml);
    // Built once from the unchanged catalogue. A test that edits the catalogue has to build its
    // own map after the edit, since this one would not show it.
    ModelParameterMap index { treeOf (catalogueXml) };
    ConvertedPreset converted;
};

// Reads the first of a parameter's values only. The worked preset test checks separately that the
// drive's parameters hold eight of them.
float firstValue (const Param& param)
{
    return param.param_values (0).float_value();
}

/** The float value of a model's parameter at that position of its params. */
float valueAt (const Model& model, int position)
{
    return firstValue (model.params (position));
}
} // namespace

TEST_F (PluginPresetConversionTest, TheWorkedPresetBecomesTheUnitsPreset)
{
    juce::String printed;
    {
        // The capture surrounds only the conversion, and its text is copied to printed because the
        // capture ends with this block while the comparison comes after it.
        StandardOutputCapture output;
        ASSERT_EQ (convert(), "");
        printed = output.get();
    }
    // The line shows the converted name beside the original path: the dot of Lead.Tone is dropped
    // from the name but stays in the file name.
    EXPECT_EQ (printed, "Converting preset : PX LeadTone By : User @ /home/user/Presets/Lead.Tone.xml\n");

    BinaryPreset written;
    fillBinaryPreset (converted, index, written);

    EXPECT_EQ (written.name(), "PX LeadTone");
    EXPECT_EQ (written.author_name(), "User");
    EXPECT_EQ (written.author_id(), "User");
    // The time differs from run to run, so only its shape is checked. regex_match must fit the
    // whole text, so fractions of a second or a numeric offset would fail.
    EXPECT_TRUE (std::regex_match (written.date(), std::regex ("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ"))) << written.date();
    EXPECT_EQ (written.volume(), 1.0f);
    EXPECT_EQ (written.pan(), 0.5f);
    EXPECT_TRUE (written.has_default_scene());
    // The counts use ASSERT because the indexed reads after them need the elements to exist.
    ASSERT_EQ (written.tags_size(), 2);
    EXPECT_EQ (written.tags (0), "Rock");
    EXPECT_EQ (written.tags (1), "Clean");
    // The three version fields are lists. Comparing them as vectors checks the count and the text
    // at once, so a second entry would fail too.
    for (const auto* versions : { &written.modified_version(), &written.created_version(), &written.oldest_compatible_version() })
        EXPECT_EQ (std::vector<std::string> (versions->begin(), versions->end()), std::vector<std::string> { "3.0.0" });

    // Rows: ports, split points, the fixed control models (rows 1 and 3 have no splitter or mixer).
    ASSERT_EQ (written.chains_size(), 4);
    // Indexed by row. Rows 1 and 3 have 0 for both ports, the same value an output name that is
    // not recognised leaves behind.
    const std::uint32_t inPorts[] = { 1, 0, 1, 0 };
    const std::uint32_t outPorts[] = { 16, 0, 19, 0 };
    for (int row = 0; row < 4; ++row)
    {
        const auto& chain = written.chains (row);
        EXPECT_EQ (chain.in_portid(), inPorts[row]) << row;
        EXPECT_EQ (chain.out_portid(), outPorts[row]) << row;
        ASSERT_EQ (chain.split_control_points_size(), 1);
        // Having a splitter and having a split point are separate things: row 2 has a splitter
        // model below, yet its split is -1 like that of the unrouted rows.
        EXPECT_EQ (chain.split_control_points (0).split(), row == 0 ? 7 : -1) << row;
        EXPECT_EQ (chain.split_control_points (0).mix(), -1) << row;
        ASSERT_EQ (chain.models_size(), 8);
        ASSERT_EQ (chain.splitter_size(), 1);
        ASSERT_EQ (chain.mixer_size(), 1);
        // Rows 1 and 3 still hold one splitter and one mixer entry each, so the list sizes are the
        // same on the four rows; only the hash and the parameter count tell them apart.
        const auto routed = row == 0 || row == 2;
        EXPECT_EQ (chain.splitter (0).hash(), routed ? 10000u : emptyHash) << row;
        EXPECT_EQ (chain.mixer (0).hash(), routed ? 11000u : emptyHash) << row;
        EXPECT_EQ (chain.mixer (0).params_size(), routed ? 2 : 0) << row;
        ASSERT_EQ (chain.output_control_size(), 1);
        ASSERT_EQ (chain.input_control_size(), 1);
        EXPECT_EQ (chain.output_control (0).hash(), 23000u);
        EXPECT_EQ (chain.input_control (0).hash(), 28000u);
        // Row 0's gains come from the preset; the others keep the defaults, already in 0..1.
        EXPECT_NEAR (valueAt (chain.output_control (0), 0), row == 0 ? 0.5f : 10.0f / 13.0f, 1e-6f) << row;
        // Model values are stored as their place in the parameter's range, (value - min) / (max -
        // min), which gives 0..1. The tolerance allows for float rounding.
        EXPECT_NEAR (valueAt (chain.input_control (0), 0), row == 0 ? 0.25f : 1.0f / 6.0f, 1e-6f) << row;
    }

    // Slots: the gate, the drive with its gain and its pedal-driven bypass, the chosen amp.
    const auto& row0 = written.chains (0);
    EXPECT_EQ (row0.models (0).hash(), 501u);
    // (-45 + 90) / 90 = 0.5.
    EXPECT_NEAR (valueAt (row0.models (0), 0), 0.5f, 1e-6f) << "the gate's default -45 in -90..0";
    const auto& drive = row0.models (1);
    EXPECT_EQ (drive.hash(), 502u);
    // The bypass of a slot is written to the preset's bypass table, checked further down, and so
    // must not appear a second time as a parameter.
    ASSERT_EQ (drive.params_size(), 4) << "GAIN, MODE, IR and MUTEBYPASS, never BYPASS";
    EXPECT_NEAR (valueAt (drive, 0), 0.5f, 1e-6f);
    // Integer and text parameters keep their own value; 3 would be out of range if it were scaled
    // to 0..1 like the floats.
    EXPECT_EQ (drive.params (1).param_values (0).int_value(), 3);
    EXPECT_EQ (drive.params (2).param_values (0).string_value(), "none");
    // No parameter of the drive follows a pedal, so each has expression 0 over the full range. The
    // pedal is attached to the bypass alone and is found in the separate list below.
    for (const auto& param : drive.params())
    {
        EXPECT_EQ (param.param_values_size(), 8);
        EXPECT_EQ (param.expression(), 0);
        EXPECT_EQ (param.expression_min(), 0.0f);
        EXPECT_EQ (param.expression_max(), 1.0f);
    }
    ASSERT_EQ (drive.bypass_expression_size(), 1);
    EXPECT_EQ (drive.bypass_expression (0).expression(), 2);
    EXPECT_EQ (drive.bypass_expression (0).expression_max(), 1.0f);
    ASSERT_EQ (drive.expression_bypass_info_size(), 1);
    EXPECT_EQ (drive.expression_bypass_info (0).type(), 2u);
    EXPECT_EQ (drive.expression_bypass_info (0).delay_ms(), 47u);
    // Empty slots are written too, which keeps the position in models equal to the column.
    for (int column = 2; column < 8; ++column)
    {
        EXPECT_EQ (row0.models (column).hash(), emptyHash) << column;
        EXPECT_EQ (row0.models (column).params_size(), 0) << column;
    }
    // The amp sits in column 0 of row 2, the second routed row. Its parameter entries in the
    // mapping include some for another amp and another option, which must not reach it.
    const auto& amp = written.chains (2).models (0);
    EXPECT_EQ (amp.hash(), 602u);
    ASSERT_EQ (amp.params_size(), 3);
    EXPECT_NEAR (valueAt (amp, 0), 0.4f, 1e-6f) << "the entries for AmpA and for option ch1 are skipped";
    EXPECT_NEAR (valueAt (amp, 1), 0.25f, 1e-6f);
    EXPECT_EQ (amp.bypass_expression_size(), 0);

    // Bypass states: eight scenes of every slot; the drive is on (its "active" inverted).
    ASSERT_EQ (written.bypass_size(), 4);
    // The table has an entry for empty slots as well: 4 rows by 8 columns by 8 scenes, 256 flags,
    // none of them set.
    for (const auto& row : written.bypass())
    {
        ASSERT_EQ (row.colbypass_size(), 8);
        for (const auto& column : row.colbypass())
        {
            ASSERT_EQ (column.scenebypass_size(), 8);
            for (const auto& scene : column.scenebypass())
                EXPECT_FALSE (scene.bypass());
        }
    }

    // Footswitches, labels, tempo.
    ASSERT_EQ (written.stomp_mode_assignments_size(), 2);
    // One device with two footswitches gives two assignments with the same row and column, the
    // primary one first. The index counts from 0, so 7 is the eighth switch.
    const auto& primary = written.stomp_mode_assignments (0);
    const auto& secondary = written.stomp_mode_assignments (1);
    EXPECT_EQ (std::make_tuple (primary.row(), primary.column(), primary.stomp_index(), primary.type()),
               std::make_tuple (0u, 1u, 0u, StompModeAssignment::PRIMARY));
    EXPECT_EQ (std::make_tuple (secondary.row(), secondary.column(), secondary.stomp_index(), secondary.type()),
               std::make_tuple (0u, 1u, 7u, StompModeAssignment::SECONDARY));
    ASSERT_EQ (written.stomp_is_momentary_size(), 1);
    // Momentary switches and labels are maps keyed by footswitch index, not lists; a switch
    // without an entry is simply absent, hence a size of 1 for a key of 7.
    EXPECT_TRUE (written.stomp_is_momentary().at (0));
    ASSERT_EQ (written.stomp_labels_size(), 1);
    EXPECT_EQ (written.stomp_labels().at (7), "Post FX");
    ASSERT_EQ (written.scene_labels_size(), 8);
    for (const auto& label : written.scene_labels())
        EXPECT_EQ (label, "");
    ASSERT_EQ (written.tempoprogramdata_size(), 1);
    EXPECT_EQ (written.tempoprogramdata (0).hash(), 25000u);
    // (120 - 40) / (240 - 40) = 0.4. The tempo travels as a parameter of a model, which is why the
    // message's own tempo field is expected to stay unset at the end.
    EXPECT_NEAR (valueAt (written.tempoprogramdata (0), 0), 0.4f, 1e-6f) << "119.5 rounds to 120, in 40..240";

    // Nothing the conversion does not write.
    EXPECT_FALSE (written.has_tempo());
    EXPECT_FALSE (written.has_hash());
    EXPECT_EQ (written.scene_colors_size(), 0);
}

// The rules shown by the cases: an explicit author wins; otherwise the parent folder's name is
// used when asked for, except for a file called Default.xml or a path without a folder, which get
// the fallback author. The name loses its dots and gains the prefix.
TEST_F (PluginPresetConversionTest, NameAuthorAndTags)
{
    struct Case
    {
        const char* fileName;
        const char* presetName; // null: none
        const char* author;
        bool fromFolder;
        const char* tags;
        const char* expectedName;
        const char* expectedAuthor;
        const char* expectedTags;
    };
    const Case cases[] = {
        { "/p/Lead.Tone.xml", "Lead.Tone", "User", false, "Rock,Clean", "PX LeadTone", "User", "Rock|Clean" },
        { "/p/Lead.Tone.xml", "Lead.Tone", "", false, "Rock,", "PX LeadTone", "Brantel", "Rock|" },
        { "/Packs/Artist Pack/Crunch.xml", "Crunch", "", true, "", "PX Crunch", "Artist Pack", "" },
        { "/Packs/Artist Pack/Default.xml", "Crunch", "", true, "Solo", "PX Crunch", "Brantel", "Solo" },
        { "/Packs/Artist Pack/Crunch.xml", "Crunch", "Kim", true, "Solo", "PX Crunch", "Kim", "Solo" },
        { "Crunch.xml", nullptr, "", true, "Solo", "PX Crunchxml", "Brantel", "Solo" },
    };
    for (const auto& c : cases)
    {
        // Each case parses new trees, since removing the name or changing the tags in a shared
        // tree would carry over to the next case.
        auto preset = treeOf (presetXml);
        preset.setProperty ("fileName", c.fileName, nullptr);
        // Without a name property the file name serves instead, extension included: Crunch.xml
        // loses its dot and becomes Crunchxml.
        if (c.presetName != nullptr)
            preset.setProperty ("name", c.presetName, nullptr);
        else
            preset.removeProperty ("name", nullptr);
        auto mapping = treeOf (mappingXml);
        mapping.getChildWithName ("layout_templates").getChild (0).setProperty ("tags", c.tags, nullptr);

        ConvertedPreset result;
        StandardOutputCapture output;
        ASSERT_EQ (convertPluginPreset (preset, mapping, index, c.author, result, c.fromFolder), "") << c.fileName;
        EXPECT_EQ (result.root.getProperty ("name").toString(), c.expectedName) << c.fileName;
        EXPECT_EQ (result.root.getProperty ("author_name").toString(), c.expectedAuthor) << c.fileName;
        // Joining with a bar keeps an empty tag visible. "Rock," gives two tags, the second empty,
        // and reads "Rock|", while an empty tags text gives none at all.
        juce::StringArray tags;
        for (const auto& tag : result.tags)
        {
            EXPECT_EQ (tag.getType().toString(), "tag");
            tags.add (tag.getProperty ("name").toString());
        }
        EXPECT_EQ (tags.joinIntoString ("|"), c.expectedTags) << c.fileName;
    }

    // A flat preset names itself by presetNameProp; without any name it is "Invalid Name".
    juce::ValueTree flat ("PX");
    // This property is set along with presetNameProp, and the plain name next to them must lose.
    flat.setProperty ("presetVersionProp", 2, nullptr);
    flat.setProperty ("presetNameProp", "Flat.One", nullptr);
    flat.setProperty ("name", "Ignored", nullptr);
    EXPECT_EQ (presetNameOf (flat), "Flat.One");
    EXPECT_EQ (presetNameOf (juce::ValueTree ("PX")), "Invalid Name");
}

// These mistakes in a document stop the conversion. The error has to name the culprit, and the
// result must be left with nothing in it, even where earlier parts of the document were good.
TEST_F (PluginPresetConversionTest, ADocumentAskingForWhatTheCatalogueOrGridLacksWritesNothing)
{
    struct Case
    {
        const char* what;
        std::function<void (juce::ValueTree& mapping, juce::ValueTree& catalogue)> change;
        const char* named;
    };
    // A ValueTree is a handle to a shared node, so setting a property on the returned device
    // changes the mapping passed in. Device 0 is the gate and device 1 the drive.
    const auto device = [] (juce::ValueTree& mapping, int n) {
        return mapping.getChildWithName ("layout_templates").getChild (0).getChildWithName ("devices").getChild (n);
    };
    // The grid has rows 0 to 3 and columns 0 to 7, so 4, -1 and 8 are the nearest values outside
    // it.
    const Case cases[] = {
        { "a row past the grid", [&] (auto& m, auto&) { device (m, 0).setProperty ("row", 4, nullptr); }, "\"gate\"" },
        { "a negative column", [&] (auto& m, auto&) { device (m, 1).setProperty ("col", -1, nullptr); }, "\"drive\"" },
        { "a column past the grid", [&] (auto& m, auto&) { device (m, 1).setProperty ("col", 8, nullptr); }, "column 8" },
        { "a model the catalogue lacks", [&] (auto& m, auto&) { device (m, 0).setProperty ("model", "Fuzz", nullptr); }, "\"Fuzz\"" },
        { "a dynamic module's model the catalogue lacks",
          [] (auto& m, auto&) { m.getChildWithName ("dynamic_modules").getChild (0).getChild (1).setProperty ("model", "AmpZ", nullptr); },
          "\"AmpZ\"" },
        { "a dest the model lacks",
          [] (auto& m, auto&) { m.getChildWithName ("parameter_mapping").getChild (0).getChild (0).setProperty ("dest", "DRIVE", nullptr); },
          "\"DRIVE\"" },
        { "a fixed model missing",
          [] (auto&, auto& c) { c.getChild (0).removeChild (c.getChild (0).getChildWithProperty ("id", "11000"), nullptr); }, "11000" },
        { "a fixed model without its parameter",
          [] (auto&, auto& c) { c.getChild (0).getChildWithProperty ("id", "25000").removeAllChildren (nullptr); }, "\"TEMPO\"" },
    };
    for (const auto& c : cases)
    {
        auto mapping = treeOf (mappingXml);
        auto catalogue = treeOf (catalogueXml);
        c.change (mapping, catalogue);
        // Built after the change, because the map is made from the catalogue as it is at this
        // moment.
        const ModelParameterMap map (catalogue);
        ConvertedPreset result;
        StandardOutputCapture output;
        const auto error = convertPluginPreset (preset, mapping, map, "User", result, false);
        EXPECT_TRUE (error.contains (c.named)) << c.what << ": " << error;
        EXPECT_TRUE (holdsNothing (result)) << c.what;
    }

    // A parameter entry that never applies (another model) may name what that model lacks.
    auto mapping = treeOf (mappingXml);
    // This entry belongs to the amp that was not chosen. Checking its dest before knowing whether
    // it applies would refuse a valid document.
    mapping.getChildWithName ("parameter_mapping").getChild (1).getChild (0).setProperty ("dest", "ONLY_IN_AMPA", nullptr);
    StandardOutputCapture output;
    EXPECT_EQ (convertPluginPreset (preset, mapping, index, "User", converted, false), "");
}

// Unlike a wrong model or position, an unknown footswitch or output does not stop the conversion:
// the item is dropped with a warning and the rest is written.
TEST_F (PluginPresetConversionTest, UnknownFootswitchesAndOutputsAreLoggedAndLeftOut)
{
    auto layoutTemplate = mapping.getChildWithName ("layout_templates").getChild (0);
    auto devices = layoutTemplate.getChildWithName ("devices");
    devices.getChild (0).setProperty ("stomp", "I", nullptr);
    devices.getChild (1).setProperty ("stomp", "b", nullptr);
    devices.getChild (1).setProperty ("secondary_stomp", "H", nullptr);
    // Three entries: B is switch 1, J is unknown, and the trailing comma leaves an empty one,
    // which gets a warning of its own.
    layoutTemplate.setProperty ("momentary_stomps", "B,J,", nullptr);
    layoutTemplate.setProperty ("out1", "NEXT_ROW_9", nullptr);

    LogCapture log;
    {
        StandardOutputCapture output;
        ASSERT_EQ (convert(), "");
    }
    BinaryPreset written;
    fillBinaryPreset (converted, index, written);

    // The converted preset keeps a primary and secondary pair for each device, with -1 for no
    // switch. The gate's pair therefore exists here but gives nothing in the written message.
    const ConvertedPreset::StompAssignments expected { { { 0, 0 }, { -1, -1 } }, { { 0, 1 }, { 1, 7 } } };
    EXPECT_EQ (converted.stompAssignments, expected);
    ASSERT_EQ (written.stomp_mode_assignments_size(), 2) << "the gate's letter gives no assignment";
    EXPECT_EQ (written.stomp_mode_assignments (0).stomp_index(), 1u);
    EXPECT_EQ (written.stomp_mode_assignments (1).stomp_index(), 7u);
    ASSERT_EQ (written.stomp_is_momentary_size(), 1);
    EXPECT_TRUE (written.stomp_is_momentary().at (1));
    EXPECT_EQ (written.chains (0).out_portid(), 0u);

    for (const auto* logged : { "\"I\"", "\"J\"", "an empty momentary footswitch", "\"NEXT_ROW_9\"" })
        EXPECT_EQ (malvor::test::countContaining (log.linesWith ("[WARN"), logged), 1) << logged;
}

TEST_F (PluginPresetConversionTest, AFolderWithoutAFittingDocumentIsAnErrorAndTouchesNothing)
{
    // A tree of this type is searched for a document that suits the preset. The only one here
    // starts at version 2.0.0, which a 1.0.0 preset does not reach.
    juce::ValueTree folder ("mapping_folder");
    auto other = treeOf (mappingXml);
    other.setProperty ("plugin_version", "2.0.0", nullptr);
    folder.appendChild (other, nullptr);

    EXPECT_EQ (convertPluginPreset (preset, folder, index, "User", converted, false),
               "Mapping file not found for preset : /home/user/Presets/Lead.Tone.xml plugin id : PX version : 1.0.0");
    EXPECT_TRUE (holdsNothing (converted));

    // Any other tree is an empty document: the preset converts to an empty grid.
    LogCapture log;
    StandardOutputCapture output;
    EXPECT_EQ (convertPluginPreset (preset, juce::ValueTree ("error"), index, "User", converted, false), "");
    // The prefix comes from the mapping document, so without one the name is only freed of its
    // dot. The fixed control models are still set up.
    EXPECT_EQ (converted.root.getProperty ("name").toString(), "LeadTone");
    EXPECT_FALSE (converted.getChain (0).getSlot (0).holdsModel());
    EXPECT_EQ (converted.getChain (0).outputControl.getHash(), 23000);
    EXPECT_EQ (malvor::test::countContaining (log.lines(), "Failed to find matching layout"), 1);
}

TEST_F (PluginPresetConversionTest, TempoFromTheTemplate)
{
    struct Case
    {
        const char* tempoParam;
        juce::var setting; // at appModel/tempo, void for none
        double expected;   // TEMPO, normalised in 40..240
    };
    const Case cases[] = {
        { "120", 60, 0.4 },              // digits: a fixed tempo whatever the plug-in holds
        { "appModel/tempo", 60.4, 0.1 }, // rounded to 60
        { "appModel/tempo", 60.5, 0.105 },
        { "appModel/tempo", juce::var(), 0.25 }, // no setting: the catalogue's default (90) stays
        { "", 200, 0.25 },
        { "appModel/tempo", 1e12, 1.0 },
    };
    for (const auto& c : cases)
    {
        auto preset = treeOf (presetXml);
        auto settings = preset.getChildWithName ("appModel");
        if (c.setting.isVoid())
            settings.removeProperty ("tempo", nullptr);
        else
            settings.setProperty ("tempo", c.setting, nullptr);
        auto mapping = treeOf (mappingXml);
        mapping.getChildWithName ("layout_templates").getChild (0).setProperty ("tempo_param", c.tempoParam, nullptr);

        ConvertedPreset result;
        StandardOutputCapture output;
        ASSERT_EQ (convertPluginPreset (preset, mapping, index, "User", result, false), "");
        const auto* tempo = result.tempo.findParameter ("TEMPO");
        ASSERT_NE (tempo, nullptr);
        // The tree holds the value as a double, so the tolerance can be much tighter than for the
        // floats of the message.
        EXPECT_NEAR ((double) tempo->tree.getProperty ("value"), c.expected, 1e-9) << c.tempoParam << " " << c.setting.toString();
    }
}
