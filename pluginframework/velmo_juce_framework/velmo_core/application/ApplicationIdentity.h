#pragma once

#include "velmo_core/data/NamedResourceFunction.h"

#include <juce_core/juce_core.h>

namespace velmo::application
{
/** Who made the program, what it is called and which version it is. Copied by value;
    the configuration holds the one every other part reads. */
struct ApplicationIdentity
{
    juce::String maker;
    juce::String product;
    juce::String version;
    int packedVersion = 0; // major * 65536 + minor * 256 + patch

    bool operator== (const ApplicationIdentity& other) const
    {
        return maker == other.maker && product == other.product && version == other.version
               && packedVersion == other.packedVersion;
    }
};

/** The identity of this program. */
ApplicationIdentity getApplicationIdentity();

/** The program's embedded-resource lookup (name to bytes and byte count, null when there is no
    resource of that name), or null when it has none. The program names it once,
    before the configuration is first read (the framework cannot link the program's index itself). */
velmo::data::NamedResourceFunction getResourceLookupFunction();
void setResourceLookupFunction (velmo::data::NamedResourceFunction lookup);
} // namespace velmo::application
