#include "app/cloud/IHttpTransport.h"

namespace velmo::malvor::cloud
{
namespace
{
    juce::String headerText (const juce::StringPairArray& headers)
    {
        juce::String text;
        for (int i = 0; i < headers.size(); ++i)
            text << headers.getAllKeys()[i] << ": " << headers.getAllValues()[i] << "\r\n";
        return text;
    }

    rest::Response performNow (const HttpRequest& request)
    {
        rest::Response response;
        auto url = request.url;
        const bool sendsBody = request.method == "POST" || request.method == "PUT";
        if (sendsBody && request.multipartBody)
            url = url.withDataToUpload ("productFile", "file.zip", request.body, "application/zip");
        else if (sendsBody)
            url = url.withPOSTData (request.body);

        int status = 0;
        juce::StringPairArray responseHeaders;
        auto options = juce::URL::InputStreamOptions (sendsBody ? juce::URL::ParameterHandling::inPostData
                                                                : juce::URL::ParameterHandling::inAddress)
                           .withExtraHeaders (headerText (request.headers))
                           .withConnectionTimeoutMs (30000)
                           .withStatusCode (&status)
                           .withResponseHeaders (&responseHeaders)
                           .withHttpRequestCmd (request.method);
        auto stream = IHttpTransport::openUrlStream (url, options);
        response.statusCode = status;
        response.headers = responseHeaders;
        if (stream == nullptr)
        {
            response.message = rest::Error (status, 3501, {}, {}).message;
            return response;
        }
        response.message = response.isSuccess() ? juce::String() : "Error " + juce::String (status);
        if (request.headersOnly)
            return response;

        auto whole = IHttpTransport::readWhole (*stream);
        if (! whole.has_value())
            return rest::Response(); // no answer
        response.data = std::move (*whole);
        return response;
    }
} // namespace

std::unique_ptr<juce::InputStream> IHttpTransport::openStream (const juce::URL& url, const juce::URL::InputStreamOptions& options)
{
    return openUrlStream (url, options);
}

std::unique_ptr<juce::InputStream> IHttpTransport::openUrlStream (const juce::URL& url, const juce::URL::InputStreamOptions& options)
{
    return url.createInputStream (options);
}

std::optional<juce::MemoryBlock> IHttpTransport::readWhole (juce::InputStream& stream)
{
    juce::MemoryBlock bytes;
    char buffer[65536];
    while (! stream.isExhausted())
    {
        const auto read = stream.read (buffer, sizeof (buffer));
        if (read <= 0)
            break;
        if (bytes.getSize() + static_cast<size_t> (read) > maxBodyBytes)
            return std::nullopt;
        bytes.append (buffer, static_cast<size_t> (read));
    }
    return bytes;
}

UrlHttpTransport::UrlHttpTransport() = default;

UrlHttpTransport::~UrlHttpTransport()
{
    pool.removeAllJobs (true, 35000);
}

void UrlHttpTransport::perform (const HttpRequest& request, Done done)
{
    pool.addJob ([request, done = std::move (done)] { done (performNow (request)); });
}
} // namespace velmo::malvor::cloud
