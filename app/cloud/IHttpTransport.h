#pragma once

#include "app/cloud/rest/Response.h"
#include "app/cloud/rest/details/RequestScope.h"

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

/** Performs HTTP requests. The answer may come on any thread; it comes at most once, and
    exactly once while the transport lasts. */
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

/** The transport over JUCE's web stream, one pooled job per request, with the cloud
    client's time-outs (the deployment settings'). Destroying it ends its requests as an
    environment's manager does: running ones may finish for a moment, then are cancelled
    and answer nothing; no thread is killed. */
class UrlHttpTransport final : public IHttpTransport
{
public:
    UrlHttpTransport();
    ~UrlHttpTransport() override;

    void perform (const HttpRequest& request, Done done) override;

private:
    std::unique_ptr<juce::ThreadPool> pool;
    std::shared_ptr<rest::details::RequestScope> scope;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UrlHttpTransport)
};
} // namespace velmo::malvor::cloud
