/*
 * Carries one request through connecting, redirects and reading on the caller's thread, while
 * another thread may cut it. open registers with the watchdog and loops over connectHop until an
 * answer is final; readWhole then drains the stream that was left open. The two threads meet in
 * the atomic cut reason and in the stream pointer, which is replaced only under streamLock.
 */
#include "app/cloud/rest/details/HttpExchange.h"

#include "app/cloud/RedirectPolicy.h"
#include "app/cloud/rest/details/RequestScope.h"
#include "app/cloud/rest/details/RequestWatchdog.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud::rest::details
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
} // namespace

HttpExchange::HttpExchange (std::shared_ptr<RequestScope> scopeToUse, Settings settingsToUse)
    : scope (scopeToUse != nullptr ? std::move (scopeToUse) : std::make_shared<RequestScope>()), settings (std::move (settingsToUse))
{
}

HttpExchange::~HttpExchange()
{
    // The watchdog was given a reference to this object, so it has to let go before any member is
    // destroyed.
    if (watched)
        RequestWatchdog::instance().unwatch (*this);
    dropStream();
}

void HttpExchange::progressed() noexcept
{
    lastProgress = juce::Time::getMillisecondCounter();
    anyProgress = true;
}

bool HttpExchange::isOverdue (juce::uint32 now) const noexcept
{
    if (cut.load() != Cut::none)
        return false;
    // anyProgress is not reset between hops, so connecting after a redirect is held to the read
    // time-out.
    const auto limit = anyProgress.load() ? settings.readTimeoutMs : settings.connectTimeoutMs;
    return limit > 0 && now - lastProgress.load() > static_cast<juce::uint32> (limit);
}

void HttpExchange::cancel (Cut why)
{
    const std::lock_guard guard (streamLock);
    auto none = Cut::none;
    // Only the first reason is kept: a time-out followed by the end of the scope still reads as
    // timedOut.
    cut.compare_exchange_strong (none, why);
    if (stream != nullptr)
        stream->cancel();
}

bool HttpExchange::postDataSendProgress (juce::WebInputStream&, int bytesSent, int)
{
    // A repeated count is no progress, so an upload that stalls can still time out.
    if (bytesSent != lastBytesSent)
    {
        lastBytesSent = bytesSent;
        progressed();
    }
    // Returning false makes JUCE give up the upload.
    return cut.load() == Cut::none;
}

void HttpExchange::dropStream()
{
    // Declared outside the locked block, so the stream is closed after the lock is released and
    // cancel() need not wait for it.
    std::unique_ptr<juce::WebInputStream> old;
    {
        const std::lock_guard guard (streamLock);
        old = std::move (stream);
    }
}

bool HttpExchange::connectHop (const juce::URL& url, const juce::String& method, bool parametersInBody, const juce::StringPairArray& headers)
{
    auto hop = std::make_unique<juce::WebInputStream> (url, parametersInBody);
    hop->withExtraHeaders (headerText (headers));
    hop->withCustomRequestCommand (method);
    // Redirects are followed by open(), one at a time. JUCE is given no time-out: its own
    // would also cut an answer that is slow but still moving; the watchdog keeps ours.
    hop->withNumRedirectsToFollow (0);
    {
        // The check and the hand-over share one lock with cancel(): either the cut is seen here,
        // or cancel() finds the stream and closes it.
        const std::lock_guard guard (streamLock);
        if (scope->hasEnded())
        {
            auto none = Cut::none;
            cut.compare_exchange_strong (none, Cut::ended);
        }
        if (cut.load() != Cut::none)
            return false;
        stream = std::move (hop);
    }

    lastBytesSent = 0;
    // Connecting blocks, so it runs without the lock; otherwise cancel() could not get in to stop
    // it. The pointer stays valid because cancel() never replaces it.
    const bool connected = stream->connect (this);
    if (! connected || stream->isError() || cut.load() != Cut::none)
    {
        dropStream();
        statusCode = 0;
        responseHeaders.clear();
        return false;
    }
    progressed();
    statusCode = stream->getStatusCode();
    responseHeaders = stream->getResponseHeaders();
    return true;
}

bool HttpExchange::open (const juce::URL& address, const Prepare& prepare)
{
    // Set before the watchdog knows the exchange: measured from the initial 0, it could seem
    // overdue at once.
    lastProgress = juce::Time::getMillisecondCounter();
    watched = RequestWatchdog::instance().watch (*this);
    if (! watched)
    {
        cut = Cut::ended;
        return false;
    }

    auto url = address;
    auto method = settings.method;
    auto headers = settings.headers;
    bool withBody = true;
    bool parametersInBody = settings.parametersInBody;
    for (int hop = 0;; ++hop)
    {
        // The URL is prepared anew for each hop, so the body goes out again unless an earlier
        // redirect dropped it.
        if (! connectHop (prepare (url, withBody), method, parametersInBody, headers))
            return false;

        const auto location = responseHeaders.getValue ("Location", {});
        if (! RedirectPolicy::isRedirect (statusCode) || location.isEmpty() || settings.mayRedirectTo == nullptr || settings.maxRedirects <= 0)
            return true;

        auto next = RedirectPolicy::targetOf (url, location);
        // With maxRedirects at 5, hops 0 to 4 may each be redirected onwards and the sixth
        // redirect, at hop 5, is refused.
        const bool tooMany = hop >= settings.maxRedirects;
        if (tooMany)
            VELMO_LOG_WARN ("cloud request refused: more than " << settings.maxRedirects << " redirects");
        if (tooMany || next.isEmpty() || ! settings.mayRedirectTo (next))
        {
            redirectRefused = true;
            dropStream();
            statusCode = 0;
            responseHeaders.clear();
            return false;
        }
        // The first address is passed, not the hop just left, because the secret headers belong to
        // that host. The result replaces headers, so the next hop starts from what this one was
        // allowed.
        headers = RedirectPolicy::headersFor (address, next, headers);
        if (RedirectPolicy::becomesGet (statusCode, method))
        {
            method = "GET";
            withBody = false;
            parametersInBody = false;
        }
        dropStream();
        url = std::move (next); // moved: JUCE's copy of an empty post-data block hands memcpy a null pointer
    }
}

std::optional<juce::MemoryBlock> HttpExchange::readWhole (size_t limit)
{
    if (stream == nullptr)
        return std::nullopt;
    juce::MemoryBlock bytes;
    std::vector<char> buffer (65536);
    while (! stream->isExhausted())
    {
        const auto read = stream->read (buffer.data(), static_cast<int> (buffer.size()));
        if (read <= 0)
            break;
        progressed();
        // Tested before appending, so bytes never grows past the limit; an answer of exactly the
        // limit passes.
        if (bytes.getSize() + static_cast<size_t> (read) > limit)
        {
            tooLarge = true;
            return std::nullopt;
        }
        bytes.append (buffer.data(), static_cast<size_t> (read));
    }
    // A cut or an error can end the loop just as a normal end does, so it is told apart here;
    // otherwise half a body would pass as a whole one.
    if (cut.load() != Cut::none || stream->isError())
        return std::nullopt;
    return bytes;
}
} // namespace velmo::malvor::cloud::rest::details
