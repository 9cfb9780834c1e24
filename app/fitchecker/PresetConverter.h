#pragma once
// Fills the engine's view of a preset from the program model. Stateless.

#include "app/fitchecker/PresetData.h"

#include <juce_core/juce_core.h>

namespace velmo::malvor::program
{
class Program;
}

namespace velmo::malvor::dsp
{
class PresetConverter
{
public:
    PresetConverter() = default;

    /** Fills a freshly made preset data. A program the grid cannot hold (more than 4 chains,
        more than 8 columns, a missing layout-code entry, a repository model without
        subcategory) is logged and leaves the data not convertible: it never fits. Answers
        whether the program converted. */
    bool convert (const program::Program& program, PresetData& preset, bool factoryPreset) const;

private:
    JUCE_LEAK_DETECTOR (PresetConverter)
};
} // namespace velmo::malvor::dsp
