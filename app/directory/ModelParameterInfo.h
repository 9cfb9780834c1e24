#pragma once
// One catalogue model as the plug-in preset conversion sees it: its tree with unique parameter
// names and the "BYPASS" and "MUTEBYPASS" pseudo-parameters, and its parameters by name.

#include "app/directory/ParameterEntry.h"

#include <unordered_map>

namespace velmo::malvor::common
{
struct ModelParameterInfo
{
    ModelParameterInfo() { parameters.max_load_factor (1.0f); }

    /** The entry of a parameter name; null when the model has none of that name. */
    const ParameterEntry* findParameter (const juce::String& name) const
    {
        const auto found = parameters.find (name);
        return found != parameters.end() ? &found->second : nullptr;
    }

    juce::ValueTree modelTree;
    std::unordered_map<juce::String, ParameterEntry> parameters;
};
} // namespace velmo::malvor::common
