#include "app/cloud/Environment.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/ApiFactory.h"
#include "app/cloud/CloudProtocol.h"
#include "app/core/ServiceEnvironment.h"

namespace velmo::malvor::cloud
{
namespace
{
    /** The version text cut to its first three parts. */
    juce::String clientVersionOf (const juce::String& version)
    {
        juce::StringArray parts;
        parts.addTokens (version, ".", {});
        while (parts.size() > 3)
            parts.remove (3);
        return parts.joinIntoString (".");
    }
} // namespace

Environment::Environment (const Endpoint& endpoint)
    : kind (endpoint.kind), apiAddress (endpoint.apiAddress), secondaryApiAddress (endpoint.secondaryApiAddress),
      logsApiKey (endpoint.logsApiKey), webAddress (endpoint.webAddress), manager (std::make_unique<Manager>()),
      credentials (std::make_unique<credentials::Credentials>())
{
    manager->accessTokenFunction = [tokens = credentials.get()] { return tokens->getAccessToken(); };
    manager->clientName = protocol::clientName;
    manager->clientVersion = clientVersionOf (serviceEnvironment::getApplicationIdentity().version);
    manager->hasClientHeaders = true;

    for (const auto* address : { &apiAddress, &secondaryApiAddress, &webAddress })
        AddressPolicy::allowLoopbackOrigin (*address);
}

ApiFactory& Environment::getApiFactory()
{
    if (apiFactory == nullptr)
        apiFactory = std::make_unique<ApiFactory> (*this, *manager);
    return *apiFactory;
}

Environment::~Environment()
{
    apiFactory.reset();
    for (const auto* address : { &apiAddress, &secondaryApiAddress, &webAddress })
        AddressPolicy::releaseLoopbackOrigin (*address);
}
} // namespace velmo::malvor::cloud
