/*
 * Supplies three XML texts that belong together, with helpers to parse them, to capture console
 * output and to state results as plain text. A preset setting picks an option in the mapping, the
 * option names a model, and that model has to exist in the catalogue, so a change of name or path
 * in one text needs the same change in the others. Numbers parsed from these texts arrive as
 * strings, which is why results are compared by kind as well as by value.
 */
#pragma once
// A small catalogue with the fixed models, the mapping document "PX" and its preset "Lead.Tone",
// and the helpers the conversion tests share.

#include "app/conversion/BinaryPresetWriting.h"
#include "app/conversion/PluginPresetConversion.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace malvor::test::conversion
{
// Attribute values come out of fromXml as strings, so a setting written amp="2" describes as "text
// 2" and not "int 2". Tests that need a real int, bool or double set the property themselves.
inline juce::ValueTree treeOf (const juce::String& xml)
{
    if (auto parsed = juce::XmlDocument::parse (xml))
        return juce::ValueTree::fromXml (*parsed);
    // A non-fatal failure, because the fatal gtest macros need a function returning void. The test
    // runs on with an invalid tree, so later failures in the same test may merely follow from this
    // one.
    ADD_FAILURE() << "fixture XML does not parse";
    return {};
}

/** The fixed models with ranges by the named limits, and the effects the document places. */
inline const char* const catalogueXml = R"xml(<Models>
  <Category id="1" name="Routing">
    <Model id="10000" name="Splitter"><Parameter name="BALANCE" type="float" min="0" max="1" defaultValue="0.5"/></Model>
    <Model id="11000" name="Mixer"><Parameter name="LEVEL" type="float" min="MIN_MIXER_DB" max="MAX_MIXER_DB" defaultValue="0"/></Model>
    <Model id="23000" name="Output"><Parameter name="VOLUME" type="float" min="MIN_OUTPUT_GAIN_DB" max="MAX_OUTPUT_GAIN_DB" defaultValue="OUTPUT_GAIN_DEFAULT"/></Model>
    <Model id="25000" name="Tempo"><Parameter name="TEMPO" type="float" min="MIN_TEMPO" max="MAX_TEMPO" defaultValue="90"/></Model>
    <Model id="28000" name="Input"><Parameter name="INPUT GAIN" type="float" min="MIN_INPUT_GAIN_DB" max="MAX_INPUT_GAIN_DB" defaultValue="INPUT_GAIN_DEFAULT"/></Model>
  </Category>
  <Category id="2" name="Effects">
    <Model id="501" name="Gate"><Parameter name="THRESHOLD" type="float" min="-90" max="0" defaultValue="-45"/></Model>
    <Model id="502" name="Drive">
      <Parameter name="GAIN" type="float" min="0" max="10" defaultValue="2"/>
      <Parameter name="MODE" type="int" defaultValue="3"/>
      <Parameter name="IR" type="string" defaultValue="none"/>
    </Model>
    <Model id="601" name="AmpA"><Parameter name="GAIN" type="float" min="0" max="10" defaultValue="4"/></Model>
    <Model id="602" name="AmpB">
      <Parameter name="GAIN" type="float" min="0" max="10" defaultValue="4"/>
      <Parameter name="PAN" type="float" min="0" max="1" defaultValue="0.5"/>
    </Model>
  </Category>
</Models>)xml";

// The amp device has no model of its own; the dynamic module gives it one from
// appModel/selectedAmp. With the value 1 it becomes AmpB with option ch2, so of the three amp
// entries under parameter_mapping just the ch2 one fits, and it sets PAN, a parameter AmpA lacks.
// The seven commas in stomp_names make "Post FX" the eighth entry.
inline const char* const mappingXml = R"xml(<mapping plugin="PX" plugin_version="0.0.0" prefix="PX">
  <!-- out1, out2, out3, out4: row output destinations -->
  <layout_templates>
    <template name="Lead" tags="Rock,Clean" instrument_type="guitar" tempo_param="appModel/tempo"
              in1_gain="appModel/inputGain" in1_gain_offset="6" out1_gain="appModel/outputGain"
              out1="NEXT_ROW_3" out3="MULTIPLE_OUTS" split1="7" momentary_stomps="A" stomp_names=",,,,,,,Post FX">
      <devices>
        <device row="0" col="0" id="gate" model="Gate"/>
        <device row="0" col="1" id="drive" model="Drive" stomp="A" secondary_stomp="h"/>
        <device row="2" col="0" id="amp"/>
      </devices>
    </template>
  </layout_templates>
  <dynamic_modules>
    <device id="amp" plugin_param="appModel/selectedAmp">
      <option value="0" model="AmpA" option="ch1"/>
      <option value="1" model="AmpB" option="ch2"/>
    </device>
  </dynamic_modules>
  <parameter_mapping>
    <device id="drive">
      <param dest="GAIN" source="appModel/drive/gain" unnormalised="true"/>
      <param dest="BYPASS" source="appModel/drive/active" invert="true" expression="2"/>
    </device>
    <device id="amp" model="AmpA"><param dest="GAIN" value="1"/></device>
    <device id="amp" option="ch1"><param dest="GAIN" value="1"/></device>
    <device id="amp" option="ch2"><param dest="PAN" value="0.25"/></device>
  </parameter_mapping>
</mapping>)xml";

// The name holds a dot, so cutting it at the first dot would leave "Lead". The gain of 5 is half
// of the catalogue's 0 to 10 for Drive.
inline const char* const presetXml = R"xml(<PX name="Lead.Tone" fileName="/home/user/Presets/Lead.Tone.xml" version="1.0.0">
  <appModel outputGain="-14" inputGain="0" tempo="119.5" selectedAmp="1">
    <drive gain="5" active="true"/>
  </appModel>
</PX>)xml";

/** Collects what is written to std::cout while it lives. */
class StandardOutputCapture
{
public:
    StandardOutputCapture() : saved (std::cout.rdbuf (text.rdbuf())) {}
    // The old buffer goes back before the members are destroyed, so std::cout is not left pointing
    // into a dead stream. Nested captures must end in reverse order.
    ~StandardOutputCapture() { std::cout.rdbuf (saved); }
    juce::String get() const { return text.str(); }

private:
    // Must stay declared before saved, whose initialiser already uses this stream's buffer.
    std::ostringstream text;
    std::streambuf* saved;
};

/** Whether nothing was placed: every slot and control model as constructed. */
inline bool holdsNothing (const velmo::malvor::common::ConvertedPreset& converted)
{
    for (int row = 0; row < velmo::malvor::common::ConvertedPreset::rowCount; ++row)
    {
        const auto& chain = converted.getChain (row);
        // A parameter without a model counts as something placed too, so both are checked.
        for (const auto* model : { &chain.mixer, &chain.splitter, &chain.inputControl, &chain.outputControl })
            if (model->holdsModel() || ! model->parameters.empty())
                return false;
        for (int column = 0; column < velmo::malvor::common::ConvertedChain::slotCount; ++column)
            if (chain.getSlot (column).holdsModel() || ! chain.getSlot (column).parameters.empty())
                return false;
    }
    return ! converted.tempo.holdsModel() && ! converted.layout.has_value() && converted.stompAssignments.empty()
           && converted.tags.getNumChildren() == 0 && ! converted.root.hasProperty ("name");
}

/** The value's kind and text: "bool true", "int 3", "double 0.5000", "text d", "void". */
inline juce::String describe (const juce::var& value)
{
    if (value.isVoid())
        return "void";
    if (value.isBool())
        return juce::String ("bool ") + (static_cast<bool> (value) ? "true" : "false");
    // Both integer widths print as "int", so a comparison cannot tell them apart.
    if (value.isInt() || value.isInt64())
        return "int " + value.toString();
    // Four decimals hide smaller rounding differences: one third reads "double 0.3333".
    if (value.isDouble())
        return "double " + juce::String (static_cast<double> (value), 4);
    // An empty string gives "text " with the trailing blank, which keeps it distinct from "void".
    return "text " + value.toString();
}
} // namespace malvor::test::conversion
