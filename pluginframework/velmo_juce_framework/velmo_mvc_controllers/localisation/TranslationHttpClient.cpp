/*
 * Sends one request through juce::URL and blocks until the whole answer body has been read;
 * without an answer stream the caller gets a default Response.
 */
#include "velmo_mvc_controllers/localisation/TranslationHttpClient.h"

namespace velmo::mvc
{
TranslationHttpClient::Response JuceTranslationHttpClient::send (const Request& request)
{
    // Taken without parsing, so the escapes in the query string are sent as they stand.
    auto url = juce::URL::createWithoutParsing (request.address);
    if (request.fileField.isNotEmpty())
        url = url.withFileToUpload (request.fileField, request.file, request.fileMimeType);

    int status = 0;
    const auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                             .withExtraHeaders (request.headers)
                             .withConnectionTimeoutMs (request.timeoutMs)
                             .withStatusCode (&status)
                             .withNumRedirectsToFollow (0)
                             .withHttpRequestCmd (request.method);

    auto stream = url.createInputStream (options);
    if (stream == nullptr)
        return {};

    Response response;
    // Says only that an answer arrived; an HTTP error shows in the status.
    response.connected = true;
    response.body = stream->readEntireStreamAsString();
    response.status = status;
    return response;
}
} // namespace velmo::mvc
