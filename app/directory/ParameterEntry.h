#pragma once
// One parameter of a catalogue model as the plug-in preset conversion addresses it.

#include <juce_data_structures/juce_data_structures.h>

namespace velmo::malvor::common
{
struct ParameterEntry
{
    /** The unit's index of the parameter in its model. */
    int index = -1;
    /** A copy of the "Parameter" tree, detached from the catalogue. */
    juce::ValueTree parameterTree;
};
} // namespace velmo::malvor::common
