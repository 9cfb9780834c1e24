#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud
{
/** The production deployment's values, which the user settings file holds (all empty
    unless the user sets them): the three addresses, the log service's key, the storage
    hosts that upload addresses may name, the text pair that the alternate domain swaps in
    the host, and the two time-outs of every request (with defaults). An address is a host or a URL; https, or http only to a loopback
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
    /** Milliseconds a request may wait before its first byte goes out or comes in. */
    static constexpr const char* connectTimeoutKey = "cloudConnectTimeoutMs";
    /** Milliseconds a request that has begun may go without a byte moving. */
    static constexpr const char* readTimeoutKey = "cloudReadTimeoutMs";

    static constexpr int defaultConnectTimeoutMs = 20000;
    static constexpr int defaultReadTimeoutMs = 30000;
    /** A time-out setting outside this range takes its default. */
    static constexpr int shortestTimeoutMs = 100, longestTimeoutMs = 600000;

    juce::String apiAddress;
    juce::String secondaryApiAddress;
    juce::String webAddress;
    juce::String logsApiKey;
    juce::StringArray storageHosts;
    juce::String alternateDomainSearch;
    juce::String alternateDomainReplacement;
    int connectTimeoutMs = defaultConnectTimeoutMs;
    int readTimeoutMs = defaultReadTimeoutMs;

    /** Reads the values; an address that is not acceptable is left empty with a warning
        naming the setting. */
    static DeploymentSettings read (const juce::PropertySet& settings);

    /** The values the program uses from now on (read at start-up; tests set their own). */
    static DeploymentSettings current();
    static void setCurrent (const DeploymentSettings& settings);
};
} // namespace velmo::malvor::cloud
