#pragma once
// Every model of the unit's catalogue by name, with its parameters by name and the index the
// unit uses for each, for the conversion of desktop plug-in presets. Built on the model builder
// thread beside the repository (the map copies what it keeps of the catalogue), then only read
// (by the conversion jobs' threads).

#include "app/directory/ModelParameterInfo.h"

#include <memory>

namespace velmo::malvor::common
{
class ModelParameterMap
{
public:
    /** The names of the two pseudo-parameters every model gets after its real ones. */
    static inline const juce::String bypassName { "BYPASS" };
    static inline const juce::String muteBypassName { "MUTEBYPASS" };

    /** Builds the map from the catalogue tree (categories holding models); an invalid or empty
        tree gives an empty map. A clone needs its original earlier in the catalogue. */
    explicit ModelParameterMap (const juce::ValueTree& catalogue);

    /** The model of that name; null when the catalogue has none. */
    const ModelParameterInfo* findModel (const juce::String& modelName) const;
    /** The first model, in catalogue order, whose catalogue id is that; null when none is. */
    const ModelParameterInfo* findModelById (int modelId) const;
    /** The parameter of a model, both by name; null when either is missing. */
    const ParameterEntry* findParameter (const juce::String& modelName, const juce::String& parameterName) const;

    size_t size() const noexcept { return models.size(); }
    bool isEmpty() const noexcept { return models.empty(); }

    /** Gives every "Parameter" child that shares its name with another (or is named like a
        pseudo-parameter) the name followed by "_" and a running number from 1. */
    static void makeParameterNamesUnique (juce::ValueTree& modelTree);

private:
    std::unordered_map<juce::String, std::unique_ptr<ModelParameterInfo>> models;
    std::unordered_map<int, const ModelParameterInfo*> modelsById;

    JUCE_LEAK_DETECTOR (ModelParameterMap)
};
} // namespace velmo::malvor::common
