#include "app/cloud/rest/details/RequestRunner.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/CloudProtocol.h"
#include "app/cloud/IHttpTransport.h"
#include "velmo_core/logmessage/Logger.h"

#include <juce_events/juce_events.h>

namespace velmo::malvor::cloud::rest::details
{
namespace
{
    const char* const methodNames[] = { "GET", "POST", "PUT", "DELETE", "PATCH" };

    const char* methodName (int method)
    {
        return method >= 0 && method < static_cast<int> (std::size (methodNames)) ? methodNames[method] : methodNames[0];
    }

    /** JUCE 7 reads a dynamic object's properties only through a non-const reference. */
    bool hasJsonBody (const Request& request)
    {
        return const_cast<juce::DynamicObject&> (request.jsonBody).getProperties().size() > 0;
    }

    juce::URL prepareUrl (const Request& request)
    {
        auto url = request.url;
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

        if (request.parameters.size() > 0)
            url = url.withParameters (request.parameters);
        return url;
    }

    juce::String headerText (const juce::StringPairArray& headers)
    {
        juce::String text;
        for (int i = 0; i < headers.size(); ++i)
            text << headers.getAllKeys()[i] << ": " << headers.getAllValues()[i] << "\n";
        return text;
    }

    /** A member of the wrong type reads as absent. */
    int numberMember (const juce::var& element, const char* name)
    {
        const auto value = element.getProperty (name, {});
        return value.isInt() || value.isInt64() || value.isDouble() ? static_cast<int> (value) : -1;
    }

    juce::String textMember (const juce::var& element, const char* name)
    {
        const auto value = element.getProperty (name, {});
        return value.isString() ? value.toString() : juce::String();
    }
} // namespace

RequestRunner::RequestRunner (const Request& requestToRun, IHttpTransport* transportToUse)
    : request (requestToRun), transport (transportToUse), url (prepareUrl (requestToRun)),
      options (juce::URL::InputStreamOptions (hasJsonBody (requestToRun) || requestToRun.usePost
                                                  ? juce::URL::ParameterHandling::inPostData
                                                  : juce::URL::ParameterHandling::inAddress)
                   .withExtraHeaders (headerText (requestToRun.headers))
                   .withConnectionTimeoutMs (requestToRun.connectionTimeoutMs)
                   .withResponseHeaders (&responseHeaders)
                   .withStatusCode (&statusCode)
                   .withNumRedirectsToFollow (requestToRun.numRedirectsToFollow)
                   .withHttpRequestCmd (methodName (requestToRun.method)))
{
}

void RequestRunner::perform()
{
    const auto shown = AddressPolicy::forLog (url);
    std::unique_ptr<juce::InputStream> stream;
    if (AddressPolicy::mayOpen (url))
        stream = transport != nullptr ? transport->openStream (url, options) : IHttpTransport::openUrlStream (url, options);
    else
        VELMO_LOG_WARN ("Cloud request refused unopened: host \"" << AddressPolicy::hostOf (url.toString (false))
                                                                  << "\" is not https, nor http to a loopback cloud address");

    response = Response();
    response.statusCode = statusCode;
    response.headers = responseHeaders;

    // The body is read before the outcome is told: an answer too large to hold is no answer.
    std::optional<juce::MemoryBlock> bytes;
    if (stream != nullptr && ! request.skipBody)
    {
        bytes = IHttpTransport::readWhole (*stream);
        if (! bytes.has_value())
        {
            VELMO_LOG_ERROR ("Cloud answer [" << statusCode << "] " << shown << " is larger than "
                                              << static_cast<juce::int64> (IHttpTransport::maxBodyBytes) << " bytes: read as no answer");
            stream.reset();
            response = Response();
        }
    }

    if (stream == nullptr)
    {
        VELMO_LOG_ERROR ("No answer to cloud request " << shown);
        response.message = Error (response.statusCode, 3501, {}, {}).message;
        return;
    }

    if (response.isSuccess())
    {
        VELMO_LOG_INFO ("Successful request [" << response.statusCode << "] " << shown);
        response.message = {};
    }
    else
    {
        VELMO_LOG_WARN ("Failed: request [" << response.statusCode << "] " << shown);
        response.message = "Error " + juce::String (response.statusCode);
    }

    if (! bytes.has_value())
        return; // the body was not asked for

    if (request.binaryBody)
    {
        response.data = std::move (*bytes);
        return;
    }

    response.body = juce::String::fromUTF8 (static_cast<const char*> (bytes->getData()), static_cast<int> (bytes->getSize()));
    if ((request.expectsJson || response.message.isNotEmpty()) && response.body.isNotEmpty())
    {
        juce::var parsed;
        if (juce::JSON::parse (response.body, parsed).wasOk())
            response.json = parsed;
        else
            VELMO_LOG_ERROR ("Cloud answer [" << response.statusCode << "] " << shown << " is not JSON ("
                                              << response.body.getNumBytesAsUTF8() << " bytes kept as text)");
    }

    if (response.message.isNotEmpty())
        readServerErrors();
}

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
        response.message = found.front().message;
        response.errors = std::move (found);
    }
}

const Request::Callback* RequestRunner::chooseCallback (const Request& request, const Response& response)
{
    const bool success = response.message.isEmpty() && response.isSuccess();
    switch (request.callbackMode)
    {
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
                default: return &request.onError;
            }
        default: return nullptr;
    }
}

void RequestRunner::execute()
{
    perform();
    if (const auto* callback = chooseCallback (request, response); callback != nullptr && *callback)
        (*callback) (response);
}

void RequestRunner::executeAsync()
{
    perform();
    if (const auto* callback = chooseCallback (request, response); callback != nullptr && *callback)
        juce::MessageManager::callAsync ([chosen = *callback, answer = response] { chosen (answer); });
}
} // namespace velmo::malvor::cloud::rest::details
