#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud
{
/** The production deployment's values, which the user settings file holds (all empty
    unless the user sets them): the three addresses, the log service's key, the storage
    hosts that upload addresses may name, and the text pair that the alternate domain
    swaps in the host. An address is a host or a URL; https, or http only to a loopback
    host. The key is a secret: it is never logged, and the settings file is written for
    its owner only. */
struct DeploymentSettings
{
    static constexpr const char* apiAddressKey = "cloudApiAddress";
    static constexpr const char* secondaryApiAddressKey = "cloudSecondaryApiAddress";
    static constexpr const char* webAddressKey = "cloudWebAddress";
    static constexpr const char* logsApiKeyKey = "cloudLogsApiKey";
    /** Host names separated by commas or spaces. */
    static constexpr const char* storageHostsKey = "cloudStorageHosts";
    static constexpr const char* alternateDomainSearchKey = "cloudAlternateDomainSearch";
    static constexpr const char* alternateDomainReplacementKey = "cloudAlternateDomainReplacement";

    juce::String apiAddress;
    juce::String secondaryApiAddress;
    juce::String webAddress;
    juce::String logsApiKey;
    juce::StringArray storageHosts;
    juce::String alternateDomainSearch;
    juce::String alternateDomainReplacement;

    /** Reads the values; an address that is not acceptable is left empty with a warning
        naming the setting. */
    static DeploymentSettings read (const juce::PropertySet& settings);

    /** The values the program uses from now on (read at start-up; tests set their own). */
    static DeploymentSettings current();
    static void setCurrent (const DeploymentSettings& settings);
};
} // namespace velmo::malvor::cloud
