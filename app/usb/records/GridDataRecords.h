#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmo::malvor::usb
{
/** A slot whose model the unit placed or removed; modelId 0 for an emptied slot. */
class GridModelData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GridModelData>;

    GridModelData (std::uint64_t r, std::uint64_t c, std::uint32_t id, bool answersRequest)
        : row (r), column (c), modelId (id), fromRequest (answersRequest)
    {
    }

    std::uint64_t row = 0;
    std::uint64_t column = 0;
    std::uint32_t modelId = 0;
    /** The message answered a request of this application. */
    bool fromRequest = false;
};

/** A stomp switch assigned to a block, or (stompIndex -1) taken from it. */
class GridStompModeData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GridStompModeData>;

    GridStompModeData (std::uint64_t r, std::uint64_t c, std::int32_t assignmentType, std::int32_t stomp)
        : row (r), column (c), type (assignmentType), stompIndex (stomp)
    {
    }

    std::uint64_t row = 0;
    std::uint64_t column = 0;
    /** 0 primary, 1 secondary. */
    std::int32_t type = 0;
    std::int32_t stompIndex = -1;
};

/** A scene copy or swap made on the unit. */
class SceneCopyData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<SceneCopyData>;

    SceneCopyData (std::uint64_t from, std::uint64_t to, bool swap) : fromIndex (from), toIndex (to), isSwap (swap) {}

    std::uint64_t fromIndex = 0;
    std::uint64_t toIndex = 0;
    bool isSwap = false;
};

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
