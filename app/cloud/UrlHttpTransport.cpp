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

    bool isRedirect (int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

    /** Where a redirect leads: an absolute address, or a path on the same scheme and host;
        empty for anything else. */
    juce::URL redirectTarget (const juce::URL& from, const juce::String& location)
    {
        if (location.startsWithIgnoreCase ("http://") || location.startsWithIgnoreCase ("https://"))
            return juce::URL (location);
        if (location.startsWithChar ('/') && ! location.startsWith ("//"))
        {
            const auto text = from.toString (false);
            const auto start = text.indexOf ("://");
            const auto slash = start < 0 ? -1 : text.indexOfChar (start + 3, '/');
            return juce::URL ((slash < 0 ? text : text.substring (0, slash)) + location);
        }
        return {};
    }

    rest::Response performNow (const HttpRequest& request)
    {
        rest::Response response;
        auto url = request.url;
        auto method = request.method;
        std::unique_ptr<juce::InputStream> stream;
        // Redirects are followed here, one at a time, so that each target is asked about.
        for (int hop = 0;; ++hop)
        {
            auto target = url;
            const bool sendsBody = method == "POST" || method == "PUT";
            if (sendsBody && request.multipartBody)
                target = target.withDataToUpload ("productFile", "file.zip", request.body, "application/zip");
            else if (sendsBody)
                target = target.withPOSTData (request.body);

            int status = 0;
            juce::StringPairArray responseHeaders;
            auto options = juce::URL::InputStreamOptions (sendsBody ? juce::URL::ParameterHandling::inPostData
                                                                    : juce::URL::ParameterHandling::inAddress)
                               .withExtraHeaders (headerText (request.headers))
                               .withConnectionTimeoutMs (30000)
                               .withStatusCode (&status)
                               .withResponseHeaders (&responseHeaders)
                               .withNumRedirectsToFollow (0)
                               .withHttpRequestCmd (method);
            stream = IHttpTransport::openUrlStream (target, options);
            response.statusCode = status;
            response.headers = responseHeaders;

            const auto location = responseHeaders.getValue ("Location", {});
            if (! isRedirect (status) || location.isEmpty() || request.mayRedirectTo == nullptr)
                break;
            auto next = redirectTarget (url, location);
            if (hop >= IHttpTransport::maxRedirects || next.isEmpty() || ! request.mayRedirectTo (next))
            {
                response = {};
                return response;
            }
            url = std::move (next); // moved: JUCE's copy of an empty post-data block hands memcpy a null pointer
            if (status == 303 || ((status == 301 || status == 302) && method == "POST"))
                method = "GET";
        }

        if (stream == nullptr)
        {
            response.message = rest::Error (response.statusCode, 3501, {}, {}).message;
            return response;
        }
        response.message = response.isSuccess() ? juce::String() : "Error " + juce::String (response.statusCode);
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
