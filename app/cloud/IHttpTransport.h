#pragma once

#include "app/cloud/Response.h"

#include <functional>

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

/** Performs HTTP requests. The answer may come on any thread; it comes exactly once. */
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
