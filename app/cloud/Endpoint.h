#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace velmo::malvor::cloud
{
/** Where one cloud deployment lives. Kinds: 0 development, 1 a third deployment, 2
    production ("prod"). This build reaches production only; its values are the user's
    deployment settings. */
struct Endpoint
{
    Endpoint() = default;
    /** The values of the kind; a kind other than 0, 1 and 2 leaves them empty. */
    explicit Endpoint (std::uint16_t kind);

    std::uint16_t kind = 0;
    /** Host of the main services. */
    juce::String apiAddress;
    /** Host of the feature-flag and log services. */
    juce::String secondaryApiAddress;
    /** Key the log service sends. A secret. */
    juce::String logsApiKey;
    /** Address of the cloud web pages. */
    juce::String webAddress;
};

/** "prod" gives the production endpoint; any other name (compared exactly) logs
    "GA build: invalid cloud endpoint: " with the name and gives none. */
std::optional<Endpoint> endpointFromName (const juce::String& name);
} // namespace velmo::malvor::cloud
