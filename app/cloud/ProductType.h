#pragma once

#include <cstdint>

namespace velmo::malvor::cloud
{
/** The kinds of cloud product a request or a result is about, as flags. */
struct ProductType
{
    std::uint8_t flags = 0;

    bool isPreset() const noexcept { return (flags & 1u) != 0; }
    bool isImpulseResponse() const noexcept { return (flags & 2u) != 0; }
    bool isCapture() const noexcept { return (flags & 4u) != 0; }
};
} // namespace velmo::malvor::cloud
