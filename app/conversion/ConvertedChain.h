#pragma once
// One row of a converted preset: its "chain" tree ("row" and the eight slot models) and its
// four control models, which live in the "chains" tree beside it.

#include "app/conversion/ConvertedModel.h"

#include <array>

namespace velmo::malvor::common
{
class ConvertedChain
{
public:
    static constexpr int slotCount = 8;

    /** Makes the chain tree in the chains tree, then the control models in the order mixer,
        splitter, input control, output control, then the slots of columns 0 to 7. */
    ConvertedChain (juce::ValueTree& chainsTree, int row);

    ConvertedModel& getSlot (int column) { return *slots[(size_t) column]; }
    const ConvertedModel& getSlot (int column) const { return *slots[(size_t) column]; }

    juce::ValueTree tree;
    ConvertedModel mixer;
    ConvertedModel splitter;
    ConvertedModel inputControl;
    ConvertedModel outputControl;

private:
    std::array<std::unique_ptr<ConvertedModel>, slotCount> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConvertedChain)
};
} // namespace velmo::malvor::common
