#pragma once
// Writing a ConvertedPreset into the unit's BinaryPreset: its rows, slots, bypass states,
// footswitches, labels and tempo model. The BinaryPreset is expected empty: every repeated
// field is appended to.

#include "app/conversion/ConvertedPreset.h"
#include "app/directory/ModelParameterMap.h"

#include "Preset.pb.h"

namespace velmo::malvor::common
{
/** Writes the converted preset with the current UTC time and version "3.0.0". The catalogue
    map is not read. */
void fillBinaryPreset (const ConvertedPreset& converted, const ModelParameterMap& index, BinaryPreset& target);

void writeBinaryPreset (const ConvertedPreset& converted, BinaryPreset& target, const juce::String& name, const juce::String& author,
                        const juce::String& date, const juce::String& version);

/** The model's hash, sidechain flags and its parameters but "BYPASS", in index order, each
    with the same value in all eight scenes. */
void writeProtoModel (Model& target, const ConvertedModel& model);
} // namespace velmo::malvor::common
