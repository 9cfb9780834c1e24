#pragma once

#include "app/cloud/ExclusiveFlagsBuilder.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmo::malvor::cloud
{
/** Which kinds of cloud product a query or a result is about: 1 preset, 2 impulse
    response, 4 capture. An exclusive value names at most one kind. */
class ProductType
{
public:
    static constexpr std::uint32_t preset = 1;
    static constexpr std::uint32_t impulseResponse = 2;
    static constexpr std::uint32_t capture = 4;

    class Builder : public ExclusiveFlagsBuilder<Builder>
    {
    public:
        using ExclusiveFlagsBuilder::ExclusiveFlagsBuilder;

        Builder& addPreset() { return add (preset); }
        Builder& addImpulseResponse() { return add (impulseResponse); }
        Builder& addCapture() { return add (capture); }
    };

    ProductType (const Builder& builder) : exclusive (builder.exclusive), flags (builder.flags) {}

    bool isPreset() const noexcept { return (flags & preset) != 0; }
    bool isImpulseResponse() const noexcept { return (flags & impulseResponse) != 0; }
    bool isCapture() const noexcept { return (flags & capture) != 0; }

    /** The wire texts of every set kind: preset, impulse response, capture. */
    juce::StringArray toStringArray() const;

    /** For log lines: exclusive, the first kind's text; otherwise every kind's joined by
        "&". Empty, with an error line, when no kind is set. */
    juce::String toString() const;

    bool exclusive = false;
    std::uint32_t flags = 0;
};
} // namespace velmo::malvor::cloud
