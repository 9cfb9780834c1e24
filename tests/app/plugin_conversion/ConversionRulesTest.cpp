// The conversion's rules one at a time: value transforms, normalising, reading settings,
// choosing the document, the template and the dynamic modules' models, and the preset writer's
// handling of models on their own.
#include "ConversionFixtures.h"

#include "support/LogCapture.h"

using namespace velmo::malvor::common;
using namespace malvor::test::conversion;
using malvor::test::LogCapture;

// Each row builds a fresh preset holding at most the settings s and t, runs one param element over
// the start value, and checks both halves of the result: the value with its kind, and the flag
// that says whether it is still unnormalised.
TEST (ConversionRules, TransformsOfAParameterValue)
{
    struct Case
    {
        const char* param;
        // The value handed to the transform directly. Rows whose param names s as its source put
        // the same number here and at s.
        juce::var start;
        juce::var s; // the setting at "s", void for none
        juce::var t; // the setting at "t"
        const char* expected;
        // Left out by the rows that expect a cleared flag. It is true just where
        // unnormalised="true" is given and no threshold has replaced the value.
        bool unnormalised = false;
    };
    const juce::var none;
    // Scaling comes before the offset: 50 * 0.01 + 0.5 = 1.0, while the other order would give
    // 0.505. For set_if_le with invert, 0 is at or below 0, so it becomes true and is then
    // inverted to false. Thresholds include their bound: 20 with low_th 20 becomes 0.0 and loses
    // the flag, while 21 passes through with it. A lookup index outside the table gives empty
    // text, just as an empty entry does.
    const Case cases[] = {
        // A three-way free / host / tap switch becomes an on/off sync.
        { R"(<param source="s" set_if_le="0" invert="true"/>)", 0, 0, none, "bool false" },
        { R"(<param source="s" set_if_le="0" invert="true"/>)", 1, 1, none, "bool true" },
        { R"(<param source="s" set_if_le="0" invert="true"/>)", 2, 2, none, "bool true" },
        // A pan of -50..50 into 0..1.
        { R"(<param lin_scale="0.01" lin_offset="0.5"/>)", -50, none, none, "double 0.0000" },
        { R"(<param lin_scale="0.01" lin_offset="0.5"/>)", 0, none, none, "double 0.5000" },
        { R"(<param lin_scale="0.01" lin_offset="0.5"/>)", 50, none, none, "double 1.0000" },
        { R"(<param lin_offset="2"/>)", 3, none, none, "double 5.0000" },
        { R"(<param source2="t" shift2="true"/>)", 1, none, true, "int 3" },
        { R"(<param source2="t" shift2="true"/>)", 1, none, false, "int 1" },
        { R"(<param source2="t" shift2="true"/>)", 1, none, none, "int 1" },
        // Bypassed when the effect's own switch is off or its section's switch is off.
        { R"(<param source2="t" invert2="true"/>)", false, none, false, "bool true" },
        { R"(<param source2="t" invert2="true"/>)", false, none, true, "bool false" },
        { R"(<param source2="t" invert2="true"/>)", true, none, true, "bool true" },
        { R"(<param lookup_table="a,b,,d"/>)", 2, none, none, "text " },
        { R"(<param lookup_table="a,b,,d"/>)", 3, none, none, "text d" },
        { R"(<param lookup_table="a,b,,d"/>)", 4, none, none, "text " },
        { R"(<param lookup_table="a,b,,d"/>)", -1, none, none, "text " },
        { R"(<param low_th="20" unnormalised="true"/>)", 20, none, none, "double 0.0000", false },
        { R"(<param low_th="20" unnormalised="true"/>)", 21, none, none, "int 21", true },
        { R"(<param high_th="0.9" unnormalised="true"/>)", 0.95, none, none, "double 1.0000", false },
        { R"(<param zero_if_source="t"/>)", 0.7, none, true, "int 0" },
        { R"(<param zero_if_source="t"/>)", 0.7, none, false, "double 0.7000" },
        { R"(<param zero_if_not_source="t"/>)", 0.7, none, none, "int 0" },
        { R"(<param zero_if_not_source="t"/>)", 0.7, none, true, "double 0.7000" },
        { R"(<param select_param="t" select_value="Tap"/>)", false, none, "Tap", "bool true" },
        { R"(<param select_param="t" select_value="Tap"/>)", false, none, "Host", "bool false" },
        { R"(<param overwrite_source="t"/>)", 1, none, "Room", "text Room" },
        { R"(<param overwrite_source="t"/>)", 1, none, "", "int 1" },
        // What a start value is before the transforms.
        { R"(<param/>)", none, none, none, "bool false" },
        { R"(<param/>)", "true", none, none, "bool true" },
        { R"(<param/>)", "false", none, none, "bool false" },
        { R"(<param/>)", "0.3", none, none, "text 0.3" },
        { R"(<param unnormalised="true"/>)", 4, none, none, "int 4", true },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree preset ("PX");
        if (! c.s.isVoid())
            preset.setProperty ("s", c.s, nullptr);
        // A void entry leaves the property absent, which differs from setting it to empty text.
        // The rows expect an absent t to count as false for zero_if_not_source, and an empty t not
        // to overwrite the start value.
        if (! c.t.isVoid())
            preset.setProperty ("t", c.t, nullptr);
        const auto [unnormalised, value] = transformParameterValue (c.start, treeOf (c.param), preset);
        EXPECT_EQ (describe (value), c.expected) << c.param << " from " << c.start.toString();
        EXPECT_EQ (unnormalised, c.unnormalised) << c.param << " from " << c.start.toString();
    }
}

// The expected numbers follow (value - min) / (max - min), held to 0..1 and then skewed. For -14
// in -40..12 that is 26 / 52 = 0.5, and 20 lies above the range and ends at 1. With just min="0.2"
// the upper bound is 1, so 0.6 gives 0.4 / 0.8 = 0.5.
TEST (ConversionRules, NormalisingIntoTheCatalogueRange)
{
    struct Case
    {
        const char* parameter;
        // The rows with 1 are scaled into the range; those with 0 and 2 store the value with its
        // kind unchanged, even though they have bounds.
        int type;
        juce::var value;
        const char* expected;
    };
    // A skew of 2 takes 0.5 to 0.25, as an exponent would. The row with skew -1 starts from 0,
    // where such a power would be infinite, and expects a plain 0. Equal bounds would divide by
    // zero and expect 0 too.
    const Case cases[] = {
        { R"(<Parameter min="-40" max="12"/>)", 1, -14, "double 0.5000" },
        { R"(<Parameter min="-40" max="12"/>)", 1, 20, "double 1.0000" },
        { R"(<Parameter min="-40" max="12"/>)", 1, -80, "double 0.0000" },
        { R"(<Parameter min="MIN_OUTPUT_GAIN_DB" max="MAX_OUTPUT_GAIN_DB"/>)", 1, -14, "double 0.5000" },
        { R"(<Parameter min="0" max="1" skew="2"/>)", 1, 0.5, "double 0.2500" },
        { R"(<Parameter min="0" max="1" skew="LIN_SKEW"/>)", 1, 0.5, "double 0.5000" },
        // A missing bound reads 0 or 1; an empty range stores 0.
        { R"(<Parameter/>)", 1, 0.3, "double 0.3000" },
        { R"(<Parameter min="0.2"/>)", 1, 0.6, "double 0.5000" },
        { R"(<Parameter max="2"/>)", 1, 1, "double 0.5000" },
        { R"(<Parameter min="5" max="5"/>)", 1, 5, "double 0.0000" },
        { R"(<Parameter min="0" max="1" skew="-1"/>)", 1, 0, "double 0.0000" },
        // Integer and text parameters keep what they are given.
        { R"(<Parameter min="0" max="10"/>)", 0, 7, "int 7" },
        { R"(<Parameter min="0" max="10"/>)", 2, "Room", "text Room" },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tree ("param");
        tree.setProperty ("type", c.type, nullptr);
        ConvertedParameter parameter (tree, treeOf (c.parameter));
        // The result is stored in the parameter's own tree under "value", so the check reads it
        // back from there instead of from a return value.
        setNormalisedValue (parameter, c.value);
        EXPECT_EQ (describe (parameter.tree.getProperty ("value")), c.expected) << c.parameter << " " << c.value.toString();
    }
}

// Covers two shapes of preset. In the nested one the path walks child elements and its last part
// names an attribute; in the flat one a PARAM child carries the whole path as its id and the
// setting as its value.
TEST (ConversionRules, ReadingSettingsByPath)
{
    const auto nested = treeOf (R"(<PX top="1"><appModel amp="2"><subModels><parameters inputGain="-3"/></subModels></appModel></PX>)");
    // The duplicate id shows that the first PARAM wins, 7 and not 8. The entry without a value
    // reads as void, the same as a setting that does not exist.
    auto flat = treeOf (R"(<PX presetVersionProp="1"><PARAM id="appModel/amp" value="7"/><PARAM id="appModel/amp" value="8"/>
                           <PARAM id="appModel/none"/></PX>)");
    struct Case
    {
        const juce::ValueTree* preset;
        const char* path;
        const char* expected;
    };
    // An empty path part matches nothing, so a doubled or trailing slash gives void instead of
    // being skipped. In the flat preset the id has to match in full: "amp" alone does not find
    // "appModel/amp".
    const Case cases[] = {
        { &nested, "top", "text 1" },
        { &nested, "appModel/amp", "text 2" },
        { &nested, "appModel/subModels/parameters/inputGain", "text -3" },
        { &nested, "appModel/missing/inputGain", "void" },
        { &nested, "appModel/absent", "void" },
        { &nested, "appModel//amp", "void" },
        { &nested, "appModel/", "void" },
        { &nested, "", "void" },
        { &flat, "appModel/amp", "text 7" },
        { &flat, "appModel/none", "void" },
        { &flat, "amp", "void" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (describe (readPluginValue (*c.preset, c.path)), c.expected) << c.path;
}

// The preset's root type has to equal the plugin attribute, upper and lower case included, and the
// version must not lie above the preset's. Of two mappings with the same version the later one is
// taken.
TEST (ConversionRules, ChoosingTheDocumentOfAVersion)
{
    auto folder = treeOf (R"(<mapping_folder>
        <mapping plugin="PX" plugin_version="0.0.0" name="base"/>
        <mapping plugin="QX" plugin_version="1.0.0" name="other plug-in"/>
        <mapping plugin="PX" plugin_version="1.0.2" name="later"/>
        <mapping plugin="PX" plugin_version="1.0.2" name="later again"/>
        <mapping plugin="px" plugin_version="1.0.0" name="other case"/>
        <mapping plugin="PX" plugin_version="9.0.0" name="nine"/>
      </mapping_folder>)");
    struct Case
    {
        const char* version; // null: none
        const char* expected; // empty: none
    };
    // Versions compare as text. "10.0.0" sorts below "9.0.0" because 1 comes before 9, but above
    // "1.0.2" because a dot sorts before 0, so it gets the 1.0.2 mapping. At 1.0.1 the "px" entry
    // of 1.0.0 would fit by number but is passed over for its case, which leaves the base.
    const Case cases[] = {
        { "1.1.0", "later again" }, { "1.0.2", "later again" }, { "1.0.1", "base" }, { "0.0.0", "base" },
        { "9.1.0", "nine" },        { "10.0.0", "later again" }, { nullptr, "" }, { "", "" },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree preset ("PX");
        // Null leaves the property off and "" sets it empty; both expect no mapping, seen below as
        // an empty name because an invalid tree has no properties.
        if (c.version != nullptr)
            preset.setProperty ("version", c.version, nullptr);
        EXPECT_EQ (findMappingInFolder (preset, folder).getProperty ("name").toString(), c.expected) << (c.version ? c.version : "none");
    }
}

// With several templates the setting named by select_param is compared with each select_value.
// When none fits, the first template is used and one complaint is logged.
TEST (ConversionRules, ChoosingTheTemplate)
{
    const auto document = treeOf (R"(<mapping><layout_templates>
        <template name="first" select_param="amp" select_value="0"><devices/></template>
        <template name="second" select_param="amp" select_value="1"><devices/></template>
      </layout_templates></mapping>)");
    struct Case
    {
        int amp;
        const char* expected;
        // Tells a real match from the fallback: amp 0 and amp 2 both end with "first", but just
        // amp 2 logs a complaint.
        int complaints;
    };
    for (const auto& c : { Case { 1, "second", 0 }, Case { 0, "first", 0 }, Case { 2, "first", 1 } })
    {
        juce::ValueTree preset ("PX");
        preset.setProperty ("amp", c.amp, nullptr);
        // Created inside the loop and before the call, so the count belongs to this case alone.
        LogCapture log;
        const auto layout = selectLayoutTemplate (preset, document);
        EXPECT_EQ (layout.layoutTemplate.getProperty ("name").toString(), c.expected) << c.amp;
        EXPECT_TRUE (layout.devices.hasType ("devices")) << c.amp;
        EXPECT_EQ (malvor::test::countContaining (log.lines(), "Failed to find matching layout"), c.complaints) << c.amp;
    }

    // A single template is taken whatever it selects.
    const auto single = treeOf (R"(<mapping><layout_templates><template name="only" select_param="amp" select_value="9"/></layout_templates></mapping>)");
    EXPECT_EQ (selectLayoutTemplate (juce::ValueTree ("PX"), single).layoutTemplate.getProperty ("name").toString(), "only");
}

// The device starts as Static with option "fixed", so each row shows what replaces, keeps or
// removes those two attributes. When no option fits, both are gone.
TEST (ConversionRules, DynamicModulesPickTheModel)
{
    struct Case
    {
        const char* module;
        std::vector<std::pair<const char*, juce::var>> settings;
        const char* expected; // "model/option", or "" when the device ends with neither
    };
    // The limit itself is not above the limit, and 12.04 does not count as above 12 either, as if
    // the setting were rounded to one decimal first; 12.1 does.
    const char* const thresholds = R"(<device id="amp" plugin_param="gain">
        <option value_gt="12" model="Hot" option="hot"/></device>)";
    // The number 1 and the text "2" both find their option. Model C has no option of its own and
    // the device ends without "fixed", because options that did not match came before it.
    const char* const choices = R"(<device id="amp" plugin_param="amp">
        <option value="0" model="A"/><option value="1" model="B" option="ch2"/><option value="2" model="C"/></device>)";
    // While alt is true the number comes from altAmp, unless amp already equals forceValue. So amp
    // 3 stays 3 and picks Three, and amp 2 gives way to altAmp 5 and picks Five. Three is the
    // first option listed, and the device keeps "fixed" with it.
    const char* const forced = R"(<device id="amp" plugin_param="amp" ifParam="alt" if_plugin_param="altAmp" forceValue="3">
        <option value="3" model="Three"/><option value="5" model="Five"/></device>)";
    // The condition is turned round: alt true leaves amp in charge, and alt false switches to
    // altAmp.
    const char* const inverted = R"(<device id="amp" plugin_param="amp" ifParam="alt" ifInvert="true" if_plugin_param="altAmp">
        <option value="3" model="Three"/><option value="5" model="Five"/></device>)";
    const Case cases[] = {
        { thresholds, { { "gain", 12.1 } }, "Hot/hot" },
        { thresholds, { { "gain", 12.0 } }, "" },
        { thresholds, { { "gain", 12.04 } }, "" },
        { choices, { { "amp", 1 } }, "B/ch2" },
        { choices, { { "amp", "2" } }, "C/" },
        { choices, { { "amp", 3 } }, "" },
        { forced, { { "amp", 3 }, { "alt", true }, { "altAmp", 5 } }, "Three/fixed" },
        { forced, { { "amp", 2 }, { "alt", true }, { "altAmp", 5 } }, "Five/" },
        { inverted, { { "amp", 3 }, { "alt", true }, { "altAmp", 5 } }, "Three/fixed" },
        { inverted, { { "amp", 3 }, { "alt", false }, { "altAmp", 5 } }, "Five/" },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree document ("mapping");
        juce::ValueTree modules ("dynamic_modules");
        modules.appendChild (treeOf (c.module), nullptr);
        document.appendChild (modules, nullptr);
        // The layout is const, yet the call below changes its devices: a ValueTree is a handle to
        // shared data, so the edits show up when the same handle is read afterwards.
        const ConvertedPreset::Layout layout { juce::ValueTree ("template"),
                                               treeOf (R"(<devices><device id="amp" row="0" col="0" model="Static" option="fixed"/></devices>)") };
        juce::ValueTree preset ("PX");
        for (const auto& [name, value] : c.settings)
            preset.setProperty (name, value, nullptr);

        applyDynamicModules (layout, preset, document);
        const auto device = layout.devices.getChild (0);
        // Keeps "neither attribute" apart from "a model without an option", which reads "C/".
        const auto result = device.hasProperty ("model") || device.hasProperty ("option")
                                ? device.getProperty ("model").toString() + "/" + device.getProperty ("option").toString()
                                : juce::String();
        // Naming the first setting in the message requires each row to have at least one.
        EXPECT_EQ (result, c.expected) << c.module << " " << c.settings.front().second.toString();
    }
}

TEST (ConversionRules, ThePresetWriterOnModelsOfTheirOwn)
{
    // Parameters are written by index whatever the order they were added in, and a placed model
    // whose bypass follows a pedal takes the template's delay.
    ConvertedPreset converted;
    // Rows and columns count from zero here, matching row="1" col="3" in the layout below and
    // chains (1).models (3) in the written preset.
    auto& slot = converted.getChain (1).getSlot (3);
    slot.tree.setProperty ("hash", 700, nullptr);
    // Deliberately out of order. Index 4 is the bypass, which is written apart from the ordinary
    // parameters, so six are added and five are expected.
    for (const auto index : { 3, 0, 5, 1, 4, 2 })
    {
        juce::ValueTree tree ("param");
        tree.setProperty ("name", index == 4 ? juce::String ("BYPASS") : "P" + juce::String (index), nullptr);
        tree.setProperty ("index", index, nullptr);
        tree.setProperty ("type", 0, nullptr);
        tree.setProperty ("value", index == 4 ? juce::var (true) : juce::var (index * 10), nullptr);
        if (index == 4)
            tree.setProperty ("expression", 1, nullptr);
        slot.addParameter (std::make_unique<ConvertedParameter> (tree, juce::ValueTree ("Parameter")));
    }
    // The template's split3 and mix3 count rows from one, so they end up in chains (2).
    converted.layout = ConvertedPreset::Layout { treeOf (R"(<template expression_bypass_delay="120" split3="2" mix3="5"/>)"),
                                                 treeOf (R"(<devices><device row="1" col="3" model="X"/></devices>)") };

    BinaryPreset written;
    writeBinaryPreset (converted, written, "N", "A", "2026-01-01T00:00:00Z", "3.0.0");
    const auto& model = written.chains (1).models (3);
    // Fatal, because the loop below reads five entries by index.
    ASSERT_EQ (model.params_size(), 5);
    // The gap left by the bypass closes up: positions 0 to 3 hold 0, 10, 20 and 30, and position 4
    // holds index 5 with its value 50.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (model.params (i).param_values (0).int_value(), (i < 4 ? i : 5) * 10) << i;
    ASSERT_EQ (model.expression_bypass_info_size(), 1);
    EXPECT_EQ (model.expression_bypass_info (0).delay_ms(), 120u);
    EXPECT_EQ (model.bypass_expression (0).expression(), 1);
    // The parameter has a single bypass value; scene 7 is read to show that it reaches a later
    // scene as well.
    EXPECT_TRUE (written.bypass (1).colbypass (3).scenebypass (7).bypass());
    EXPECT_EQ (written.chains (1).in_portid(), 0u) << "rows 1 and 3 are fed by the splitter above";
    EXPECT_EQ (written.chains (2).split_control_points (0).split(), 2);
    EXPECT_EQ (written.chains (2).split_control_points (0).mix(), 5);
    EXPECT_EQ (written.chains (2).in_portid(), 0u) << "no device on row 2";
    EXPECT_EQ (written.date(), "2026-01-01T00:00:00Z");

    // An empty slot with a pedal on its bypass gets no pedal entries.
    ConvertedPreset unplaced;
    juce::ValueTree bypass ("param");
    bypass.setProperty ("name", "BYPASS", nullptr);
    bypass.setProperty ("index", 0, nullptr);
    bypass.setProperty ("type", 1, nullptr);
    bypass.setProperty ("value", false, nullptr);
    bypass.setProperty ("expression", 2, nullptr);
    // The slot gets a parameter but no "hash", unlike the slot above, so it still counts as empty.
    unplaced.getChain (0).getSlot (0).addParameter (std::make_unique<ConvertedParameter> (bypass, juce::ValueTree ("Parameter")));
    BinaryPreset empty;
    writeBinaryPreset (unplaced, empty, "N", "A", "D", "3.0.0");
    EXPECT_EQ (empty.chains (0).models (0).bypass_expression_size(), 0);
    // An empty slot's hash is -1 seen as an unsigned 32-bit number, 2^32 - 1.
    EXPECT_EQ (empty.chains (0).models (0).hash(), 4294967295u);
    // This preset has no layout either, and the stomp lists then stay empty instead of being
    // filled with defaults.
    EXPECT_EQ (empty.stomp_labels_size(), 0);
    EXPECT_EQ (empty.stomp_is_momentary_size(), 0);
}

TEST (ConversionRules, TheFixedModelsAreTheFirstOfTheirIdInCatalogueOrder)
{
    // Both ids occur twice. The two splitters differ in name to show which one is found; the two
    // models called "Other" share name and id.
    const ModelParameterMap map (treeOf (R"(<Models>
        <Category name="a"><Model id="10000" name="Split One"/><Model id="500" name="Other"/></Category>
        <Category name="b"><Model id="10000" name="Split Two"/><Model id="500" name="Other"/></Category>
      </Models>)"));
    ASSERT_NE (map.findModelById (10000), nullptr);
    EXPECT_EQ (map.findModelById (10000)->modelTree.getProperty ("name").toString(), "Split One");
    // Compares addresses: looking up by id and by name must lead to the same object, though this
    // does not say which of the two entries it is.
    EXPECT_EQ (map.findModelById (500), map.findModel ("Other"));
    EXPECT_EQ (map.findModelById (11000), nullptr);
}
