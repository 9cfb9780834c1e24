// The transport over juce::URL against a server of our own on 127.0.0.1.

#include "app/cloud/IHttpTransport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <future>

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::HttpRequest;
    using velmo::malvor::cloud::UrlHttpTransport;
    using velmo::malvor::cloud::rest::Response;

    /** Serves one connection: records the request and answers with the given bytes. */
    class OneShotServer : public juce::Thread
    {
    public:
        explicit OneShotServer (std::string reply) : juce::Thread ("test http server"), answer (std::move (reply))
        {
            for (int candidate = 39200; candidate < 39300 && port == 0; ++candidate)
                if (listener.createListener (candidate, "127.0.0.1"))
                    port = candidate;
            startThread();
        }

        ~OneShotServer() override
        {
            listener.close();
            stopThread (5000);
        }

        void run() override
        {
            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            if (client == nullptr)
                return;
            std::string text;
            char buffer[4096];
            size_t expected = std::string::npos;
            while (! threadShouldExit())
            {
                if (client->waitUntilReady (true, 5000) != 1)
                    break;
                const auto n = client->read (buffer, sizeof (buffer), false);
                if (n <= 0)
                    break;
                text.append (buffer, static_cast<size_t> (n));
                const auto end = text.find ("\r\n\r\n");
                if (end != std::string::npos && expected == std::string::npos)
                {
                    size_t length = 0;
                    const auto lower = juce::String (text.substr (0, end)).toLowerCase();
                    const auto at = lower.indexOf ("content-length:");
                    if (at >= 0)
                        length = static_cast<size_t> (lower.substring (at + 15).getLargeIntValue());
                    expected = end + 4 + length;
                }
                if (expected != std::string::npos && text.size() >= expected)
                    break;
            }
            {
                const std::lock_guard lock (mutex);
                request = text;
            }
            client->write (answer.data(), static_cast<int> (answer.size()));
            client->close();
        }

        std::string received() const
        {
            const std::lock_guard lock (mutex);
            return request;
        }

        int port = 0;

    private:
        juce::StreamingSocket listener;
        std::string answer;
        mutable std::mutex mutex;
        std::string request;
    };

    Response perform (UrlHttpTransport& transport, const HttpRequest& request)
    {
        std::promise<Response> answered;
        auto result = answered.get_future();
        transport.perform (request, [&answered] (Response response) { answered.set_value (std::move (response)); });
        EXPECT_EQ (result.wait_for (std::chrono::seconds (20)), std::future_status::ready);
        return result.get();
    }

    TEST (UrlHttpTransport, SendsMethodHeadersAndBytesAndReadsTheAnswerWhole)
    {
        const std::string body ("up\0load", 7);
        const std::string answerBody ("do\0wn", 5);
        OneShotServer server ("HTTP/1.1 207 Multi-Status\r\nContent-Length: 5\r\nX-Answer: yes\r\nConnection: close\r\n\r\n" + answerBody);
        ASSERT_NE (server.port, 0);

        UrlHttpTransport transport;
        HttpRequest request;
        request.method = "PUT";
        request.url = juce::URL ("http://127.0.0.1:" + juce::String (server.port) + "/backups/b1");
        request.headers.set ("X-Unit", "7");
        request.body.replaceAll (body.data(), body.size());
        const auto response = perform (transport, request);

        const auto seen = server.received();
        EXPECT_EQ (seen.rfind ("PUT /backups/b1 HTTP/1.1\r\n", 0), 0u) << seen;
        EXPECT_NE (seen.find ("X-Unit: 7"), std::string::npos);
        EXPECT_EQ (juce::String (seen).toLowerCase().indexOf ("authorization"), -1);
        EXPECT_EQ (seen.substr (seen.size() - body.size()), body);

        EXPECT_EQ (response.statusCode, 207);
        EXPECT_EQ (std::string (static_cast<const char*> (response.body.getData()), response.body.getSize()), answerBody);
        EXPECT_EQ (response.headers.getValue ("x-answer", {}), "yes");
    }

    TEST (UrlHttpTransport, EveryRedirectTargetIsAskedAboutBeforeItIsFollowed)
    {
        struct Case
        {
            const char* what;
            bool hasCheck;
            bool allows;
            int status;
            bool followed;
        };
        const Case cases[] = {
            { "allowed target", true, true, 200, true },
            { "refused target", true, false, 0, false },
            { "no check: not followed", false, false, 302, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            OneShotServer target ("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nhere");
            ASSERT_NE (target.port, 0);
            const auto next = "http://127.0.0.1:" + juce::String (target.port) + "/next";
            // Not first: JUCE's reader takes the first header line for the status line.
            OneShotServer first ("HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " + next.toStdString() + "\r\nConnection: close\r\n\r\n");
            ASSERT_NE (first.port, 0);

            UrlHttpTransport transport;
            HttpRequest request;
            request.method = "GET";
            request.url = juce::URL ("http://127.0.0.1:" + juce::String (first.port) + "/start");
            juce::StringArray asked;
            if (c.hasCheck)
                request.mayRedirectTo = [&] (const juce::URL& url)
                {
                    asked.add (url.toString (true));
                    return c.allows;
                };
            const auto response = perform (transport, request);

            EXPECT_EQ (first.received().rfind ("GET /start HTTP/1.1\r\n", 0), 0u);
            EXPECT_EQ (asked, c.hasCheck ? juce::StringArray (next) : juce::StringArray());
            EXPECT_EQ (response.statusCode, c.status);
            EXPECT_EQ (! target.received().empty(), c.followed);
            if (c.followed)
                EXPECT_EQ (std::string (static_cast<const char*> (response.body.getData()), response.body.getSize()), "here");
            else
                EXPECT_EQ (response.body.getSize(), 0u);
        }
    }
} // namespace
} // namespace malvor::test
