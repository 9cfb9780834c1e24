#pragma once

#include "velmo_mvc/mvc/properties/IndexPath.h"

namespace velmo::layout::grid
{
/** One block move handed from the grid to its editor: true isDropMove for the move the
    user made, false for a shift that opened room for it. */
struct SlotMove
{
    velmo::IndexPath from;
    velmo::IndexPath to;
    bool isDropMove = false;

    bool operator== (const SlotMove& other) const noexcept
    {
        return from == other.from && to == other.to && isDropMove == other.isDropMove;
    }
};
} // namespace velmo::layout::grid
