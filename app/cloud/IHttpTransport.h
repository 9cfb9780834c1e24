#pragma once

#include "app/cloud/rest/Response.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::malvor::cloud
{
/** One request as it goes on the wire. */
struct HttpRequest
{
    juce::String method; // "GET", "POST", "PUT", "DELETE"
    juce::URL url;
    juce::StringPairArray headers { true };
    juce::MemoryBlock body;
    /** Sent as a multipart form with one file part ("productFile", "file.zip", "application/zip"). */
    bool multipartBody = false;
    bool headersOnly = false;
    /** Whether a redirect may be followed to the address; without it no redirect is
        followed and the redirect's own answer comes back. A refused redirect answers as
        no answer (status 0). */
    std::function<bool (const juce::URL&)> mayRedirectTo;
};

/** Performs HTTP requests. The answer may come on any thread; it comes exactly once.
    Also the seam where the cloud client's request runner opens its streams. */
class IHttpTransport
{
public:
    /** The largest body read into memory. */
    static constexpr size_t maxBodyBytes = 64u * 1024u * 1024u;
    /** The most redirects followed for one request. */
    static constexpr int maxRedirects = 5;

    using Done = std::function<void (rest::Response)>;

    virtual ~IHttpTransport() = default;
    virtual void perform (const HttpRequest& request, Done done) = 0;

    /** Opens the address's stream; null when no answer came. JUCE's URL stream here. */
    virtual std::unique_ptr<juce::InputStream> openStream (const juce::URL& url, const juce::URL::InputStreamOptions& options);

    /** JUCE's URL stream, for callers without a transport. */
    static std::unique_ptr<juce::InputStream> openUrlStream (const juce::URL& url, const juce::URL::InputStreamOptions& options);

    /** The whole rest of the stream; none when it holds more than maxBodyBytes (a cut body
        would pass for a whole one). */
    static std::optional<juce::MemoryBlock> readWhole (juce::InputStream& stream);
};

/** The transport over juce::URL, one pooled job per request. */
class UrlHttpTransport final : public IHttpTransport
{
public:
    UrlHttpTransport();
    ~UrlHttpTransport() override;

    void perform (const HttpRequest& request, Done done) override;

private:
    juce::ThreadPool pool { 2 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UrlHttpTransport)
};
} // namespace velmo::malvor::cloud
