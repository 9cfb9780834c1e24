/*
 * Supplies the preset tests with a repository built from an inline catalogue, a program linked to
 * it, and preset messages to load. The messages are put together bottom-up, from values to
 * parameters, models, chains and whole presets, and then turned into bytes or parsed back. A
 * repository comes first, since a program is linked to it by plain pointer, and the caller has to
 * hold the owning pointer for as long as the program uses it. The builders check nothing, so tests
 * can also make malformed presets with them.
 */
#pragma once
// A small model repository and program for the preset tests, and BinaryPreset builders.

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "support/ApplicationModels.h"
#include "support/LogCapture.h"

#include "Preset.pb.h"

#include <gtest/gtest.h>

#include <functional>

namespace malvor::test
{
/** Every repository model ends with "MUTE" and "BYPASS" (input and output controls: "MUTE"
    only), so the parameter counts below are the listed ones plus those. */
inline const char* const presetCatalogue = R"xml(<Models>
  <Category id="1" name="Guitar Amplifier">
    <Model id="1001" name="Plexi" blob="a">
      <Parameter name="GAIN" type="float" min="0" max="10" defaultValue="5"/>
      <Parameter name="VOICE" type="int" min="0" max="3" defaultValue="1"/>
      <Parameter name="NOTE" type="string"/>
    </Model>
    <Model id="1002" name="Switcher" blob="s" replaces="1100,1101,1102" replaces_switch="0">
      <Parameter name="SELECT" type="float" min="0" max="10"/>
    </Model>
    <Model id="1100" name="Replaced A" blob="r"/><Model id="1101" name="Replaced B" blob="r"/>
    <Model id="1102" name="Replaced C" blob="r"/>
    <Model id="1003" name="Capture" blob="c">
      <Parameter name="A" type="float" min="0" max="1"/><Parameter name="B" type="float" min="0" max="1"/>
      <Parameter name="C" type="float" min="0" max="1"/><Parameter name="D" type="float" min="0" max="1"/>
      <Parameter name="E" type="float" min="0" max="1"/><Parameter name="KEY" type="string"/>
    </Model>
  </Category>
  <Category id="5" name="Delay">
    <Model id="13000" name="Loop 1 Send" blob="f"/>
    <Model id="13001" name="Loop 2 Send" blob="f"/>
    <Model id="13003" name="Loop 2 Return" blob="f"/>
    <Model id="13004" name="Loop 1" blob="f"/>
    <Model id="13008" name="Both Loops" blob="f"/>
  </Category>
  <Category id="90" name="Delay" hidden="true">
    <Model id="10004" name="Splitter" blob="s">
      <Parameter name="TYPE" type="int" min="0" max="2"/>
      <Parameter name="SHARED" type="float" min="0" max="10" defaultValue="1"/>
      <Parameter name="T0" type="float" min="0" max="10" defaultValue="2"/>
      <Parameter name="T1A" type="float" min="0" max="10" defaultValue="3"/>
      <Parameter name="T1B" type="float" min="0" max="10" defaultValue="4"/>
      <Parameter name="T2A" type="float" min="0" max="10" defaultValue="5"/>
      <Parameter name="T2B" type="float" min="0" max="10" defaultValue="6"/>
    </Model>
    <Model id="11000" name="Mixer" blob="m"><Parameter name="LEVEL" type="float" min="0" max="10"/></Model>
    <Model id="23000" name="Output" blob="o"><Parameter name="LEVEL" type="float" min="0" max="10"/></Model>
    <Model id="25000" name="Tempo" blob="t"><Parameter name="BPM" type="float" min="40" max="240" defaultValue="120"/></Model>
    <Model id="28000" name="Input" blob="i"><Parameter name="TRIM" type="float" min="0" max="10"/></Model>
  </Category>
</Models>)xml";

// Takes the XML as an argument so that a test can pass its own catalogue. Text that does not parse
// gives an invalid tree instead of an error.
inline juce::ValueTree catalogueTree (const juce::String& xml = presetCatalogue)
{
    if (auto parsed = juce::XmlDocument::parse (xml))
        return juce::ValueTree::fromXml (*parsed);
    return {};
}

/** Builds the test catalogue into a repository (a fresh one unless given). */
inline std::shared_ptr<velmo::malvor::modelRepo::Repository> buildRepository (velmo::malvor::modelRepo::Repository* into = nullptr)
{
    // Stays null when the caller passes a repository, so the result is an owner only for a fresh
    // one; a caller who passes its own must not use the result.
    std::shared_ptr<velmo::malvor::modelRepo::Repository> made;
    if (into == nullptr)
    {
        made = createNode<velmo::malvor::modelRepo::Repository> ("modelRepoRepository.xml");
        // From here both cases share one path; `made` keeps the fresh repository alive until it is
        // returned.
        into = made.get();
    }
    into->buildFromCatalogue (catalogueTree(), {});
    return made;
}

/** A program linked to the repository. */
inline std::shared_ptr<velmo::malvor::program::Program> makeProgram (velmo::malvor::modelRepo::Repository* repository)
{
    auto program = createNode<velmo::malvor::program::Program> ("program.xml");
    // Hands over a plain pointer, so a temporary result of buildRepository must not be passed in:
    // it would be gone after the call.
    program->setRepository (repository);
    return program;
}

//==============================================================================
inline ::ParamValue floatValue (float normalised)
{
    ::ParamValue value;
    // Stored as given, with no clamping, so values outside the normalised range can be made as
    // well.
    value.set_float_value (normalised);
    return value;
}

/** A parameter message with the given number of values, all the same normalised number. */
inline ::Param paramMessage (int numValues, float normalised = 0.5f)
{
    ::Param param;
    // The count is free on purpose: seven values give a parameter that the preset loader rejects,
    // and zero gives one with no values at all.
    for (int i = 0; i < numValues; ++i)
        *param.add_param_values() = floatValue (normalised);
    return param;
}

// The id goes into the message's hash field. modelMessage (1001, 1) gives model 1001 with one
// parameter of eight values, each 0.5, while an id alone gives a model without parameters.
inline ::Model modelMessage (std::uint32_t id, int numParams = 0, int valuesPerParam = 8)
{
    ::Model model;
    model.set_hash (id);
    for (int i = 0; i < numParams; ++i)
        *model.add_params() = paramMessage (valuesPerParam);
    return model;
}

inline ::ColBypass colBypassMessage (int numScenes, bool bypassed = false)
{
    ::ColBypass column;
    // One entry per scene, all with the same state; a test that needs scenes to differ has to edit
    // the result.
    for (int s = 0; s < numScenes; ++s)
        column.add_scenebypass()->set_bypass (bypassed);
    return column;
}

// The bypasses of one chain: bypassMessage (8) gives eight columns of eight scenes, so 64 flags,
// all of them false.
inline ::Bypass bypassMessage (int numColumns, int numScenes = 8)
{
    ::Bypass bypass;
    for (int c = 0; c < numColumns; ++c)
        *bypass.add_colbypass() = colBypassMessage (numScenes);
    return bypass;
}

/** A preset of four chains of eight slots with their bypasses, neither split nor mixed, each
    slot holding what `modelAt` (row, column) gives. */
inline ::BinaryPreset gridPresetMessage (const std::function<::Model (int row, int column)>& modelAt)
{
    ::BinaryPreset made;
    // Calls `modelAt` 32 times, row by row, so a callback that counts its calls sees row 1, column
    // 0 as the ninth. The bypasses are added to the preset and not to the chain, so they match
    // their chain by position and have to be added once per row.
    for (int row = 0; row < 4; ++row)
    {
        auto& chain = *made.add_chains();
        chain.set_row ((std::uint32_t) row);
        auto* points = chain.add_split_control_points();
        points->set_split (-1);
        points->set_mix (-1);
        for (int column = 0; column < 8; ++column)
            *chain.add_models() = modelAt (row, column);
        *made.add_bypass() = bypassMessage (8);
    }
    return made;
}

/** Gives every chain of the preset its splitter (10004, of that many values), its mixer (11000)
    and the split and mix bypasses of eight scenes. */
inline void addSplittersAndMixers (::BinaryPreset& preset, int splitterValues, int mixerValues = 1)
{
    for (int row = 0; row < preset.chains_size(); ++row)
    {
        // Edits the chain in place and appends to it, so a second call on the same preset would
        // give each chain two splitters, two mixers and sixteen scenes of bypasses.
        auto& chain = *preset.mutable_chains (row);
        *chain.add_combined_splitter() = modelMessage (10004, splitterValues);
        *chain.add_mixer() = modelMessage (11000, mixerValues);
        // Eight entries in each list, matching the default number of scenes in bypassMessage.
        for (int scene = 0; scene < 8; ++scene)
        {
            chain.add_splitbypass()->set_bypass (false);
            chain.add_mixbypass()->set_bypass (false);
        }
    }
}

inline juce::MemoryBlock bytesOf (const ::BinaryPreset& preset)
{
    // The serialised string may contain zero bytes, so its size is passed along. The block copies
    // the data, which lets the string go out of scope on return.
    const auto text = preset.SerializeAsString();
    return juce::MemoryBlock (text.data(), text.size());
}

inline ::BinaryPreset parsePreset (const juce::MemoryBlock& bytes)
{
    ::BinaryPreset preset;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the test goes on with whatever was parsed.
    EXPECT_TRUE (preset.ParseFromArray (bytes.getData(), (int) bytes.getSize()));
    return preset;
}

/** The ERROR messages logged, in order (the text between the level and " {"). */
inline std::vector<std::string> errorMessages (const LogCapture& log)
{
    // Other levels are skipped. A line holding "[ERROR] PRESET SAVING TO FILE FAILED {" gives
    // "PRESET SAVING TO FILE FAILED". The cut is made at the last " {", so an earlier one inside
    // the message survives, and a line without any is kept to its end.
    std::vector<std::string> messages;
    for (const auto& line : log.lines())
        if (line.contains ("[ERROR] "))
            messages.push_back (line.fromFirstOccurrenceOf ("[ERROR] ", false, false).upToLastOccurrenceOf (" {", false, false).toStdString());
    return messages;
}
} // namespace malvor::test
