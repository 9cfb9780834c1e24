#include "app/cloud/Api.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/CloudProtocol.h"
#include "app/cloud/DeploymentSettings.h"
#include "app/cloud/rest/details/AsyncRequestJob.h"

namespace velmo::malvor::cloud
{
namespace
{
    /** Joins with exactly one "/". */
    juce::String childPath (const juce::String& base, const juce::String& child)
    {
        if (child.isEmpty())
            return base;
        auto left = base;
        while (left.endsWithChar ('/'))
            left = left.dropLastCharacters (1);
        auto right = child;
        while (right.startsWithChar ('/'))
            right = right.substring (1);
        return left + "/" + right;
    }
} // namespace

Api::Api (Manager& managerToUse, const ApiInfo& info)
    : manager (managerToUse), host (info.host), rootPath (info.rootPath), apiKeyFunction (info.apiKeyFunction)
{
}

Api::~Api() = default;

rest::Request Api::createRequest (const RequestInfo& info, const RequestOptions& options) const
{
    auto requestHost = host;
    if (manager.useAlternateDomain)
    {
        const auto deployment = DeploymentSettings::current();
        if (deployment.alternateDomainSearch.isNotEmpty())
            requestHost = requestHost.replace (deployment.alternateDomainSearch, deployment.alternateDomainReplacement, true);
    }
    // A deployment address may name its scheme (a loopback stand-in of the cloud); a bare host is https.
    const auto base = requestHost.contains ("://") ? requestHost : protocol::secureScheme + requestHost;
    const juce::URL url (childPath (childPath (base, rootPath), info.path));
    return buildRequest (manager, url, info.method, options);
}

rest::Request Api::buildRequest (Manager& manager, const juce::URL& url, int method, const RequestOptions& options)
{
    rest::Request request (url, method, options);
    if (options.jsonContent)
        request.headers.set (protocol::contentTypeHeader, protocol::jsonContentType);
    if (options.authenticated)
        request.headers.set (protocol::authorizationHeader, juce::String (protocol::authorizationScheme) + " "
                                                                + (manager.accessTokenFunction ? manager.accessTokenFunction() : juce::String()));
    if (manager.hasClientHeaders)
    {
        request.headers.set (protocol::clientNameHeader, manager.clientName);
        request.headers.set (protocol::clientVersionHeader, manager.clientVersion);
    }
    return request;
}

juce::String Api::buildQuery (const Pairs& pairs, const juce::StringArray& allowedKeys)
{
    juce::StringArray parts;
    for (const auto& [key, value] : pairs)
        if (value.isNotEmpty() && allowedKeys.contains (key, true))
            parts.add (key + "=" + juce::URL::addEscapeChars (value, true));
    return parts.joinIntoString ("&");
}

juce::String Api::fillIdentifier (const juce::String& path, const juce::String& identifier)
{
    return path.replace ("{%s}", juce::URL::addEscapeChars (identifier, true, false));
}

bool Api::isCloudOrStorageAddress (const juce::URL& url, const juce::String& serviceHost)
{
    if (! AddressPolicy::mayOpen (url))
        return false;
    const auto target = AddressPolicy::hostOf (url.toString (false));
    const auto deployment = DeploymentSettings::current();
    juce::StringArray allowed (deployment.storageHosts);
    for (const auto& address : { deployment.apiAddress, deployment.secondaryApiAddress, deployment.webAddress, serviceHost })
        allowed.add (AddressPolicy::hostOf (address));
    for (const auto& candidate : allowed)
    {
        const auto host = candidate.trim().toLowerCase();
        if (host.isNotEmpty() && (target == host || target.endsWith ("." + host)))
            return true;
    }
    return false;
}

juce::String Api::getApiKey() const
{
    return apiKeyFunction ? apiKeyFunction() : juce::String();
}

void Api::start (const rest::Request& request) const
{
    rest::details::AsyncRequestJob::start (manager, request);
}
} // namespace velmo::malvor::cloud
