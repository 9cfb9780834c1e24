#pragma once
// Symbolic numbers that a model catalogue may give instead of a value.

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <map>

namespace velmo::malvor
{
/** Name to value, ordered by name; looked up by exact, case-sensitive text. */
inline const std::map<juce::String, float> namedNumericLimits {
    { "MIN_EQ_DB", -12.0f },
    { "MAX_EQ_DB", 12.0f },
    { "MIN_EQ_FREQ", 20.0f },
    { "MAX_EQ_FREQ", 20000.0f },
    { "MIN_EQ_Q", 0.1f },
    { "MAX_EQ_Q", 10.0f },
    { "MIN_REVERB_PREDELAY", 1.0f },
    { "MAX_REVERB_PREDELAY", 100.0f },
    { "MIN_REVERB_DECAY", 1.0f },
    { "MAX_REVERB_DECAY", 10.0f },
    { "MIN_REVERB_LOW_FREQ", 50.0f },
    { "MAX_REVERB_LOW_FREQ", 900.0f },
    { "MIN_REVERB_HIGH_FREQ", 1000.0f },
    { "MAX_REVERB_HIGH_FREQ", 15000.0f },
    { "MIN_REVERB_GAIN", 0.0f },
    { "MAX_REVERB_GAIN", 20.0f },
    { "MIN_TUNER_DETUNE_FREQ", 400.0f },
    { "MAX_TUNER_DETUNE_FREQ", 480.0f },
    { "MIN_CABSIM_DB", -40.0f },
    { "MAX_CABSIM_DB", 6.0f },
    { "LOG_SKEW", 0.3f },
    { "LIN_SKEW", 1.0f },
    { "MIN_ADAPTIVE_GATE_EXPANSION_RANGE", 0.01f },
    { "MAX_ADAPTIVE_GATE_EXPANSION_RANGE", 8.0f },
    { "MIN_ADAPTIVE_GATE_RMS_RANGE", 0.1f },
    { "MAX_ADAPTIVE_GATE_RMS_RANGE", 50.0f },
    { "MIN_ADAPTIVE_GATE_THRESHOLD_RANGE", -96.0f },
    { "MAX_ADAPTIVE_GATE_THRESHOLD_RANGE", 0.0f },
    { "MIN_TEMPO", 40.0f },
    { "MAX_TEMPO", 240.0f },
    { "DEFAULT_TEMPO", 120.0f },
    { "MIN_FXLOOP_OUT_GAIN_DB", -40.0f },
    { "MAX_FXLOOP_OUT_GAIN_DB", 0.0f },
    { "MIN_FXLOOP_IN_GAIN_DB", -40.0f },
    { "MAX_FXLOOP_IN_GAIN_DB", 12.0f },
    { "MIN_INPUT_TRIM", -40.0f },
    { "MAX_INPUT_TRIM", 0.0f },
    { "MIN_MIXER_DB", -40.0f },
    { "MAX_MIXER_DB", 12.0f },
    { "MIN_INPUT_GAIN_DB", -12.0f },
    { "MAX_INPUT_GAIN_DB", 60.0f },
    { "INPUT_GAIN_DEFAULT", 1.0f / 6.0f },
    { "MIN_OUTPUT_GAIN_DB", -40.0f },
    { "MAX_OUTPUT_GAIN_DB", 12.0f },
    { "OUTPUT_GAIN_DEFAULT", 10.0f / 13.0f },
};

/** A catalogue parameter's "min", "max", "skew" or "defaultValue": a named limit
    resolves to its number, any other value stays as it is. Absent, "skew" is 1 and
    the others are void. */
juce::var resolveCatalogueValue (const juce::ValueTree& parameter, const juce::Identifier& attribute);
} // namespace velmo::malvor
