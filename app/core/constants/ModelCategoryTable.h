#pragma once
// The program-wide table of model categories, built once at start-up: the top level of the
// model repository, with the texts each category shows and the names of the catalogue
// groups it collects.

#include <juce_core/juce_core.h>

#include <map>

namespace velmo::malvor
{
struct CategoryInfo
{
    juce::String name;                   // "AMP"; found again by this name
    juce::String iconName;               // "amp"
    juce::String outlineColour;          // palette colour name, "amp"
    juce::String backgroundColour;       // palette colour name, "hred"
    juce::String pluginTextColour;       // palette colour name, "N100"
    juce::StringArray subCategoryNames;  // catalogue "Category" names, compared exactly
};

/** The rows by key, 0 to 18, in key order. */
const std::map<int, CategoryInfo>& getModelCategories();
void buildModelCategoryTable();
inline const bool modelCategoryTableBuilt = (buildModelCategoryTable(), true);
} // namespace velmo::malvor
