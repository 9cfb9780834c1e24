/*
 * Sends the unit's requests through a replaceable transport and brings each answer back to the
 * completion waiting under its id. A forwarded request first stores its completion, then gets its
 * headers, handler and body, and is either refused or performed. Refusals and real answers take
 * the same way back: they are posted to the message thread, where the handler takes the completion
 * out of the map and calls it. That posting is what lets the map do without a lock.
 */
#include "app/cloud/ProductForward.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/RedirectPolicy.h"
#include "velmo_core/logmessage/Logger.h"

#include <juce_events/juce_events.h>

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
            // GET covers its own code and any code outside the known four.
            default: return "GET";
        }
    }
} // namespace

void ProductForward::setTransport (std::shared_ptr<IHttpTransport> transportToUse)
{
    transport = std::move (transportToUse);
}

bool ProductForward::isAllowed (const juce::URL& url) const
{
    return isCloudOrStorageAddress (url, host);
}

void ProductForward::setupRequestCallback (const ForwardRequest& request, rest::Request& restRequest)
{
    // The handler keeps a counted copy of the request, since the caller's reference may be gone
    // when the answer comes. The service is held weakly, so a late answer does not keep it alive.
    restRequest.onComplete = [service = weak_from_this(), forwarded = ForwardRequest::Ptr (new ForwardRequest (request))] (const rest::Response& response)
    {
        const auto alive = service.lock();
        if (alive == nullptr)
            return;
        // No entry means the id was answered already. If two requests with id 7 are under way, the
        // first answer takes the stored completion and the second ends here.
        const auto found = alive->pendingCompletions.find (forwarded->cloudRequestId);
        if (found == alive->pendingCompletions.end())
            return;
        // The completion is moved out and its entry erased before the call, so it may forward a
        // new request under the same id. Calling it first would make that request's emplace fail
        // and lose its completion.
        const auto completion = std::move (found->second);
        alive->pendingCompletions.erase (found);
        if (completion)
            completion (forwarded->cloudRequestId, response);
    };
}

void ProductForward::forwardRequest (const ForwardRequest& request, ForwardCompletion completion)
{
    const auto id = request.cloudRequestId;
    pendingCompletions.emplace (id, std::move (completion));

    RequestOptions options;
    options.jsonContent = ! request.isMultipart;
    const juce::URL url (request.url);
    auto made = buildRequest (manager, url, request.method, options);
    // These go in after the standard headers, because a later value replaces an earlier one of the
    // same name.
    for (int i = 0; i < request.headers.size(); ++i)
    {
        const auto key = request.headers.getAllKeys()[i];
        if (! key.equalsIgnoreCase ("Host"))
            made.headers.set (key, request.headers.getAllValues()[i]);
    }
    made.skipBody = request.skipResponseBody;
    // The unit takes every answer as bytes: text decoding would change a file download.
    made.binaryBody = true;
    setupRequestCallback (request, made);

    // A payload that comes with GET or DELETE is not sent.
    const bool sendsBody = request.method == ForwardRequest::post || request.method == ForwardRequest::put;
    if (sendsBody && ! request.payload.empty())
    {
        // Copied by length, so zero bytes inside the payload do not cut it short.
        const juce::MemoryBlock bytes (request.payload.data(), request.payload.size());
        if (request.isMultipart)
            made.setFilePart (bytes, "productFile", "file.zip", "application/zip");
        else
            made.setBody (bytes);
    }

    // Both refusals stand after the handler is installed, because they answer through it;
    // returning earlier would leave the completion waiting in the map.
    if (request.unsafeHeaders)
    {
        VELMO_LOG_ERROR ("cloud forward refused: request " << juce::String (id) << " to host \"" << AddressPolicy::hostOf (request.url)
                                                            << "\" carries a header holding CR, LF or NUL");
        rest::Response refused;
        refused.statusCode = refusedStatus;
        refused.message = rest::Error (refusedStatus, 3501, {}, {}).message;
        // Posted rather than called, so the completion does not run inside forwardRequest and the
        // caller meets the same order as with a sent request.
        juce::MessageManager::callAsync ([answer = made.onComplete, refused] { answer (refused); });
        return;
    }
    if (! isAllowed (url))
    {
        VELMO_LOG_WARN ("cloud forward refused: request " << juce::String (id) << " to host \"" << AddressPolicy::hostOf (request.url)
                                                          << "\" is not a cloud address of this unit");
        rest::Response refused;
        refused.statusCode = refusedStatus;
        refused.message = rest::Error (refusedStatus, 3501, {}, {}).message;
        juce::MessageManager::callAsync ([answer = made.onComplete, refused] { answer (refused); });
        return;
    }
    perform (made);
}

void ProductForward::perform (const rest::Request& request)
{
    // Made at the first request when none was set, and kept for the later ones.
    if (transport == nullptr)
        transport = std::make_shared<UrlHttpTransport>();

    // Made by copy construction: JUCE's copy assignment of an empty post-data block hands memcpy a null pointer.
    HttpRequest http { methodName (request.method), request.url };
    http.headers = request.headers;
    // The file part and the raw body exclude each other: with file data present, the raw body is
    // ignored.
    if (! request.fileData.isEmpty())
    {
        http.body = request.fileData;
        http.multipartBody = true;
    }
    else
    {
        http.body = request.rawBody;
    }
    http.headersOnly = request.skipBody;
    // A redirect may lead only where the first address could have gone; the transport asks
    // from its own thread, so the check holds its own copies.
    http.mayRedirectTo = RedirectPolicy::checkFor (request.url, RedirectPolicy::Reach::cloudOrStorage, host);

    const auto shown = AddressPolicy::forLog (request.url);
    VELMO_LOG_INFO ("cloud forward: " << http.method << " " << shown);
    // The callback captures the handler and the log text but not the service, so it stays valid
    // when the service goes first.
    transport->perform (http, [answer = request.onComplete, shown] (rest::Response response)
    {
        VELMO_LOG_INFO ("cloud forward answered: " << shown << " status " << response.statusCode << ", "
                                                   << juce::String (static_cast<juce::int64> (response.data.getSize())) << " bytes");
        // The transport may answer on any thread, while the pending completions belong to the
        // message thread.
        juce::MessageManager::callAsync ([answer, response = std::move (response)] { answer (response); });
    });
}
} // namespace velmo::malvor::cloud
