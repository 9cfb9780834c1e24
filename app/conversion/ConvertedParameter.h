#pragma once
// One parameter of a converted model: a "param" tree ("name", "index", "type" 0 integer,
// 1 float, 2 text, "value" and, once mapped, "expression") and the catalogue "Parameter" tree it
// was made from, whose range and skew scale its float values.

#include <juce_data_structures/juce_data_structures.h>

namespace velmo::malvor::common
{
class ConvertedParameter
{
public:
    ConvertedParameter (juce::ValueTree paramTree, juce::ValueTree catalogueParameterTree)
        : tree (std::move (paramTree)), catalogueParameter (std::move (catalogueParameterTree))
    {
    }

    juce::ValueTree tree;
    juce::ValueTree catalogueParameter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConvertedParameter)
};
} // namespace velmo::malvor::common
