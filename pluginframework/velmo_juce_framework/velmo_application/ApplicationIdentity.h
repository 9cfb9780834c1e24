#pragma once

#include <juce_core/juce_core.h>

namespace velmo::application
{
/** Who the application is: maker, product, version text and packed version
    (major * 65536 + minor * 256 + patch). */
struct ApplicationIdentity
{
    juce::String maker;
    juce::String product;
    juce::String version;
    int packedVersion = 0;
};
} // namespace velmo::application
