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
        auto stream = url.createInputStream (options);
        response.statusCode = status;
        response.headers = responseHeaders;
        if (stream == nullptr || request.headersOnly)
            return response;

        char buffer[65536];
        while (! stream->isExhausted())
        {
            const auto read = stream->read (buffer, sizeof (buffer));
            if (read <= 0)
                break;
            if (response.body.getSize() + static_cast<size_t> (read) > IHttpTransport::maxBodyBytes)
            {
                // A cut body would pass for a whole one: the answer becomes "no answer".
                response.body.reset();
                response.statusCode = 0;
                return response;
            }
            response.body.append (buffer, static_cast<size_t> (read));
        }
        return response;
    }
} // namespace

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
