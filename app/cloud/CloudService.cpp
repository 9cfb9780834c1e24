#include "app/cloud/CloudService.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/CloudProtocol.h"
#include "velmo_core/logmessage/Logger.h"

#include <atomic>

namespace velmo::malvor
{
namespace
{
    std::atomic<CloudService*> currentCloudService { nullptr };
}

CloudService* CloudService::getCurrent() noexcept { return currentCloudService.load(); }
void CloudService::setCurrent (CloudService* service) noexcept { currentCloudService.store (service); }

CloudService::CloudService()
{
    environments.max_load_factor (1.0f);
}

CloudService::~CloudService() = default;

cloud::Environment* CloudService::getEnvironment (const juce::String& key) const
{
    const auto found = environments.find (key);
    return found != environments.end() ? found->second.get() : nullptr;
}

bool CloudService::hasEnvironment (const juce::String& key) const
{
    return environments.count (key) > 0;
}

void CloudService::addEnvironment (const juce::String& key, const cloud::Endpoint& endpoint)
{
    if (! hasEnvironment (key))
        environments.emplace (key, std::make_unique<cloud::Environment> (endpoint));
}

void CloudService::removeEnvironment (const juce::String& key)
{
    environments.erase (key);
}

juce::URL CloudService::buildCloudWebUrl (const cloud::Environment& environment, const juce::URL& customUrl) const
{
    juce::StringPairArray parameters (true);
    parameters.set ("access_token", environment.getCredentials().getAccessToken());
    parameters.set ("client_name", cloud::protocol::clientName);

    const auto custom = customUrl.toString (false);
    if (custom.isNotEmpty() && customUrl.isWellFormed())
    {
        if (custom.startsWithIgnoreCase ("https://") && cloud::AddressPolicy::mayOpen (customUrl))
        {
            VELMO_LOG_INFO ("Using custom Cloud URL: " << cloud::AddressPolicy::forLog (customUrl));
            return customUrl.withParameters (parameters);
        }
        VELMO_LOG_WARN ("Ignoring custom Cloud URL that is not https: " << cloud::AddressPolicy::forLog (customUrl));
    }

    return juce::URL (environment.getWebAddress()).withParameters (parameters);
}
} // namespace velmo::malvor
