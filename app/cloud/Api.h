#pragma once

#include "app/cloud/Manager.h"
#include "app/cloud/RequestInfo.h"
#include "app/cloud/RequestOptions.h"
#include "app/cloud/rest/Request.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velmo::malvor::cloud
{
/** What a service is made with: its host, its root path below the host and its key function
    (empty for every service but the log service). */
struct ApiInfo
{
    juce::String host;
    juce::String rootPath;
    std::function<juce::String()> apiKeyFunction;
};

/** The base of the cloud services: builds their requests from an endpoint entry (the host,
    the root path, the entry's path; the standard headers) and starts them on the
    environment's pool. A service's handlers hold it weakly: an answer that comes after the
    service has gone, or for a member left empty, is dropped. */
class Api
{
public:
    using Pairs = std::vector<std::pair<juce::String, juce::String>>;

    Api (Manager& manager, const ApiInfo& info);
    virtual ~Api();

    /** The request for an entry whose placeholders are already filled. */
    rest::Request createRequest (const RequestInfo& info, const RequestOptions& options) const;

    /** The request for a complete address, with the standard headers: the JSON content
        type, the access token (when authenticated) and the two client headers. */
    static rest::Request buildRequest (Manager& manager, const juce::URL& url, int method, const RequestOptions& options);

    /** "key=value" pairs joined by "&", in order, for the allowed keys (compared without case)
        and non-empty values; values percent-encoded. */
    static juce::String buildQuery (const Pairs& pairs, const juce::StringArray& allowedKeys);

    /** The path with "{%s}" replaced by the identifier, percent-encoded as one path segment. */
    static juce::String fillIdentifier (const juce::String& path, const juce::String& identifier);

    /** Whether the address is one the client may send to outside its own paths (an upload
        or download address from a cloud reply, a request the unit forwards): it may be
        opened (https, or a loopback stand-in of the cloud) and its host is a deployment
        host, the given service host or a storage host of the deployment, or lies below one. */
    static bool isCloudOrStorageAddress (const juce::URL& url, const juce::String& serviceHost = {});

    /** The service's key; empty without a key function. A secret: never logged. */
    juce::String getApiKey() const;

protected:
    /** Runs the request on the environment's pool; its callback comes on the message thread. */
    void start (const rest::Request& request) const;

    /** Handlers for a request's callback slots that call a member of the service while the
        service and the member exist. */
    template <class Service>
    static rest::Request::Callback forward (std::weak_ptr<Service> service, std::function<void (const rest::Response&)> Service::*member)
    {
        return [service = std::move (service), member] (const rest::Response& response)
        {
            if (const auto alive = service.lock())
                if (const auto callback = (*alive).*member)
                    callback (response);
        };
    }

    template <class Service>
    static rest::Request::Callback forward (std::weak_ptr<Service> service, std::function<void()> Service::*member)
    {
        return [service = std::move (service), member] (const rest::Response&)
        {
            if (const auto alive = service.lock())
                if (const auto callback = (*alive).*member)
                    callback();
        };
    }

    /** Calls the member with the response's parsed JSON. */
    template <class Service>
    static rest::Request::Callback forwardJson (std::weak_ptr<Service> service, std::function<void (const juce::var&)> Service::*member)
    {
        return [service = std::move (service), member] (const rest::Response& response)
        {
            if (const auto alive = service.lock())
                if (const auto callback = (*alive).*member)
                    callback (response.json);
        };
    }

    Manager& manager;
    juce::String host;
    juce::String rootPath;
    std::function<juce::String()> apiKeyFunction;
};
} // namespace velmo::malvor::cloud
