#include "app/cloud/DeploymentSettings.h"

#include "app/cloud/AddressPolicy.h"
#include "velmo_core/logmessage/Logger.h"

#include <mutex>

namespace velmo::malvor::cloud
{
namespace
{
    std::mutex& currentLock()
    {
        static std::mutex lock;
        return lock;
    }

    DeploymentSettings& stored()
    {
        static DeploymentSettings settings;
        return settings;
    }

    juce::String address (const juce::PropertySet& settings, const char* key)
    {
        const auto text = settings.getValue (key).trim();
        if (text.isEmpty() || AddressPolicy::isAcceptableDeploymentAddress (text))
            return text;
        VELMO_LOG_WARN ("Cloud setting " << key << " ignored: an address is a host, an https URL or an http URL of a loopback host");
        return {};
    }

    int timeout (const juce::PropertySet& settings, const char* key, int fallback)
    {
        const auto text = settings.getValue (key).trim();
        if (text.isEmpty())
            return fallback;
        const auto value = text.getLargeIntValue();
        if (text.containsOnly ("0123456789") && text.length() <= 9 && value >= DeploymentSettings::shortestTimeoutMs && value <= DeploymentSettings::longestTimeoutMs)
            return static_cast<int> (value);
        VELMO_LOG_WARN ("Cloud setting " << key << " ignored: a time-out is a number of milliseconds from "
                                         << DeploymentSettings::shortestTimeoutMs << " to " << DeploymentSettings::longestTimeoutMs);
        return fallback;
    }
} // namespace

DeploymentSettings DeploymentSettings::read (const juce::PropertySet& settings)
{
    DeploymentSettings values;
    values.apiAddress = address (settings, apiAddressKey);
    values.secondaryApiAddress = address (settings, secondaryApiAddressKey);
    values.webAddress = address (settings, webAddressKey);
    values.logsApiKey = settings.getValue (logsApiKeyKey).trim();
    values.storageHosts.addTokens (settings.getValue (storageHostsKey).toLowerCase(), ", ", {});
    values.storageHosts.removeEmptyStrings();
    values.alternateDomainSearch = settings.getValue (alternateDomainSearchKey).trim();
    values.alternateDomainReplacement = settings.getValue (alternateDomainReplacementKey).trim();
    values.connectTimeoutMs = timeout (settings, connectTimeoutKey, defaultConnectTimeoutMs);
    values.readTimeoutMs = timeout (settings, readTimeoutKey, defaultReadTimeoutMs);
    return values;
}

DeploymentSettings DeploymentSettings::current()
{
    const std::lock_guard lock (currentLock());
    return stored();
}

void DeploymentSettings::setCurrent (const DeploymentSettings& settings)
{
    const std::lock_guard lock (currentLock());
    stored() = settings;
}
} // namespace velmo::malvor::cloud
