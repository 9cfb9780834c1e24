// The request runner against the local server: which callback answers, what is sent, what
// is read, what is refused and what the log shows.

#include "app/cloud/rest/details/AsyncRequestJob.h"
#include "app/cloud/rest/details/RequestRunner.h"
#include "app/cloud/rest/details/RequestWatchdog.h"
#include "app/cloud/CloudProtocol.h"
#include "app/cloud_rest/CloudRestFixture.h"
#include "support/ClosedLocalPort.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::RequestOptions;
    using velmo::malvor::cloud::rest::Request;
    using velmo::malvor::cloud::rest::Response;
    using velmo::malvor::cloud::rest::details::AsyncRequestJob;
    using velmo::malvor::cloud::rest::details::RequestRunner;

    Request requestIn (std::uint16_t mode, const juce::URL& url, bool expectsJson = false)
    {
        RequestOptions options;
        options.callbackMode = mode;
        options.expectsJson = expectsJson;
        return Request (url, Request::get, options);
    }

    Response run (const Request& request)
    {
        auto runner = std::make_shared<RequestRunner> (request);
        runner->execute();
        return runner->getResponse();
    }

    struct RequestRunnerTest : CloudRestFixture
    {
        /** Nothing answers here for the test\'s whole run. */
        ClosedLocalPort closedPort;
        juce::String closedBase() const { return closedPort.baseUrl(); }
    };

    TEST_F (RequestRunnerTest, EachModeAndOutcomeChoosesItsOneCallback)
    {
        const auto closed = closedBase();
        ScopedDeployment withClosed (deploymentAt (closed));
        velmo::malvor::cloud::Environment closedEnvironment { velmo::malvor::cloud::Endpoint (2) };

        struct Answer
        {
            int status; // 0: no answer
            std::string body;
        };
        const Answer answers[] = { { 200, "{}" }, { 400, "{}" }, { 401, R"([{"code":3202,"message":"bad login"}])" }, { 404, "" },
                                   { 409, "{}" }, { 412, "{}" }, { 422, R"({"message":"unprocessable"})" }, { 500, "{}" }, { 0, "" } };
        const char* const expected[3][9] = {
            { "onComplete", "onComplete", "onComplete", "onComplete", "onComplete", "onComplete", "onComplete", "onComplete", "onComplete" },
            { "onSuccess", "onFailure", "onFailure", "onFailure", "onFailure", "onFailure", "onFailure", "onFailure", "onFailure" },
            { "onSuccess", "onBadRequest", "onUnauthorized", "onNotFound", "onConflict", "onPreconditionFailed", "onError", "onError", "onError" },
        };
        const char* const messages[9] = { "", "Error 400", "Invalid credentials [401/3202]", "Error 404", "Error 409", "Error 412",
                                          "Something went wrong. If this continues to happen, please contact our support team [422/-1]",
                                          "Error 500", "Server http connection error [0/3501]" };

        for (std::uint16_t mode = 0; mode < 3; ++mode)
            for (size_t i = 0; i < std::size (answers); ++i)
            {
                const auto& answer = answers[i];
                SCOPED_TRACE ("mode " + juce::String (mode) + ", status " + juce::String (answer.status));
                server.answerAll (LocalHttpServer::Answer::of (answer.status, answer.body));
                const auto before = server.requests().size();
                auto request = requestIn (mode, answer.status == 0 ? juce::URL (closed + "/x") : at ("/x"));
                CallbackRecorder recorder;
                recorder.attach (request);
                run (request);

                ASSERT_EQ (recorder.calls.size(), 1);
                EXPECT_EQ (recorder.calls[0], expected[mode][i]);
                EXPECT_EQ (recorder.last.message, messages[i]);
                EXPECT_EQ (recorder.last.statusCode, answer.status);
                EXPECT_EQ (server.requests().size(), before + (answer.status == 0 ? 0 : 1)) << "one request, never repeated";
            }

        // A status of its own in mode 2 never falls back to onError.
        server.answerAll (LocalHttpServer::Answer::of (404, "{}"));
        auto request = requestIn (2, at ("/missing"));
        CallbackRecorder recorder;
        recorder.attach (request);
        request.onNotFound = nullptr;
        run (request);
        EXPECT_TRUE (recorder.calls.isEmpty()) << recorder.calls.joinIntoString (",");
    }

    TEST_F (RequestRunnerTest, ServerErrorsAndTheirAbsenceShapeTheFailedResponse)
    {
        LogCapture log;
        struct Case
        {
            int status;
            std::string body;
            juce::String message;
            std::vector<int> mappedCodes;
        };
        for (const auto& c : {
                 Case { 401, R"([{"code":3202,"details":"d","message":"m"}])", "Invalid credentials [401/3202]", { 3202 } },
                 Case { 422, R"({"message":"only a message"})", "Something went wrong. If this continues to happen, please contact our support team [422/-1]", { -1 } },
                 Case { 400, R"([{"code":9999},{"code":2001}])", "Something went wrong. If this continues to happen, please contact our support team [400/9999]", { -1, 2001 } },
                 // Members of the wrong type read as absent.
                 Case { 400, R"([{"code":"3202","details":7,"message":false}])", "Something went wrong. If this continues to happen, please contact our support team [400/-1]", { -1 } },
                 Case { 400, R"({"message":12})", "Error 400", {} },
                 Case { 500, R"({"error":"none of ours"})", "Error 500", {} },
                 Case { 502, "<html>bad gateway</html>", "Error 502", {} },
             })
        {
            SCOPED_TRACE (c.body);
            server.answerAll (LocalHttpServer::Answer::of (c.status, c.body));
            const auto response = run (requestIn (2, at ("/e")));
            EXPECT_EQ (response.message, c.message);
            ASSERT_EQ (response.errors.size(), c.mappedCodes.size());
            for (size_t i = 0; i < c.mappedCodes.size(); ++i)
                EXPECT_EQ (response.errors[i].getMappedCode(), c.mappedCodes[i]);
            EXPECT_EQ (response.body, juce::String (c.body)) << "the body is kept";
        }
        EXPECT_EQ (log.linesWith ("9999").size(), 2) << "the unknown code is logged, then the error";
        EXPECT_EQ (log.linesWith ("is not JSON").size(), 1) << "the HTML answer of 502";
        EXPECT_EQ (log.linesWith ("Cloud server error: response code: 401, server code: 3202 mapped code: 3202").size(), 1);
    }

    TEST_F (RequestRunnerTest, ANonJsonSuccessIsLoggedKeptAndStillASuccess)
    {
        LogCapture log;
        server.answerAll (LocalHttpServer::Answer::of (200, "plain words", "text/plain"));
        for (std::uint16_t mode : { 1, 2 })
        {
            auto request = requestIn (mode, at ("/t"), true);
            CallbackRecorder recorder;
            recorder.attach (request);
            run (request);
            ASSERT_EQ (recorder.calls, juce::StringArray ("onSuccess"));
            EXPECT_TRUE (recorder.last.message.isEmpty());
            EXPECT_EQ (recorder.last.body, "plain words");
            EXPECT_TRUE (recorder.last.json.isVoid());
        }
        EXPECT_EQ (log.linesWith ("is not JSON").size(), 2);
        for (const auto& line : log.lines())
            EXPECT_FALSE (line.contains ("plain words")) << line;
    }

    TEST_F (RequestRunnerTest, ASilentServerIsNoAnswerOnceTheTimeOutPasses)
    {
        LogCapture log;
        server.answerAll (LocalHttpServer::Answer::silence());
        auto request = requestIn (2, at ("/silent"));
        request.connectionTimeoutMs = 500;
        CallbackRecorder recorder;
        recorder.attach (request);
        run (request);
        ASSERT_EQ (recorder.calls, juce::StringArray ("onError"));
        EXPECT_EQ (recorder.last.message, "Server http connection error [0/3501]");
        EXPECT_EQ (recorder.last.statusCode, 0);
        EXPECT_TRUE (recorder.last.errors.empty());

        EXPECT_EQ (Response().message, "Something went wrong. If this continues to happen, please contact our support team [0/-1]");
        EXPECT_EQ (Response().statusCode, 0);
    }

    TEST_F (RequestRunnerTest, OneBodyOnlyAndItsFormOnTheWire)
    {
        {
            LogCapture log;
            server.answerAll (LocalHttpServer::Answer());
            Request request (at ("/b"), Request::put);
            request.setBody (juce::String ("first")).setBody (juce::String ("second"));
            request.setFilePart (juce::MemoryBlock ("x", 1), "f", "f.bin", "application/octet-stream");
            run (request);
            EXPECT_EQ (log.linesWith ("a second body").size(), 2);
            ASSERT_EQ (server.requests().size(), 1u);
            EXPECT_EQ (server.requests()[0].method, "PUT");
            EXPECT_EQ (server.requests()[0].bodyText(), "first");
        }
        {
            // The form's fields come first, then the one file part; nothing else.
            Request request (at ("/upload"), Request::post);
            request.usePost = true;
            request.parameters.set ("key", "k1");
            request.parameters.set ("policy", "p2");
            request.setFilePart (juce::MemoryBlock ("PAYLOAD", 7), "file", "take.wav", "audio/wav");
            run (request);
            const auto sent = server.requests().back();
            EXPECT_EQ (sent.path(), "/upload");
            EXPECT_TRUE (sent.headers["content-type"].startsWith ("multipart/form-data; boundary="));
            const auto body = sent.bodyText();
            const auto key = body.indexOf ("name=\"key\""), policy = body.indexOf ("name=\"policy\""), file = body.indexOf ("name=\"file\"; filename=\"take.wav\"");
            EXPECT_TRUE (key >= 0 && key < policy && policy < file) << body;
            int parts = 0;
            for (int at = body.indexOf ("Content-Disposition"); at >= 0; at = body.indexOf (at + 1, "Content-Disposition"))
                ++parts;
            EXPECT_EQ (parts, 3);
            EXPECT_TRUE (body.contains ("PAYLOAD"));
        }
        {
            // A file to upload that is not there gives no part at all, not an empty one.
            Request request (at ("/upload"), Request::post);
            request.usePost = true;
            request.parameters.set ("key", "k1");
            request.setFileToUpload (juce::File ("/nonexistent/take.wav"), "file", "audio/wav");
            run (request);
            const auto sent = server.requests().back();
            EXPECT_FALSE (sent.headers["content-type"].startsWith ("multipart")) << sent.headers["content-type"];
            EXPECT_EQ (sent.bodyText(), "key=k1");
        }
    }

    TEST_F (RequestRunnerTest, BinaryBodiesFillDataAndSkippedBodiesNothing)
    {
        const std::string bytes ("b\0i\xffn", 5);
        auto answer = LocalHttpServer::Answer::of (200, bytes, "application/octet-stream");
        answer.headers.set ("X-Kind", "binary");
        server.answerAll (answer);

        auto request = requestIn (1, at ("/bin"), true);
        request.binaryBody = true;
        const auto binary = run (request);
        EXPECT_EQ (std::string (static_cast<const char*> (binary.data.getData()), binary.data.getSize()), bytes);
        EXPECT_TRUE (binary.body.isEmpty());
        EXPECT_TRUE (binary.json.isVoid());

        const std::string errorBody = R"([{"code":3302}])";
        server.answerAll (LocalHttpServer::Answer::of (404, errorBody));
        const auto failedBinary = run (request);
        EXPECT_TRUE (failedBinary.errors.empty()) << "bytes are not read for server errors";
        EXPECT_EQ (failedBinary.message, "Error 404");
        EXPECT_EQ (failedBinary.data.getSize(), errorBody.size());

        server.answerAll (answer);
        auto skipping = requestIn (1, at ("/bin"), true);
        skipping.skipBody = true;
        const auto skipped = run (skipping);
        EXPECT_EQ (skipped.statusCode, 200);
        EXPECT_EQ (skipped.headers["x-kind"], "binary");
        EXPECT_TRUE (skipped.body.isEmpty());
        EXPECT_TRUE (skipped.json.isVoid());
        EXPECT_EQ (skipped.data.getSize(), 0u);
    }

    TEST_F (RequestRunnerTest, AnAnswerOverSixtyFourMebibytesIsNoAnswer)
    {
        LogCapture log;
        server.answerAll (LocalHttpServer::Answer::of (200, std::string (64u * 1024u * 1024u + 1u, 'a'), "text/plain"));
        auto request = requestIn (1, at ("/huge"));
        CallbackRecorder recorder;
        recorder.attach (request);
        run (request);
        ASSERT_EQ (recorder.calls.joinIntoString (","), "onFailure");
        EXPECT_EQ (recorder.last.statusCode, 0);
        EXPECT_EQ (recorder.last.message, "Server http connection error [0/3501]");
        EXPECT_TRUE (recorder.last.body.isEmpty());
        EXPECT_EQ (log.linesWith ("read as no answer").size(), 1);
    }

    TEST_F (RequestRunnerTest, AnAnswerCutShortIsNoAnswerNotAShorterOne)
    {
        auto cut = LocalHttpServer::Answer::of (200, R"({"a":1})");
        cut.declaredLength = 4000;
        for (const bool binary : { false, true })
        {
            SCOPED_TRACE (binary ? "bytes" : "text");
            server.answerAll (cut);
            auto request = requestIn (1, at ("/cut"), true);
            request.binaryBody = binary;
            CallbackRecorder recorder;
            recorder.attach (request);
            run (request);
            ASSERT_EQ (recorder.calls, juce::StringArray ("onFailure"));
            EXPECT_EQ (recorder.last.statusCode, 0);
            EXPECT_EQ (recorder.last.message, "Server http connection error [0/3501]");
            EXPECT_TRUE (recorder.last.body.isEmpty());
            EXPECT_EQ (recorder.last.data.getSize(), 0u);
        }
    }

    TEST_F (RequestRunnerTest, OnlyHttpsOrACloudLoopbackAddressIsOpened)
    {
        LocalHttpServer stranger; // on loopback, but no environment names it
        struct Case
        {
            juce::String address;
            juce::String host;
        };
        for (const auto& c : { Case { "http://example.test/x", "example.test" },
                               Case { stranger.baseUrl() + "/x", "127.0.0.1" },
                               Case { "ftp://127.0.0.1/x", "127.0.0.1" },
                               Case { "http://user:secretpw@127.0.0.1:" + juce::String (server.getPort()) + "/x", "127.0.0.1" } })
        {
            SCOPED_TRACE (c.address);
            LogCapture log;
            auto request = requestIn (2, juce::URL (c.address));
            CallbackRecorder recorder;
            recorder.attach (request);
            run (request);
            ASSERT_EQ (recorder.calls, juce::StringArray ("onError"));
            EXPECT_EQ (recorder.last.statusCode, 0);
            EXPECT_EQ (recorder.last.message, "Server http connection error [0/3501]");
            const auto refused = log.linesWith ("refused unopened");
            ASSERT_EQ (refused.size(), 1);
            EXPECT_TRUE (refused[0].contains ("\"" + c.host + "\"")) << refused[0];
            EXPECT_TRUE (refused[0].contains ("[WARN")) << refused[0];
            for (const auto& line : log.lines())
                EXPECT_FALSE (line.contains ("secretpw")) << line;
        }
        EXPECT_TRUE (server.requests().empty());
        EXPECT_TRUE (stranger.requests().empty());

        // Once the environment is gone its loopback address is refused too.
        environment.reset();
        EXPECT_EQ (run (requestIn (2, at ("/x"))).statusCode, 0);
        EXPECT_TRUE (server.requests().empty());
    }

    TEST_F (RequestRunnerTest, TheLogShowsTheAddressWithoutQueryAndNoSecret)
    {
        LogCapture log;
        server.answerAll (LocalHttpServer::Answer::of (200, R"({"access_token":"answer-secret-1"})"));
        Request request (at ("/api/v1/user/signin"), Request::post, { true, false, true, 1 });
        request.headers.set (velmo::malvor::cloud::protocol::authorizationHeader, "Bearer header-secret-3");
        juce::NamedValueSet fields;
        fields.set ("password", "field-secret-4");
        request.setJsonBody (fields);
        const auto response = run (request);
        EXPECT_EQ (response.json.getProperty ("access_token", {}), "answer-secret-1");

        const auto sent = server.requests().at (0);
        EXPECT_EQ (sent.headers["authorization"], "Bearer header-secret-3");
        EXPECT_EQ (juce::JSON::parse (sent.bodyText()).getProperty ("password", {}), "field-secret-4");

        EXPECT_EQ (log.count ("Successful request [200] " + server.baseUrl() + "/api/v1/user/signin"), 1);
        server.answerAll (LocalHttpServer::Answer::of (404, R"([{"code":3101,"message":"nothing"}])"));
        run (requestIn (2, at ("/api/v1/products?name=query-secret-5")));
        EXPECT_EQ (server.requests().back().query(), "name=query-secret-5");
        EXPECT_EQ (log.count ("Failed: request [404] " + server.baseUrl() + "/api/v1/products"), 1);
        for (const auto& line : log.lines())
            for (const auto* secret : { "secret-1", "secret-3", "secret-4", "secret-5" })
                EXPECT_FALSE (line.contains (secret)) << line;
    }

    TEST_F (RequestRunnerTest, AsyncJobsAreNamedByTheirNumberAndAnswerOnTheMessageThread)
    {
        server.answerAll (LocalHttpServer::Answer::after (300));
        auto& pool = environment->getManager().pool;

        juce::StringArray answeredBy;
        bool onMessageThread = true;
        for (int i = 0; i < 2; ++i)
        {
            auto request = requestIn (1, at ("/job" + juce::String (i)));
            request.onSuccess = [&, i] (const Response&)
            {
                onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
                answeredBy.add ("job" + juce::String (i));
            };
            AsyncRequestJob::start (environment->getManager(), request);
            ASSERT_TRUE (server.waitForRequests (static_cast<size_t> (i + 1)));
        }
        const auto names = pool.getNamesOfAllJobs (false);
        EXPECT_TRUE (names.contains ("MLVTHREAD_001")) << names.joinIntoString (",");
        EXPECT_TRUE (names.contains ("MLVTHREAD_002")) << names.joinIntoString (",");

        ASSERT_TRUE (runMessageLoopUntil ([&] { return answeredBy.size() == 2; }, 10000));
        EXPECT_TRUE (onMessageThread);
        EXPECT_TRUE (answeredBy.contains ("job0") && answeredBy.contains ("job1"));
    }

    TEST_F (RequestRunnerTest, AnEnvironmentDestroyedMidRequestWaitsForItAndTheCallbackStillComes)
    {
        server.answerAll (LocalHttpServer::Answer::after (200));

        std::vector<int> statuses;
        auto request = requestIn (0, at ("/slow"));
        request.onComplete = [&statuses] (const Response& response) { statuses.push_back (response.statusCode); };
        AsyncRequestJob::start (environment->getManager(), request);
        ASSERT_TRUE (server.waitForRequests (1));

        environment.reset(); // waits for the running request rather than dropping it
        EXPECT_TRUE (statuses.empty()) << "delivered on the message thread, later";
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! statuses.empty(); }, 5000));
        EXPECT_EQ (statuses, std::vector<int> { 200 });
    }

    TEST_F (RequestRunnerTest, AJobAskedToExitBeforeItRunsDoesNothing)
    {
        AsyncRequestJob job (requestIn (0, at ("/never")), 1);
        job.signalJobShouldExit();
        EXPECT_EQ (job.runJob(), juce::ThreadPoolJob::jobNeedsRunningAgain);
        EXPECT_EQ (job.getJobName(), "MLVTHREAD_001");
        EXPECT_TRUE (server.requests().empty());
    }

    TEST_F (RequestRunnerTest, ARedirectStaysOnTheRequestsHostAndTheSecretsNeverLeaveIt)
    {
        // A second host of the deployment (its web address), which answers every request
        // as a server that does not know the caller would.
        LocalHttpServer second ([] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::of (401, R"([{"code":3202}])"); }, "127.0.0.2");
        auto values = deploymentAt (server.baseUrl());
        values.webAddress = second.baseUrl() + "/library";
        ScopedDeployment withSecond (values);
        velmo::malvor::cloud::Environment withBothHosts { velmo::malvor::cloud::Endpoint (2) };

        server.setScript ([&second] (const LocalHttpServer::Request& request)
        {
            if (request.path() == "/next")
                return LocalHttpServer::Answer::of (200, R"({"where":"first"})");
            const auto status = request.query().fromFirstOccurrenceOf ("status=", false, false).getIntValue();
            auto redirect = LocalHttpServer::Answer::of (status, "", {});
            const auto hop = request.path().fromLastOccurrenceOf ("/hop", false, false).getIntValue();
            redirect.headers.set ("Location", request.path().startsWith ("/away") ? second.baseUrl() + "/moved"
                                              : request.path().startsWith ("/chain")
                                                  ? "/chain/hop" + juce::String (hop + 1) + "?status=302"
                                                  : juce::String ("/next"));
            return redirect;
        });

        struct Case
        {
            const char* what;
            const char* path;
            int method;
            bool storageReach;
            const char* callback;
            const char* nextMethod; // what reached "/next" on the request's host; "" for nothing
            bool bodyAtNext;
            bool secondReached;
        };
        const Case cases[] = {
            { "302 on the same host", "/home?status=302", Request::get, false, "onSuccess", "GET", false, false },
            { "307 keeps the method and body", "/home?status=307", Request::post, false, "onSuccess", "POST", true, false },
            { "303 becomes a bodiless GET", "/home?status=303", Request::post, false, "onSuccess", "GET", false, false },
            { "302 after a POST becomes a GET", "/home?status=302", Request::post, false, "onSuccess", "GET", false, false },
            { "a read answered 307 to another host", "/away?status=307", Request::get, false, "onError", "", false, false },
            { "a keyed POST answered 302 to another host", "/away?status=302", Request::post, false, "onError", "", false, false },
            { "a keyed POST answered 303 to another host", "/away?status=303", Request::post, false, "onError", "", false, false },
            { "an upload address may move to a cloud host", "/away?status=307", Request::put, true, "onUnauthorized", "", false, true },
            { "more than five hops", "/chain/hop0?status=302", Request::get, false, "onError", "", false, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            LogCapture log;
            const auto firstBefore = server.requests().size();
            const auto secondBefore = second.requests().size();
            RequestOptions options;
            options.callbackMode = 2;
            options.expectsJson = true;
            Request request (at (c.path), c.method, options);
            request.headers.set (velmo::malvor::cloud::protocol::authorizationHeader, "Bearer token-secret-1");
            request.headers.set (velmo::malvor::cloud::protocol::apiKeyHeader, "key-secret-2");
            request.redirectsToStorage = c.storageReach;
            if (c.method != Request::get)
                request.setBody (juce::String (R"({"up":1})"));
            CallbackRecorder recorder;
            recorder.attach (request);
            run (request);

            ASSERT_EQ (recorder.calls, juce::StringArray (c.callback));
            const auto seen = server.requests();
            const auto next = std::find_if (seen.begin() + static_cast<long> (firstBefore), seen.end(), [] (const auto& r) { return r.path() == "/next"; });
            if (juce::String (c.nextMethod).isEmpty())
            {
                EXPECT_EQ (next, seen.end());
            }
            else
            {
                ASSERT_NE (next, seen.end());
                EXPECT_EQ (next->method, c.nextMethod);
                EXPECT_EQ (next->bodyText(), c.bodyAtNext ? juce::String (R"({"up":1})") : juce::String());
                EXPECT_EQ (next->headers["authorization"], "Bearer token-secret-1") << "the same host keeps the token";
                EXPECT_EQ (recorder.last.json["where"], juce::var ("first"));
            }
            const auto reachedSecond = second.requests().size() > secondBefore;
            EXPECT_EQ (reachedSecond, c.secondReached);
            if (reachedSecond)
            {
                const auto there = second.requests().back();
                EXPECT_EQ (there.method, "PUT");
                EXPECT_FALSE (there.hasHeader ("authorization"));
                EXPECT_FALSE (there.hasHeader ("x-api-key"));
            }
            if (juce::String (c.callback) == "onError")
            {
                EXPECT_EQ (recorder.last.statusCode, 0);
                EXPECT_EQ (recorder.last.message, "Server http connection error [0/3501]");
            }
            for (const auto& line : log.lines())
                EXPECT_FALSE (line.contains ("secret")) << line;
        }
    }

    TEST_F (RequestRunnerTest, AReplyNestedTooDeeplyIsAMalformedReplyNotACrashOnThePoolThread)
    {
        // 100,000 nested arrays in 200 KB, answered as a success and as a failure.
        const auto nested = std::string (100000, '[') + std::string (100000, ']');
        for (const int status : { 200, 500 })
        {
            SCOPED_TRACE (status);
            LogCapture log;
            server.answerAll (LocalHttpServer::Answer::of (status, nested));
            auto request = requestIn (1, at ("/deep"), true);
            CallbackRecorder recorder;
            recorder.attach (request);
            AsyncRequestJob::start (environment->getManager(), request);
            ASSERT_TRUE (runMessageLoopUntil ([&] { return recorder.calls.size() == 1; }, 20000));
            EXPECT_EQ (recorder.calls[0], status == 200 ? "onSuccess" : "onFailure");
            EXPECT_TRUE (recorder.last.json.isVoid());
            EXPECT_TRUE (recorder.last.errors.empty());
            EXPECT_EQ (recorder.last.message, status == 200 ? juce::String() : juce::String ("Error 500"));
            EXPECT_EQ (recorder.last.body.length(), 200000);
            EXPECT_EQ (log.linesWith ("nested deeper than 64 levels").size(), 1) << log.lines().joinIntoString ("\n");
        }
    }

    TEST_F (RequestRunnerTest, TheDeploymentsTimeOutsEndARequestThatTheServerStopsAnswering)
    {
        auto values = deploymentAt (server.baseUrl());
        values.connectTimeoutMs = 300;
        values.readTimeoutMs = 300;
        ScopedDeployment quick (values);
        struct Case
        {
            const char* what;
            LocalHttpServer::Answer answer;
            int method;
            const char* callback;
        };
        const Case cases[] = {
            { "nothing comes back", LocalHttpServer::Answer::silence(), Request::get, "onError" },
            { "the body went out, nothing comes back", LocalHttpServer::Answer::silence(), Request::post, "onError" },
            { "a slow answer within the limits", LocalHttpServer::Answer::after (50), Request::get, "onSuccess" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            LogCapture log;
            server.answerAll (c.answer);
            auto request = Request (at ("/slow"), c.method, RequestOptions { false, false, false, 2 });
            if (c.method == Request::post)
                request.setBody (juce::String (std::string (70000, 'x')));
            CallbackRecorder recorder;
            recorder.attach (request);
            run (request);
            ASSERT_EQ (recorder.calls, juce::StringArray (c.callback));
            if (juce::String (c.callback) == "onError")
            {
                EXPECT_EQ (recorder.last.message, "Server http connection error [0/3501]");
                EXPECT_EQ (log.linesWith ("timed out (connect 300 ms, read 300 ms)").size(), 1) << log.lines().joinIntoString ("\n");
                EXPECT_TRUE (server.waitForAbandoned (1)) << "the connection was closed";
            }
            server.answerAll (LocalHttpServer::Answer());
        }
    }

    TEST_F (RequestRunnerTest, AnEnvironmentEndedWhileARequestHangsCancelsItAndItAnswersNothing)
    {
        server.answerAll (LocalHttpServer::Answer::silence());
        int answers = 0;
        for (int i = 0; i < 4; ++i) // three run, one waits in the queue
        {
            auto request = requestIn (0, at ("/hang" + juce::String (i)));
            request.onComplete = [&answers] (const Response&) { ++answers; };
            AsyncRequestJob::start (environment->getManager(), request);
        }
        ASSERT_TRUE (server.waitForRequests (3));

        const auto started = juce::Time::getMillisecondCounterHiRes();
        environment.reset();
        RecordProperty ("environmentEndMs", juce::String (juce::Time::getMillisecondCounterHiRes() - started, 0).toStdString());

        ASSERT_TRUE (server.waitForAbandoned (3)) << "the running requests' streams are closed";
        auto& watchdog = velmo::malvor::cloud::rest::details::RequestWatchdog::instance();
        ASSERT_TRUE (runMessageLoopUntil ([&] { return watchdog.getNumEndingPools() == 0; }, 10000)) << "the pool ends without a killed thread";
        ASSERT_TRUE (drainMessageQueue (1, 5000));
        EXPECT_EQ (answers, 0);
        EXPECT_EQ (server.requests().size(), 3u) << "the queued request never went out";
    }
} // namespace
} // namespace malvor::test
