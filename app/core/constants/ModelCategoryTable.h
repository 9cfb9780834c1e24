#pragma once
// The program-wide table of model categories, built once at start-up.

#include <juce_core/juce_core.h>

#include <vector>

namespace velmo::malvor
{
struct ModelCategory
{
    juce::String name;          // upper case, "AMP"
    juce::StringArray keys;     // lower case, "amp"
    juce::String colour;        // colour name, "hred"
    juce::String code;          // "N0"
    juce::StringArray labels;   // display labels, "Guitar Amplifier"
};

const std::vector<ModelCategory>& getModelCategories();
void buildModelCategoryTable();
inline const bool modelCategoryTableBuilt = (buildModelCategoryTable(), true);
} // namespace velmo::malvor
