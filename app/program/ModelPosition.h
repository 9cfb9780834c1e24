#pragma once

#include <cstdint>
#include <vector>

namespace velmo::malvor
{
/** Where one model slot of the loaded preset sits: its chain and its place in that
    chain's "models" list. A plain record, copied, never shared. */
struct ModelPosition
{
    std::uint64_t chainIndex = 0;
    std::uint64_t modelIndex = 0;

    bool operator== (const ModelPosition&) const = default;
};

using ModelPositions = std::vector<ModelPosition>;
} // namespace velmo::malvor
