#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmo::malvor::cloud
{
/** The order of a product query: 1 popularity, 2 latest, 4 created_at, 8 owns_hardware. */
class SortType
{
public:
    class Builder
    {
    public:
        Builder() = default;

        Builder& sortByCreatedAt()
        {
            value = 4;
            return *this;
        }

        std::uint32_t value = 0;
    };

    SortType (const Builder& builder) : value (builder.value) {}

    /** The wire text of the first set bit; empty, with an error line, when none is set. */
    juce::String toString() const;

    std::uint32_t value = 0;
};
} // namespace velmo::malvor::cloud
