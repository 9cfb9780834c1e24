#pragma once

#include "DataRecords.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmo::malvor::usb
{
/** Block moves in the grid: what the unit reports and what the grid editor sends. */
class GridMoveData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GridMoveData>;

    struct Move
    {
        std::uint64_t fromRow = 0;
        std::uint64_t fromColumn = 0;
        std::uint64_t toRow = 0;
        std::uint64_t toColumn = 0;
        bool isDrop = false;
    };

    GridMoveData() = default;
    GridMoveData (const GridMoveData& other) : juce::ReferenceCountedObject(), moves (other.moves), grid (other.grid) {}

    std::vector<Move> moves;
    /** Per chain, the model id of every slot in column order. */
    std::vector<std::vector<std::uint32_t>> grid;
};
} // namespace velmo::malvor::usb
