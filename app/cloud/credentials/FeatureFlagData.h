#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud::credentials
{
/** The feature-flag documents: fetched without the access token, and with it. */
struct FeatureFlagData
{
    juce::var anonymousFlags;
    juce::var authenticatedFlags;
};
} // namespace velmo::malvor::cloud::credentials
