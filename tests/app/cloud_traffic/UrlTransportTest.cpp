// The transport over juce::URL against a server of our own on 127.0.0.1.

#include "app/cloud/IHttpTransport.h"
#include "app/cloud/rest/details/RequestWatchdog.h"
#include "support/LocalHttpServer.h"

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

    // Turns the callback interface into a blocking call. The callback refers to a promise on this
    // stack frame, so the function must not return before the answer is in. A promise can be set
    // only once, so a second answer to the same request would throw.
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
        // The lengths are given explicitly because the texts contain a zero byte; without them the
        // strings would end after "up" and "do". This way a transport that treats bodies as text
        // is caught in both directions.
        const std::string body ("up\0load", 7);
        const std::string answerBody ("do\0wn", 5);
        auto answer = LocalHttpServer::Answer::of (207, answerBody, {});
        answer.headers.set ("X-Answer", "yes");
        // The answer is captured by value, so the server's handler has its own copy.
        LocalHttpServer server ([answer] (const LocalHttpServer::Request&) { return answer; });

        UrlHttpTransport transport;
        HttpRequest request;
        request.method = "PUT";
        request.url = juce::URL (server.baseUrl() + "/backups/b1");
        request.headers.set ("X-Unit", "7");
        request.body.replaceAll (body.data(), body.size());
        const auto response = perform (transport, request);

        ASSERT_EQ (server.requests().size(), 1u);
        const auto seen = server.requests()[0];
        EXPECT_EQ (seen.method, "PUT");
        EXPECT_EQ (seen.target, "/backups/b1");
        // Sent as "X-Unit" but looked up in lower case, as HTTP header names do not depend on
        // case. The same goes for "x-answer" below.
        EXPECT_EQ (seen.headers["x-unit"], "7");
        // The request set no such header, so the transport must not add one of its own.
        EXPECT_FALSE (seen.hasHeader ("authorization"));
        EXPECT_EQ (std::string (static_cast<const char*> (seen.body.getData()), seen.body.getSize()), body);

        EXPECT_EQ (response.statusCode, 207);
        EXPECT_EQ (std::string (static_cast<const char*> (response.data.getData()), response.data.getSize()), answerBody);
        EXPECT_EQ (response.headers.getValue ("x-answer", {}), "yes");
    }

    TEST (UrlHttpTransport, EveryRedirectTargetIsAskedAboutBeforeItIsFollowed)
    {
        struct Case
        {
            const char* what;
            bool hasCheck;
            bool allows;
            // What the caller gets to see: the target's 200 when followed, 0 when the check
            // refuses, and the redirect's own 302 when there is no check.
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
            // Two servers, so a followed redirect shows up as a request at the second one. Both
            // are created per case and start with empty request lists.
            LocalHttpServer target ([] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::of (200, "here", {}); });
            const auto next = target.baseUrl() + "/next";
            auto redirect = LocalHttpServer::Answer::of (302, "", {});
            redirect.headers.set ("Location", next);
            LocalHttpServer first ([redirect] (const LocalHttpServer::Request&) { return redirect; });

            UrlHttpTransport transport;
            HttpRequest request;
            request.method = "GET";
            request.url = juce::URL (first.baseUrl() + "/start");
            juce::StringArray asked;
            // Without a check the member stays unset, which is a case of its own and not the same
            // as a check that refuses.
            if (c.hasCheck)
                request.mayRedirectTo = [&] (const juce::URL& url)
                {
                    // Passing true keeps the query parameters in the text, so the recorded address
                    // is the complete one.
                    asked.add (url.toString (true));
                    return c.allows;
                };
            const auto response = perform (transport, request);

            ASSERT_EQ (first.requests().size(), 1u);
            EXPECT_EQ (first.requests()[0].target, "/start");
            // One redirect must lead to exactly one question, and the address asked about must be
            // the one in the Location header.
            EXPECT_EQ (asked, c.hasCheck ? juce::StringArray (next) : juce::StringArray());
            EXPECT_EQ (response.statusCode, c.status);
            EXPECT_EQ (! target.requests().empty(), c.followed);
            if (c.followed)
                EXPECT_EQ (std::string (static_cast<const char*> (response.data.getData()), response.data.getSize()), "here");
            else
                EXPECT_EQ (response.data.getSize(), 0u);
        }
    }

    TEST (UrlHttpTransport, ATransportDestroyedWhileAServerHangsClosesTheStreamAndAnswersNothing)
    {
        LocalHttpServer server ([] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::silence(); });
        auto transport = std::make_unique<UrlHttpTransport>();
        // Atomic because the callbacks may run on other threads than this one.
        std::atomic<int> answers { 0 };
        for (const auto* path : { "/a", "/b" })
        {
            HttpRequest request;
            request.url = juce::URL (server.baseUrl() + path);
            transport->perform (request, [&answers] (Response) { ++answers; });
        }
        // Both requests must have reached the server before the transport goes away; otherwise the
        // test could destroy it before there was a stream to close.
        ASSERT_TRUE (server.waitForRequests (2));
        transport.reset();
        // Seen from the server's side: both connections were given up, although it never answered.
        ASSERT_TRUE (server.waitForAbandoned (2));
        auto& watchdog = velmo::malvor::cloud::rest::details::RequestWatchdog::instance();
        // The watchdog is a shared instance that outlives the transport, and its pools may still
        // be ending after the reset. Polls in steps of 10 ms, for about 10 seconds at most.
        for (int waited = 0; watchdog.getNumEndingPools() > 0 && waited < 10000; waited += 10)
            juce::Thread::sleep (10);
        // Tells a loop that ended because no pool was left from one that ran out of time.
        EXPECT_EQ (watchdog.getNumEndingPools(), 0u);
        // Read last, after the pools have ended, so that an answer given late during the shutdown
        // would be counted as well.
        EXPECT_EQ (answers.load(), 0);
    }
} // namespace
} // namespace malvor::test
