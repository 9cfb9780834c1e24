#include "app/cloud/ProductForward.h"

#include "app/cloud/Environment.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud
{
namespace
{
    const char* methodName (int method)
    {
        switch (method)
        {
            case ForwardRequest::post: return "POST";
            case ForwardRequest::put: return "PUT";
            case ForwardRequest::remove: return "DELETE";
            default: return "GET";
        }
    }

    /** The authority of an address: what stands between "://" and the next "/", "?" or "#". */
    juce::String authorityOf (const juce::String& url)
    {
        const auto start = url.indexOf ("://");
        if (start < 0)
            return {};
        auto rest = url.substring (start + 3);
        const auto end = rest.indexOfAnyOf ("/?#");
        return end < 0 ? rest : rest.substring (0, end);
    }

    juce::String hostOf (const juce::String& url)
    {
        auto authority = authorityOf (url);
        authority = authority.fromLastOccurrenceOf ("@", false, false);
        if (authority.startsWithChar ('['))
            return authority.upToFirstOccurrenceOf ("]", true, false).toLowerCase();
        return authority.upToFirstOccurrenceOf (":", false, false).toLowerCase();
    }

    /** The path without query or fragment, for log lines. */
    juce::String pathOf (const juce::String& url)
    {
        const auto start = url.indexOf ("://");
        auto rest = start < 0 ? url : url.substring (start + 3);
        const auto slash = rest.indexOfChar ('/');
        if (slash < 0)
            return "/";
        rest = rest.substring (slash);
        const auto end = rest.indexOfAnyOf ("?#");
        return end < 0 ? rest : rest.substring (0, end);
    }

    void deliver (std::shared_ptr<bool> alive, ProductForward::Callback callback, std::uint64_t id, rest::Response response)
    {
        if (callback == nullptr)
            return;
        juce::MessageManager::callAsync ([alive = std::move (alive), callback = std::move (callback), id, response = std::move (response)]
        {
            if (*alive)
                callback (id, response);
        });
    }
} // namespace

ProductForward::ProductForward (IHttpTransport& httpTransport, EnvironmentLookup environmentLookup)
    : transport (httpTransport), environment (std::move (environmentLookup))
{
}

ProductForward::~ProductForward()
{
    *alive = false;
}

bool ProductForward::isAllowed (const juce::URL& url, const Environment* environmentToUse)
{
    const auto text = url.toString (true);
    if (environmentToUse == nullptr || ! text.startsWithIgnoreCase ("https://"))
        return false;
    if (authorityOf (text).containsChar ('@'))
        return false;
    const auto host = hostOf (text);
    if (host.isEmpty())
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        const auto allowed = hostOf (environmentToUse->getAddress (i));
        if (allowed.isNotEmpty() && (host == allowed || host.endsWith ("." + allowed)))
            return true;
    }
    return false;
}

void ProductForward::forwardRequest (const ForwardRequest& request, Callback callback)
{
    juce::URL url (request.url);
    const auto host = hostOf (request.url);
    const auto path = pathOf (request.url);
    const auto id = request.requestId;

    if (request.unsafeHeaders)
    {
        VELMO_LOG_ERROR ("cloud forward refused: request " << juce::String (id) << " to host \"" << host
                                                            << "\" carries a header holding CR, LF or NUL");
        rest::Response refused;
        refused.statusCode = refusedStatus;
        deliver (alive, std::move (callback), id, std::move (refused));
        return;
    }
    const auto* unitEnvironment = environment != nullptr ? environment() : nullptr;
    if (! isAllowed (url, unitEnvironment))
    {
        VELMO_LOG_WARN ("cloud forward refused: request " << juce::String (id) << " to host \"" << host << "\" is not a cloud address of this unit");
        rest::Response refused;
        refused.statusCode = refusedStatus;
        deliver (alive, std::move (callback), id, std::move (refused));
        return;
    }

    HttpRequest http;
    http.method = methodName (request.method);
    // Moved, not copied: JUCE's copy assignment of an empty post-data block hands memcpy a null pointer.
    http.url = std::move (url);
    for (int i = 0; i < request.headers.size(); ++i)
    {
        const auto key = request.headers.getAllKeys()[i];
        if (! key.equalsIgnoreCase ("Host"))
            http.headers.set (key, request.headers.getAllValues()[i]);
    }
    const bool sendsBody = request.method == ForwardRequest::post || request.method == ForwardRequest::put;
    if (sendsBody)
    {
        http.body = request.body;
        http.multipartBody = request.multipart || request.body.isEmpty();
    }
    http.headersOnly = request.headersOnly;
    // A redirect may lead only where the first address could have gone.
    // The transport asks from its own thread: it gets a copy of the unit's addresses.
    Endpoint allowedAddresses;
    allowedAddresses.kind = unitEnvironment->getKind();
    for (size_t i = 0; i < allowedAddresses.addresses.size(); ++i)
        allowedAddresses.addresses[i] = unitEnvironment->getAddress (i);
    http.mayRedirectTo = [allowedAddresses, id] (const juce::URL& target)
    {
        const Environment allowed (allowedAddresses);
        if (isAllowed (target, &allowed))
            return true;
        VELMO_LOG_WARN ("cloud forward refused: request " << juce::String (id) << " redirected to host \"" << hostOf (target.toString (true))
                                                          << "\", which is not a cloud address of this unit");
        return false;
    };

    VELMO_LOG_INFO ("cloud forward " << juce::String (id) << ": " << http.method << " " << host << path);
    transport.perform (http, [alive = alive, callback = std::move (callback), id, host, path] (rest::Response response)
    {
        VELMO_LOG_INFO ("cloud forward " << juce::String (id) << " answered: " << host << path << " status " << response.statusCode
                                         << ", " << juce::String (static_cast<juce::int64> (response.body.getSize())) << " bytes");
        deliver (alive, callback, id, std::move (response));
    });
}
} // namespace velmo::malvor::cloud
