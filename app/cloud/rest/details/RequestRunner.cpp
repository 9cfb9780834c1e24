/*
 * Takes one request from its description to its callback. perform opens an HttpExchange, reads the
 * body and fills the response; execute and executeAsync both start with it, then ask
 * chooseCallback and differ in the thread that the callback runs on. An empty response message
 * marks success, and both the error reading and the choice of callback rely on it.
 */
#include "app/cloud/rest/details/RequestRunner.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/CloudProtocol.h"
#include "app/cloud/DeploymentSettings.h"
#include "app/cloud/IHttpTransport.h"
#include "app/cloud/RedirectPolicy.h"
#include "app/cloud/rest/details/RequestScope.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"

#include <juce_events/juce_events.h>

namespace velmo::malvor::cloud::rest::details
{
namespace
{
    const char* const methodNames[] = { "GET", "POST", "PUT", "DELETE", "PATCH" };

    const char* methodName (int method)
    {
        // An index outside the table, such as -1 or 5, is sent as GET.
        return method >= 0 && method < static_cast<int> (std::size (methodNames)) ? methodNames[method] : methodNames[0];
    }

    /** JUCE 7 reads a dynamic object's properties only through a non-const reference. */
    bool hasJsonBody (const Request& request)
    {
        return const_cast<juce::DynamicObject&> (request.jsonBody).getProperties().size() > 0;
    }

    /** The request at the address, with its body and parameters (none when a redirect
        dropped the body). */
    juce::URL prepareUrl (const Request& request, const juce::URL& address, bool withBody = true)
    {
        auto url = address;
        if (! withBody)
            return url;
        // The first form with content is used. The JSON object is copied to the heap because
        // juce::var counts references and deletes its object at the last one, which must not
        // happen to a member of the request.
        if (hasJsonBody (request))
            url = url.withPOSTData (juce::JSON::toString (juce::var (new juce::DynamicObject (request.jsonBody)), false, 20));
        else if (request.textBody.isNotEmpty())
            url = url.withPOSTData (request.textBody);
        else if (! request.rawBody.isEmpty())
            url = url.withPOSTData (request.rawBody);
        else if (! request.fileData.isEmpty())
            url = url.withDataToUpload (request.fileFieldName, request.fileName, request.fileData, request.fileMimeType);
        else if (request.uploadFile.existsAsFile())
            url = url.withFileToUpload (request.uploadFieldName, request.uploadFile, request.uploadMimeType);

        // Whether these travel in the query or in the POST data is settled by parametersInBody in
        // settingsFor.
        if (request.parameters.size() > 0)
            url = url.withParameters (request.parameters);
        return url;
    }

    HttpExchange::Settings settingsFor (const Request& request)
    {
        const auto deployment = DeploymentSettings::current();
        HttpExchange::Settings settings;
        settings.method = methodName (request.method);
        // A JSON body switches this on by itself; the other forms of body leave it to usePost.
        settings.parametersInBody = hasJsonBody (request) || request.usePost;
        settings.headers = request.headers;
        settings.maxRedirects = request.numRedirectsToFollow;
        // The check is bound to the request's original address, so a chain of redirects is
        // measured against that and not against the previous hop.
        settings.mayRedirectTo = RedirectPolicy::checkFor (request.url, request.redirectsToStorage ? RedirectPolicy::Reach::cloudOrStorage
                                                                                                   : RedirectPolicy::Reach::ownHost);
        // A request value of 5000 replaces the deployment's connect time-out, while 0 or less
        // keeps it.
        settings.connectTimeoutMs = request.connectionTimeoutMs > 0 ? request.connectionTimeoutMs : deployment.connectTimeoutMs;
        settings.readTimeoutMs = deployment.readTimeoutMs;
        return settings;
    }

    /** A member of the wrong type reads as absent. */
    int numberMember (const juce::var& element, const char* name)
    {
        const auto value = element.getProperty (name, {});
        // -1 leads Error to its generic text. A code sent as the string "12" is not converted and
        // also gives -1, while the double 12.7 is cut to 12.
        return value.isInt() || value.isInt64() || value.isDouble() ? static_cast<int> (value) : -1;
    }

    juce::String textMember (const juce::var& element, const char* name)
    {
        const auto value = element.getProperty (name, {});
        // No conversion here either: a number in this place gives an empty text.
        return value.isString() ? value.toString() : juce::String();
    }
} // namespace

// The url member, with body and parameters, serves the address check and the log. What goes out is
// built from request.url again for each hop.
RequestRunner::RequestRunner (const Request& requestToRun, std::shared_ptr<RequestScope> scopeToUse)
    : request (requestToRun), scope (scopeToUse != nullptr ? std::move (scopeToUse) : std::make_shared<RequestScope>()),
      url (prepareUrl (requestToRun, requestToRun.url)), settings (settingsFor (requestToRun))
{
}

void RequestRunner::perform()
{
    const auto shown = AddressPolicy::forLog (url);
    HttpExchange exchange (scope, settings);
    bool answered = false;
    // Covers the first address only; later ones are judged by mayRedirectTo inside the exchange.
    // The lambda refers to this runner, which outlives the local exchange.
    if (AddressPolicy::mayOpen (url))
        answered = exchange.open (request.url, [this] (const juce::URL& address, bool withBody) { return prepareUrl (request, address, withBody); });
    else
        VELMO_LOG_WARN ("Cloud request refused unopened: host \"" << AddressPolicy::hostOf (url.toString (false))
                                                                  << "\" is not https, nor http to a loopback cloud address");

    statusCode = exchange.getStatusCode();
    responseHeaders = exchange.getResponseHeaders();
    response = Response();
    response.statusCode = statusCode;
    response.headers = responseHeaders;

    // The body is read before the outcome is told: an answer too large to hold, or cut
    // short, is no answer.
    std::optional<juce::MemoryBlock> bytes;
    if (answered && ! request.skipBody)
    {
        bytes = exchange.readWhole (IHttpTransport::maxBodyBytes);
        if (! bytes.has_value())
        {
            if (exchange.wasTooLarge())
                VELMO_LOG_ERROR ("Cloud answer [" << statusCode << "] " << shown << " is larger than "
                                                  << static_cast<juce::int64> (IHttpTransport::maxBodyBytes) << " bytes: read as no answer");
            answered = false;
            // Drops the status and headers that had already arrived: a 200 whose body was cut
            // short goes back to status 0 and must not pass as a success.
            response = Response();
        }
    }

    if (! answered)
    {
        // The reason for the cut changes only the log line; each case goes on to the same message
        // below.
        switch (exchange.getCut())
        {
            case HttpExchange::Cut::timedOut:
                VELMO_LOG_ERROR ("No answer to cloud request " << shown << ": timed out (connect " << settings.connectTimeoutMs
                                                               << " ms, read " << settings.readTimeoutMs << " ms)");
                break;
            case HttpExchange::Cut::ended:
                VELMO_LOG_WARN ("Cloud request " << shown << " cancelled: its environment has ended");
                break;
            case HttpExchange::Cut::none:
                VELMO_LOG_ERROR ("No answer to cloud request " << shown);
                break;
        }
        // The errors list stays empty on this path, so a callback learns of the failure from the
        // message alone.
        response.message = Error (response.statusCode, 3501, {}, {}).message;
        return;
    }

    if (response.isSuccess())
    {
        VELMO_LOG_INFO ("Successful request [" << response.statusCode << "] " << shown);
        // A new Response carries the generic error text, so success has to clear it.
        response.message = {};
    }
    else
    {
        VELMO_LOG_WARN ("Failed: request [" << response.statusCode << "] " << shown);
        // Stays, for example as "Error 503", unless readServerErrors finds a better text in the
        // body.
        response.message = "Error " + juce::String (response.statusCode);
    }

    if (! bytes.has_value())
        return; // the body was not asked for

    if (request.binaryBody)
    {
        // Failed answers leave here too, so errors that the cloud describes in a binary request's
        // body stay unparsed in data.
        response.data = std::move (*bytes);
        return;
    }

    response.body = juce::String::fromUTF8 (static_cast<const char*> (bytes->getData()), static_cast<int> (bytes->getSize()));
    // A failed answer is parsed even when no JSON was expected, because the cloud describes its
    // errors in JSON. A success is parsed only on request.
    if ((request.expectsJson || response.message.isNotEmpty()) && response.body.isNotEmpty())
    {
        juce::var parsed;
        // A parse failure touches neither status nor message: a 200 with broken JSON still counts
        // as a success, with json void and the text in body.
        if (const auto result = JsonReader::parse (response.body, parsed); result.wasOk())
            response.json = parsed;
        else
            VELMO_LOG_ERROR ("Cloud answer [" << response.statusCode << "] " << shown << " is not JSON: " << result.getErrorMessage() << " ("
                                              << response.body.getNumBytesAsUTF8() << " bytes kept as text)");
    }

    if (response.message.isNotEmpty())
        readServerErrors();
}

// Understands two shapes of answer: an array whose elements each give a code, details and a
// message, or a single object with a message text, which gets the code -1. With anything else, or
// an empty array, the message set by perform stays.
void RequestRunner::readServerErrors()
{
    std::vector<Error> found;
    const auto add = [&] (Error error)
    {
        VELMO_LOG_ERROR ("Cloud server error: " << error.toString());
        found.push_back (std::move (error));
    };

    if (const auto* elements = response.json.getArray())
    {
        for (const auto& element : *elements)
            add (Error (response.statusCode, numberMember (element, protocol::errorCodeMember),
                        textMember (element, protocol::errorDetailsMember), textMember (element, protocol::errorMessageMember)));
    }
    else if (response.json.isObject() && response.json.getProperty (protocol::errorMessageMember, {}).isString())
    {
        add (Error (response.statusCode, -1, {}, textMember (response.json, protocol::errorMessageMember)));
    }

    if (! found.empty())
    {
        // The first error speaks for the whole answer: of two, the message shows the first and
        // errors holds both. It is read before the move, which leaves found without its elements.
        response.message = found.front().message;
        response.errors = std::move (found);
    }
}

// The pointer leads into the request passed in, so it is valid only as long as that request lives,
// and the callback behind it may be unset.
const Request::Callback* RequestRunner::chooseCallback (const Request& request, const Response& response)
{
    const bool success = response.message.isEmpty() && response.isSuccess();
    switch (request.callbackMode)
    {
        // A 404 goes to onComplete in mode 0, onFailure in mode 1 and onNotFound in mode 2; in
        // mode 3 or above nothing is called.
        case 0: return &request.onComplete;
        case 1: return success ? &request.onSuccess : &request.onFailure;
        case 2:
            if (success)
                return &request.onSuccess;
            switch (response.statusCode)
            {
                case 401: return &request.onUnauthorized;
                case 404: return &request.onNotFound;
                case 409: return &request.onConflict;
                case 412: return &request.onPreconditionFailed;
                case 400: return &request.onBadRequest;
                // Takes the remaining statuses, such as 500, and also a request without an answer,
                // whose status is 0.
                default: return &request.onError;
            }
        default: return nullptr;
    }
}

void RequestRunner::execute()
{
    perform();
    // Both tests are needed: the mode may choose nothing, and calling an empty std::function
    // throws.
    if (const auto* callback = chooseCallback (request, response); callback != nullptr && *callback)
        (*callback) (response);
}

void RequestRunner::executeAsync()
{
    perform();
    // Ended meanwhile: nobody waits for this answer any more.
    if (scope->hasEnded())
        return;
    // Callback and response are captured as copies because the job, and this runner with it, may
    // be gone before the message thread gets to them.
    if (const auto* callback = chooseCallback (request, response); callback != nullptr && *callback)
        juce::MessageManager::callAsync ([chosen = *callback, answer = response] { chosen (answer); });
}
} // namespace velmo::malvor::cloud::rest::details
