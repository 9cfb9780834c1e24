#pragma once

#include "app/cloud/ExclusiveFlagsBuilder.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmo::malvor::cloud
{
/** Which visibilities a product query asks for: 1 public, 2 shared, 4 private. */
class VisibilityType
{
public:
    class Builder : public ExclusiveFlagsBuilder<Builder>
    {
    public:
        using ExclusiveFlagsBuilder::ExclusiveFlagsBuilder;

        Builder& addPublic() { return add (1); }
        Builder& addShared() { return add (2); }
        Builder& addPrivate() { return add (4); }
    };

    VisibilityType (const Builder& builder) : exclusive (builder.exclusive), flags (builder.flags) {}

    /** The wire texts of every set visibility: public, shared, private. */
    juce::StringArray toStringArray() const;

    bool exclusive = false;
    std::uint32_t flags = 0;
};
} // namespace velmo::malvor::cloud
