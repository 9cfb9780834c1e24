#pragma once
// One model of a converted preset: a "model" tree ("col", "hash", "name", "sidechain_source",
// "sidechain_sink" and its "param" children), appended to the tree it belongs to when made, and
// its parameters by name.

#include "app/conversion/ConvertedParameter.h"

#include <memory>
#include <unordered_map>

namespace velmo::malvor::common
{
class ConvertedModel
{
public:
    static constexpr int noModelHash = -1;

    /** A model with nothing placed ("hash" -1, "name" "InvalidModel") at the column (-1 for
        the control and tempo models), appended to the parent. */
    ConvertedModel (juce::ValueTree& parent, int column);

    int getHash() const;
    bool holdsModel() const { return getHash() != noModelHash; }

    /** The parameter of that name; null when the model has none. */
    ConvertedParameter* findParameter (const juce::String& name) const;
    /** Appends the parameter's tree and registers it under its name; a name already
        registered keeps its first parameter. */
    ConvertedParameter& addParameter (std::unique_ptr<ConvertedParameter> parameter);

    juce::ValueTree tree;
    std::unordered_map<juce::String, std::unique_ptr<ConvertedParameter>> parameters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConvertedModel)
};
} // namespace velmo::malvor::common
