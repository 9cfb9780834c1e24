#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace velmo::malvor::cloud::rest::details
{
class RequestScope;

/** One HTTP exchange over JUCE's web stream, as every cloud request makes it: redirects are
    followed here, one hop at a time and only where the request's check allows (the secret
    headers stay on the first host), and the exchange can be cut from another thread: when
    its scope ends, or when it has made no progress for its time-out (the connect time-out
    until the first byte has gone out or come in, the read time-out after that). A cut
    exchange reads as no answer, never as a shorter one. */
class HttpExchange : private juce::WebInputStream::Listener
{
public:
    /** Why an exchange was cut. */
    enum class Cut
    {
        none,
        ended,
        timedOut
    };

    /** How the request goes out at an address: the URL with the request's body and
        parameters, or the bare address when the redirected request lost its body. */
    using Prepare = std::function<juce::URL (const juce::URL& address, bool withBody)>;

    struct Settings
    {
        juce::String method = "GET";
        /** The URL's parameters travel in the POST data. */
        bool parametersInBody = false;
        juce::StringPairArray headers { true };
        /** Without a check no redirect is followed: the redirect's own answer comes back. */
        std::function<bool (const juce::URL&)> mayRedirectTo;
        int maxRedirects = 5;
        int connectTimeoutMs = 20000;
        int readTimeoutMs = 30000;
    };

    HttpExchange (std::shared_ptr<RequestScope> scope, Settings settings);
    ~HttpExchange() override;

    /** Opens the exchange at the address. True when an answer came: its status and
        headers are known and its body can be read. */
    bool open (const juce::URL& address, const Prepare& prepare);

    int getStatusCode() const noexcept { return statusCode; }
    const juce::StringPairArray& getResponseHeaders() const noexcept { return responseHeaders; }

    /** The rest of the answer; none when it holds more than the limit or was cut short
        (cancelled, timed out, the connection lost). */
    std::optional<juce::MemoryBlock> readWhole (size_t limit);

    /** Why the exchange was cut, if it was. */
    Cut getCut() const noexcept { return cut.load(); }
    /** Whether a redirect was refused by the check (the exchange then has no answer). */
    bool wasRedirectRefused() const noexcept { return redirectRefused; }
    /** Whether the last read stopped at the limit. */
    bool wasTooLarge() const noexcept { return tooLarge; }

    /** Any thread: closes the exchange's stream; it reads as no answer from now on. */
    void cancel (Cut why);
    /** Whether the exchange has gone past its time-out (millisecond counter). */
    bool isOverdue (juce::uint32 now) const noexcept;
    const RequestScope& getScope() const noexcept { return *scope; }

private:
    bool postDataSendProgress (juce::WebInputStream&, int bytesSent, int totalBytes) override;
    void progressed() noexcept;
    /** Makes, registers and connects the stream of one hop; false when it was cut. */
    bool connectHop (const juce::URL& url, const juce::String& method, bool parametersInBody, const juce::StringPairArray& headers);
    void dropStream();

    std::shared_ptr<RequestScope> scope;
    Settings settings;
    bool watched = false;
    int statusCode = 0;
    juce::StringPairArray responseHeaders { true };
    bool redirectRefused = false;
    bool tooLarge = false;

    std::mutex streamLock;
    std::unique_ptr<juce::WebInputStream> stream;
    std::atomic<Cut> cut { Cut::none };
    std::atomic<juce::uint32> lastProgress { 0 };
    std::atomic<bool> anyProgress { false };
    int lastBytesSent = 0;

    JUCE_DECLARE_NON_COPYABLE (HttpExchange)
};
} // namespace velmo::malvor::cloud::rest::details
