// The account services against the local server: what each operation sends, and which
// member each answer reaches.

#include "app/cloud/ApiFactory.h"
#include "app/cloud/Authentication.h"
#include "app/cloud/CloudEndpoints.h"
#include "app/cloud/CloudProtocol.h"
#include "app/cloud/DownloadedProducts.h"
#include "app/cloud/FeatureFlags.h"
#include "app/cloud/Logs.h"
#include "app/cloud/Profile.h"
#include "app/cloud/rest/details/AsyncRequestJob.h"
#include "app/cloud_rest/CloudRestFixture.h"
#include "support/ClosedLocalPort.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::Api;
    using velmo::malvor::cloud::Authentication;
    using velmo::malvor::cloud::DownloadedProducts;
    using velmo::malvor::cloud::FeatureFlags;
    using velmo::malvor::cloud::Logs;
    using velmo::malvor::cloud::Profile;
    using velmo::malvor::cloud::RequestOptions;
    using velmo::malvor::cloud::rest::Response;
    using Answer = LocalHttpServer::Answer;

    // Fixture of the tests below. They use the base's local server, its environment, and the lists
    // calls and responses, which record() and recordPlain() fill through the service members.
    // Expectations compare calls joined with commas, so both a missing outcome and an extra one
    // make a test fail.
    struct CloudServices : CloudServiceFixture
    {
        /** Nothing answers here for the test\'s whole run. */
        ClosedLocalPort closedPort;
        // Base address for a deployment whose requests must fail to connect, which is how the
        // sign-in case with status 0 is produced.
        juce::String closedBase() const { return closedPort.baseUrl(); }
    };

    // Runs a table of operation and status pairs through one service object and compares the
    // member that fired. The requests collected on the way are then checked together for address,
    // body, headers and log output.
    TEST_F (CloudServices, SignUpSignInAndResetSendTheirFieldsAndReachTheirMembers)
    {
        // A token is set although these operations must not send it, so the later check for a
        // missing authorization header has something to catch. Both tokens and the password
        // contain the word "secret", which the log check at the end searches for.
        environment->getCredentials().setTokenData ("token-secret-1", "refresh-secret-2", 60);
        LogCapture log;
        auto auth = make<Authentication>();
        auth->onSignupSuccess = recordPlain ("signupSuccess");
        auth->onSignupConflict = record ("signupConflict");
        auth->onSignupUnauthorized = record ("signupUnauthorized");
        auth->onSignupError = record ("signupError");
        // Records the token out of the parsed answer, so the expected text
        // "signinSuccess:answer-token" also shows that the JSON reached the member.
        auth->onSigninSuccess = [this] (const juce::var& json) { calls.add ("signinSuccess:" + json.getProperty ("access_token", {}).toString()); };
        auth->onSigninUnauthorized = record ("signinUnauthorized");
        auth->onSigninError = record ("signinError");
        auth->onResetPasswordSuccess = recordPlain ("resetSuccess");
        auth->onResetPasswordNotFound = record ("resetNotFound");
        auth->onResetPasswordError = record ("resetError");

        // One row of the table: what to call, what the server answers and the text calls must hold
        // afterwards. An empty expected text means that none of the recorded members may fire, not
        // even the error one.
        struct Case
        {
            const char* name;
            int status; // 0: no answer
            std::function<void (Authentication&)> call;
            const char* expected; // empty: no member
        };
        const auto signup = [] (Authentication& a) { a.signup ("ana", "ana@example.test", "pass-secret-3", false, true, true); };
        const auto signin = [] (Authentication& a) { a.signin ("ana@example.test", "pass-secret-3"); };
        const auto reset = [] (Authentication& a) { a.resetPassword ("ana@example.test"); };
        // The order of the rows matters to the checks after the loop, which pick requests by
        // position: the four sign-ups come first, so the first sign-in is request 4, and a reset
        // has to stay last. Sign-up 400, sign-in 409 and reset 401 are the rows that reach no
        // member.
        for (const auto& c : { Case { "sign-up", 200, signup, "signupSuccess" }, Case { "sign-up", 409, signup, "signupConflict" },
                               Case { "sign-up", 400, signup, "" }, Case { "sign-up", 401, signup, "signupUnauthorized" },
                               Case { "sign-in", 200, signin, "signinSuccess:answer-token" }, Case { "sign-in", 401, signin, "signinUnauthorized" },
                               Case { "sign-in", 500, signin, "signinError" }, Case { "sign-in", 0, signin, "signinError" },
                               Case { "sign-in", 409, signin, "" }, Case { "reset", 404, reset, "resetNotFound" },
                               Case { "reset", 401, reset, "" }, Case { "reset", 200, reset, "resetSuccess" } })
        {
            SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.status));
            calls.clear();
            server.answerAll (Answer::of (c.status, c.status == 200 ? R"({"access_token":"answer-token"})" : "{}"));
            // No answer: a deployment where nothing listens.
            std::unique_ptr<ScopedDeployment> closed;
            // Declared after the deployment and before the service pointer. Locals are destroyed
            // in reverse order, so the service pointer goes first, then this environment, and the
            // deployment is undone last.
            std::unique_ptr<velmo::malvor::cloud::Environment> elsewhere;
            auto service = auth;
            if (c.status == 0)
            {
                // The deployment is put in place before the environment is constructed, and the
                // service is then created from that environment's own factory, so the request goes
                // to the closed port while the shared server sees nothing of this row.
                closed = std::make_unique<ScopedDeployment> (deploymentAt (closedBase()));
                elsewhere = std::make_unique<velmo::malvor::cloud::Environment> (velmo::malvor::cloud::Endpoint (2));
                service = elsewhere->getApiFactory().create<Authentication>();
                // Just the error member is carried over, as it is the one outcome this row
                // expects. If the failure ended in a different member, nothing would be recorded
                // and the wait below would fail.
                service->onSigninError = auth->onSigninError;
            }
            c.call (*service);
            if (elsewhere != nullptr)
            {
                // The failure comes from a connection attempt and not from the local server, so
                // the row waits for its record explicitly. ASSERT_TRUE leaves the test if none
                // arrives within the limit.
                ASSERT_TRUE (runMessageLoopUntil ([&] { return ! calls.isEmpty(); }, 15000));
            }
            settle();
            EXPECT_EQ (calls.joinIntoString (","), c.expected);
        }

        // Holds the requests of the rows with a real status. The row with status 0 never got here,
        // but it comes after the first sign-in, so positions 0 and 4 are not shifted by it.
        const auto sent = server.requests();
        const auto& signupRequest = sent.at (0);
        EXPECT_EQ (signupRequest.method, "POST");
        EXPECT_EQ (signupRequest.target, "/api/v1/user/signup");
        // Spaces and line breaks are removed before comparing, so the layout of the JSON is free
        // while the members, their order and their values are fixed.
        EXPECT_EQ (signupRequest.bodyText().removeCharacters (" \r\n"),
                   R"({"username":"ana","email":"ana@example.test","password":"pass-secret-3","newsletter_opt_in":false,"license_agreement":true,"privacy_agreement":true})");
        EXPECT_EQ (signupRequest.headers["content-type"], "application/json");
        const auto& signinRequest = sent.at (4);
        EXPECT_EQ (signinRequest.target, "/api/v1/user/signin");
        // The sign-in body carries the e-mail address under the name username.
        EXPECT_EQ (juce::JSON::parse (signinRequest.bodyText()).getProperty ("username", {}), "ana@example.test");
        EXPECT_EQ (sent.back().target, "/api/v1/user/password/reset");
        for (const auto& request : sent)
        {
            EXPECT_FALSE (request.hasHeader ("authorization")) << request.target;
            EXPECT_EQ (request.headers["x-client-name"], velmo::malvor::cloud::protocol::clientName);
            EXPECT_EQ (request.headers["x-client-version"], "4.2.0");
            EXPECT_FALSE (request.target.contains ("refresh_token")) << "tokens are renewed through the unit";
        }
        // The capture was started before the first call, so these lines cover the whole table, the
        // failed connection included.
        for (const auto& line : log.lines())
            EXPECT_FALSE (line.contains ("secret")) << line;
    }

    // Covers the three profile operations in turn: the update with its optional members, the
    // picture upload and the read. calls is cleared between the parts so that each comparison sees
    // its own outcomes.
    TEST_F (CloudServices, ProfileUpdatesSendOnlyTheirTextsAndThePictureAsAJpegPart)
    {
        auto profile = make<Profile>();
        profile->onUpdateUserProfileSuccess = recordPlain ("updated");
        profile->onUpdateUserProfileBadRequest = record ("updateBadRequest");
        profile->onUpdateUserProfileError = record ("updateError");
        profile->onUpsertUserProfileImageSuccess = recordPlain ("imageStored");
        profile->onUpsertUserProfileImageError = record ("imageError");
        profile->onUpsertUserProfileImageBadRequest = record ("imageBadRequest");
        profile->onGetUserProfileSuccess = [this] (const juce::var& json) { calls.add ("profile:" + json.getProperty ("username", {}).toString()); };
        environment->getCredentials().setTokenData ("token-1", "r", 60);

        // The two optional texts that vary and the body they must lead to. An empty phone or
        // newsletter text leaves its member out, whereas username and description are sent even
        // when empty.
        struct Body
        {
            juce::StringArray texts; // phone, newsletter
            juce::String expected;
        };
        server.answerAll (Answer());
        // The newsletter text becomes a boolean: "1" gives true, and "0" and "yes" both give
        // false, so any new caller has to pass exactly "1" to opt in. An empty text is different
        // from "0": the first sends no member, the second sends false.
        for (const auto& b : { Body { { "", "" }, R"({"username":"ana","description":""})" },
                               Body { { "123", "1" }, R"({"username":"ana","description":"","phone":"123","newsletter_opt_in":true})" },
                               Body { { "", "0" }, R"({"username":"ana","description":"","newsletter_opt_in":false})" },
                               Body { { "", "yes" }, R"({"username":"ana","description":"","newsletter_opt_in":false})" } })
        {
            SCOPED_TRACE (b.expected);
            profile->updateUserProfile ("ana", "", "", "", b.texts[0], "", b.texts[1]);
            settle();
            const auto sent = server.requests().back();
            EXPECT_EQ (sent.method, "PUT");
            EXPECT_EQ (sent.target, "/api/v1/user/profile");
            EXPECT_EQ (sent.headers["authorization"], "Bearer token-1");
            EXPECT_EQ (sent.bodyText().removeCharacters (" \r\n"), b.expected);
        }

        // Drops the "updated" records left by the four successful updates above.
        calls.clear();
        // 400 has its own member. 404 reaches neither that one nor updateError, so two calls leave
        // a single record.
        for (int status : { 400, 404 })
        {
            server.answerAll (Answer::of (status));
            profile->updateUserProfile ("ana", "bio", "", "", "", "", "");
            settle();
        }
        EXPECT_EQ (calls.joinIntoString (","), "updateBadRequest");

        TemporaryFolder folder;
        const auto picture = folder.getChildFile ("avatar.png");
        // The content is not a real picture and the name ends in .png, yet the upload below is
        // expected as image/jpeg: the part's type follows neither the bytes nor the extension.
        ASSERT_TRUE (picture.replaceWithText ("\x89PNG-not-really"));
        calls.clear();
        // Each status is settled before the next, so the records keep this order: 409 leaves none,
        // 500 gives imageError and 200 gives imageStored. The 200 comes last, and its request is
        // the one inspected below.
        for (int status : { 409, 500, 200 })
        {
            server.answerAll (Answer::of (status));
            profile->upsertUserProfileImage (picture);
            settle();
        }
        EXPECT_EQ (calls.joinIntoString (","), "imageError,imageStored");
        const auto upload = server.requests().back();
        EXPECT_EQ (upload.method, "PUT");
        EXPECT_EQ (upload.target, "/api/v1/user/profile/image");
        EXPECT_TRUE (upload.headers["content-type"].startsWith ("multipart/form-data")) << "no JSON content type for the upload";
        // Pins the form field name, the file name and the part's content type together, including
        // the line break between the two part headers.
        EXPECT_TRUE (upload.bodyText().contains ("Content-Disposition: form-data; name=\"imageFile\"; filename=\"avatar.png\"\r\nContent-Type: image/jpeg"));

        calls.clear();
        server.answerAll (Answer::of (200, R"({"username":"ana"})"));
        profile->getUserProfile();
        settle();
        EXPECT_EQ (calls.joinIntoString (","), "profile:ana");
        EXPECT_EQ (server.requests().back().method, "GET");
    }

    // Redirects the service's requests to a second local server that would record them. A followed
    // redirect would show up twice: in that server's request list, and as an outcome other than
    // status 0.
    TEST_F (CloudServices, ARedirectOffTheServiceHostTakesNeitherTheKeyNorTheTokenAndItsAnswerIsNotRead)
    {
        // A second host of the deployment (its web address), answering as a host that does
        // not know the caller.
        LocalHttpServer second ([] (const LocalHttpServer::Request&) { return Answer::of (401, R"([{"code":3202}])"); }, "127.0.0.2");
        // The second host is named in the deployment, so the test shows that even an address the
        // deployment knows is not followed. The environment is built anew after the deployment
        // changes, and both services are made after that.
        auto values = deploymentAt (server.baseUrl());
        values.webAddress = second.baseUrl() + "/library";
        ScopedDeployment withSecond (values);
        environment = std::make_unique<velmo::malvor::cloud::Environment> (velmo::malvor::cloud::Endpoint (2));
        environment->getCredentials().setTokenData ("token-secret-3", "r", 60);

        auto logs = make<Logs>();
        // The provider returns an empty file, as no upload is expected: the address request itself
        // has to fail.
        logs->logFileProvider = [] { return juce::File(); };
        logs->onSendLogsSuccess = recordPlain ("logsSent");
        logs->onSendLogsError = record ("logsError");
        auto profile = make<Profile>();
        profile->onGetUserProfileSuccess = [this] (const juce::var&) { calls.add ("profile"); };
        profile->onGetUserProfileUnauthorized = record ("profileUnauthorized");
        profile->onGetUserProfileError = record ("profileError");
        // With 307 and 308 a client that follows repeats the same method and body, while after 303
        // it continues with GET. The POST of the logs and the GET of the profile are both tried
        // with each of the statuses.
        for (const int status : { 302, 303, 307, 308 })
        {
            SCOPED_TRACE (status);
            // The status and the target address are copied into the handler, because the server
            // calls it later, when requests arrive.
            server.setScript ([status, to = second.baseUrl() + "/grab"] (const LocalHttpServer::Request&)
            {
                auto redirect = Answer::of (status, "", {});
                redirect.headers.set ("Location", to);
                return redirect;
            });
            calls.clear();
            // One request carries the logs key and the other the access token, so a single round
            // checks both kinds of credential.
            logs->getLogUrls ("ana@example.test", "corr-1", "SN-7", false);
            profile->getUserProfile();
            settle();
            // The two requests are started without waiting in between, so their answers may come
            // in either order. Sorting makes the comparison independent of it.
            calls.sort (false);
            EXPECT_EQ (calls, juce::StringArray ({ "logsError", "profileError" }));
            // The caller sees status 0, neither the redirect's own status nor the 401 of the
            // second host. That is why the error members fire and profileUnauthorized does not.
            EXPECT_EQ (responses.back().statusCode, 0);
        }
        EXPECT_TRUE (second.requests().empty()) << "neither the logs key nor the access token went to the other host";
    }

    // Success and failure both end in the one member of the hash asked for, so the caller has to
    // look at the status. The second half checks which member an answer goes to when members
    // change, or the service goes away, during a call.
    TEST_F (CloudServices, DownloadHashesGoToTheirPathsAndEveryOutcomeToTheirOwnMember)
    {
        auto downloads = make<DownloadedProducts>();
        downloads->onGetDownloadedPresetsHashResponse = record ("presets");
        downloads->onGetDownloadedCapturesHashResponse = record ("captures");

        server.answerAll (Answer::of (200, R"({"hash":"a1"})"));
        downloads->getDownloadedPresetsHash();
        settle();
        downloads->getDownloadedCapturesHash();
        settle();
        server.answerAll (Answer::of (401, R"({"message":"who"})"));
        downloads->getDownloadedPresetsHash();
        settle();

        EXPECT_EQ (calls.joinIntoString (","), "presets,captures,presets");
        EXPECT_EQ (responses[0].statusCode, 200);
        EXPECT_EQ (responses[0].body, R"({"hash":"a1"})");
        // The body is passed on as plain text and the json field stays void, although the answer
        // is valid JSON. A receiver of these members has to parse the body itself.
        EXPECT_TRUE (responses[0].json.isVoid());
        EXPECT_EQ (responses[2].statusCode, 401);
        const auto sent = server.requests();
        EXPECT_EQ (sent[0].target, "/api/v1/user/downloaded_products/hash?type=preset");
        EXPECT_EQ (sent[1].target, "/api/v1/user/downloaded_products/hash?type=velmo_capture");
        EXPECT_EQ (sent[0].method, "GET");

        // Two requesters in turn: each answer goes to the member set for its own call.
        server.answerAll (Answer::after (200));
        downloads->onGetDownloadedPresetsHashResponse = record ("first requester");
        downloads->getDownloadedPresetsHash();
        downloads->onGetDownloadedPresetsHashResponse = record ("second requester");
        downloads->getDownloadedPresetsHash();
        downloads->onGetDownloadedPresetsHashResponse = nullptr;
        settle();
        // Three records from the first half plus the two requesters. The next line tests for
        // presence and not for order, because the two requests may overlap.
        EXPECT_EQ (calls.size(), 5);
        EXPECT_TRUE (calls.contains ("first requester") && calls.contains ("second requester")) << calls.joinIntoString (",");

        downloads->getDownloadedPresetsHash();
        settle();
        EXPECT_EQ (calls.size(), 5) << "a member left empty drops the answer";

        // A service gone before its answer drops it too.
        server.answerAll (Answer::after (200));
        downloads->getDownloadedCapturesHash();
        // The seventh request: three from the first half, two from the requesters, one with the
        // empty member and this one. The empty member therefore still sends its request and drops
        // just the answer. Waiting here makes sure that the request is under way before the
        // service is released.
        ASSERT_TRUE (server.waitForRequests (7));
        // The captures member is still set, so it is the end of the service alone that keeps the
        // answer from being recorded.
        downloads.reset();
        settle();
        EXPECT_EQ (calls.size(), 5);
    }

    // Two overlapping calls must not mix up their flags. The requests go to /flags/v1 directly,
    // without the /api/v1 prefix that the other user services have.
    TEST_F (CloudServices, FeatureFlagsAskTheRootOfTheSecondaryHostAndEachCallKeepsItsFlag)
    {
        environment->getCredentials().setTokenData ("token-9", "r", 60);
        auto flags = make<FeatureFlags>();
        juce::StringArray successes;
        // Joins who the server answered with the flag handed to the member. A mix-up of the two
        // calls would read "anyone:auth" or "user:anon".
        flags->onGetFeatureFlagsSuccess = [&successes] (const juce::var& json, bool authenticated)
        { successes.add (json.getProperty ("featureFlags", {}).getProperty ("who", {}).toString() + (authenticated ? ":auth" : ":anon")); };
        flags->onGetFeatureFlagsUnauthorized = record ("unauthorized");
        flags->onGetFeatureFlagsError = record ("error");

        // The anonymous answer comes last, though asked first.
        server.setScript ([] (const LocalHttpServer::Request& request)
        {
            // The server tells the calls apart by their authorization header. The anonymous answer
            // is held back by 300 ms so that the later, signed-in call overtakes it.
            const bool signedIn = request.hasHeader ("authorization");
            auto answer = Answer::of (200, signedIn ? R"({"featureFlags":{"who":"user"}})" : R"({"featureFlags":{"who":"anyone"}})");
            answer.delayMs = signedIn ? 0 : 300;
            return answer;
        });
        flags->getFeatureFlags (false);
        // Makes sure that the anonymous request reaches the server first, which the checks on
        // sent[0] and sent[1] depend on.
        ASSERT_TRUE (server.waitForRequests (1));
        flags->getFeatureFlags (true);
        settle();
        EXPECT_EQ (successes.joinIntoString (","), "user:auth,anyone:anon");

        const auto sent = server.requests();
        for (const auto& request : sent)
        {
            EXPECT_EQ (request.method, "GET");
            EXPECT_EQ (request.target, "/flags/v1/featureFlags");
        }
        EXPECT_FALSE (sent[0].hasHeader ("authorization")) << "the anonymous call, while signed in";
        EXPECT_EQ (sent[1].headers["authorization"], "Bearer token-9");

        // 404 reaches neither of the recorded members, 401 goes to its own and 500 to the general
        // one, hence two records for three calls.
        for (int status : { 404, 401, 500 })
        {
            server.answerAll (Answer::of (status));
            flags->getFeatureFlags (true);
            settle();
        }
        EXPECT_EQ (calls.joinIntoString (","), "unauthorized,error");
    }

    // Adds a log archive, a core dump and a Logs service whose members record into calls.
    // coredumpFileProvider is left unset here, so a test that wants the core dump uploaded has to
    // set it.
    struct LogsUpload : CloudServices
    {
        // Has to stay ahead of the two files, whose initialisers use it: members are initialised
        // in the order they are declared.
        TemporaryFolder folder;
        juce::File archive = folder.getChildFile ("temp_logs.zip");
        juce::File coredump = folder.getChildFile ("core.dmp");
        // Created by a member initialiser, so it exists before SetUp() fills in its members. The
        // base fixture is fully constructed by then.
        std::shared_ptr<Logs> logs = make<Logs>();

        void SetUp() override
        {
            ASSERT_TRUE (archive.replaceWithText ("ZIPDATA"));
            ASSERT_TRUE (coredump.replaceWithText ("COREDATA"));
            // The file is looked up each time the provider is called, and the provider does not
            // check that it exists. A test may thus delete the archive and still have its path
            // handed out.
            logs->logFileProvider = [this] { return archive; };
            logs->onSendLogsSuccess = recordPlain ("logsSent");
            logs->onSendLogsUnauthorized = record ("logsUnauthorized");
            logs->onSendLogsError = record ("logsError");
            logs->onSendCoredumpSuccess = recordPlain ("coredumpSent");
            logs->onSendCoredumpError = record ("coredumpError");
        }

        /** The address request gets the reply; the uploads to the server answer with the status. */
        void script (const std::string& reply, int uploadStatus = 200)
        {
            // The method tells the two kinds of request apart: the address request is a POST and
            // the uploads are PUTs. The address request is answered with 200 whatever uploadStatus
            // says, so a failing status always concerns the upload.
            server.setScript ([reply, uploadStatus] (const LocalHttpServer::Request& request)
            { return request.method == "POST" ? Answer::of (200, reply) : Answer::of (uploadStatus); });
        }

        // Builds the reply to the address request with just the addresses asked for; with both
        // flags false it is "{}". The addresses point to the test's own server, so uploads are
        // counted among its requests. Inside this method the parameter coredump hides the file of
        // the same name.
        std::string replyWith (bool coredump, bool log) const
        {
            juce::StringArray members;
            if (coredump)
                members.add ("\"coredumpUrl\":\"" + server.baseUrl() + "/store/core?sig=s1\"");
            if (log)
                members.add ("\"logUrl\":\"" + server.baseUrl() + "/store/log?sig=s2\"");
            return ("{" + members.joinIntoString (",") + "}").toStdString();
        }
    };

    // Follows a report from the address request to both uploads, and then a second one without the
    // core dump. The order of the uploads can be checked because the pool is left with one free
    // thread.
    TEST_F (LogsUpload, TheReportIsOneLineWithTheKeyAndTheRepliedAddressesAreUploadedCoreDumpFirst)
    {
        LogCapture log;
        logs->coredumpFileProvider = [this] { return coredump; };
        // Two of the pool's three threads stay busy, so the uploads run one after the other
        // in the order they were started.
        const auto reply = replyWith (true, true);
        server.setScript ([reply] (const LocalHttpServer::Request& request)
        {
            // The busy requests are held for three seconds, long enough for the report to run
            // meanwhile. They have to be recognised before the method is looked at.
            if (request.path() == "/busy")
                return Answer::after (3000);
            return request.method == "POST" ? Answer::of (200, reply) : Answer::of (200);
        });
        for (int i = 0; i < 2; ++i)
        {
            velmo::malvor::cloud::rest::Request busy (at ("/busy"), velmo::malvor::cloud::rest::Request::get);
            // Started through the environment's own manager, so that they take threads from the
            // pool that the report uses.
            velmo::malvor::cloud::rest::details::AsyncRequestJob::start (environment->getManager(), busy);
        }
        // Both busy requests have to be at the server before the report starts; otherwise the
        // uploads could run side by side and finish in either order. It also fixes them as the
        // first two entries of the request list.
        ASSERT_TRUE (server.waitForRequests (2));
        logs->getLogUrls ("ana@example.test", "corr-1", "SN-7", true);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return calls.size() == 2; }, 15000));
        settle();
        EXPECT_EQ (calls.joinIntoString (","), "coredumpSent,logsSent");

        auto sent = server.requests();
        sent.erase (sent.begin(), sent.begin() + 2); // the busy ones
        ASSERT_EQ (sent.size(), 3u);
        EXPECT_EQ (sent[0].method, "POST");
        EXPECT_EQ (sent[0].target, "/logs/v1/generateLogUrl");
        // Compared as it is, spaces included, unlike the sign-up body: the text has to be this
        // exact single line.
        EXPECT_EQ (sent[0].bodyText(), R"({"email": "ana@example.test", "includeCoredump": true, "correlationId": "corr-1", "serialNumber": "SN-7"})");
        EXPECT_EQ (sent[0].headers["x-api-key"], "logs-key-7");
        // No token is set in this test, but a request marked as authenticated would still carry
        // the header, with "Bearer " and nothing after it. Its absence shows that the logs key is
        // the only credential sent.
        EXPECT_FALSE (sent[0].hasHeader ("authorization"));
        EXPECT_EQ (sent[1].method, "PUT");
        EXPECT_EQ (sent[1].target, "/store/core?sig=s1");
        EXPECT_EQ (sent[1].bodyText(), "COREDATA");
        EXPECT_EQ (sent[2].target, "/store/log?sig=s2");
        EXPECT_EQ (sent[2].bodyText(), "ZIPDATA");
        EXPECT_EQ (sent[2].headers["content-type"], "application/zip");
        // The key belongs to the address request. An upload goes to the replied address, which
        // carries its own signature in the query.
        EXPECT_FALSE (sent[2].hasHeader ("x-api-key"));
        for (const auto& line : log.lines())
            EXPECT_FALSE (line.contains ("logs-key-7") || line.contains ("sig=")) << line;

        // Without the flag, three members; without a core-dump provider only the log goes up.
        calls.clear();
        // The server's reply still names both addresses, so it is the missing provider that
        // prevents the core-dump upload.
        logs->coredumpFileProvider = nullptr;
        logs->getLogUrls ("ana@example.test", "corr-2", "SN-7", false);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return calls.size() == 1; }, 15000));
        settle();
        EXPECT_EQ (calls.joinIntoString (","), "logsSent");
        const auto again = server.requests();
        // Two busy requests, three of the first report and two of this one make seven; entry 5 is
        // the new address request and entry 6 its upload.
        ASSERT_EQ (again.size(), 7u);
        EXPECT_EQ (again[5].bodyText(), R"({"email": "ana@example.test", "correlationId": "corr-2", "serialNumber": "SN-7"})");
        EXPECT_EQ (again[6].target, "/store/log?sig=s2");
    }

    // Goes through the ways a log upload can fail or be refused, counting the server's requests to
    // tell whether an upload was attempted. The counts build on each other, so a step added in
    // between shifts those after it.
    TEST_F (LogsUpload, FailedRequestsRefusedAddressesAndUnreadableArchives)
    {
        // An upload refused with any of the statuses that have no member of their own, and
        // an address reply that names no log address, end as errors: the caller always hears.
        for (const int status : { 400, 404, 409, 412 })
        {
            SCOPED_TRACE (status);
            calls.clear();
            script (replyWith (false, true), status);
            logs->getLogUrls ("e", "c", "s", false);
            settle();
            EXPECT_EQ (calls.joinIntoString (","), "logsError");
        }
        // Four rounds of one address request and one refused upload each.
        ASSERT_EQ (server.requests().size(), 8u);
        calls.clear();
        script ("{}");
        logs->getLogUrls ("e", "c", "s", false);
        settle();
        EXPECT_EQ (calls.joinIntoString (","), "logsError");
        EXPECT_EQ (server.requests().size(), 9u) << "only the address request";

        // A failed address request: onSendLogsError, no upload.
        calls.clear();
        // The 500 answers any request, but just one is added to the count: the upload is not tried
        // once the address request has failed.
        server.answerAll (Answer::of (500));
        logs->getLogUrls ("e", "c", "s", false);
        settle();
        EXPECT_EQ (calls.joinIntoString (","), "logsError");
        EXPECT_EQ (server.requests().size(), 10u);

        // An archive that cannot be read is PUT without a body.
        calls.clear();
        // The archive stays deleted for the rest of the test. The missing file is not reported to
        // the caller: the upload goes out empty and ends as logsSent.
        archive.deleteFile();
        script (replyWith (false, true));
        logs->getLogUrls ("e", "c", "s", false);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return calls.size() == 1; }, 15000));
        EXPECT_EQ (calls.joinIntoString (","), "logsSent");
        EXPECT_EQ (server.requests().back().method, "PUT");
        EXPECT_TRUE (server.requests().back().body.isEmpty());

        // Addresses the cloud's reply names elsewhere are refused unsent.
        LocalHttpServer stranger;
        // Three kinds of address outside the deployment: plain http to a named host, another local
        // server, and https to a foreign host. The local one really listens, so its empty request
        // list proves that nothing was sent there.
        for (const auto& address : { juce::String ("http://uploads.example.test/log"), stranger.baseUrl() + "/log",
                                     juce::String ("https://evil.example.test/log") })
        {
            SCOPED_TRACE (address);
            calls.clear();
            responses.clear();
            LogCapture log;
            const auto before = server.requests().size();
            script (("{\"logUrl\":\"" + address + "\"}").toStdString());
            logs->getLogUrls ("e", "c", "s", false);
            ASSERT_TRUE (runMessageLoopUntil ([&] { return calls.size() == 1; }, 15000));
            EXPECT_EQ (calls.joinIntoString (","), "logsError");
            // A refusal looks like a failed connection to the caller, with status 0 and the
            // matching message. The log line checked below is what tells the two apart.
            EXPECT_EQ (responses.back().statusCode, 0);
            EXPECT_EQ (responses.back().message, "Server http connection error [0/3501]");
            EXPECT_EQ (server.requests().size(), before + 1) << "only the address request";
            EXPECT_EQ (log.linesWith ("Log upload refused unsent").size(), 1);
        }
        EXPECT_TRUE (stranger.requests().empty());

        // A storage host of the deployment may take the upload.
        auto values = deploymentAt (server.baseUrl());
        values.storageHosts.add ("uploads.example.test");
        // The service made before this change already goes by the new list, so the check consults
        // the deployment in force at the time of the call.
        ScopedDeployment withStorage (values);
        EXPECT_TRUE (logs->isUploadAllowed (juce::URL ("https://uploads.example.test/log?sig=1")));
        // A listed host covers the names below it, but https is still required. The last check
        // shows that the host has to end with the listed name, not merely begin with it.
        EXPECT_TRUE (logs->isUploadAllowed (juce::URL ("https://eu.uploads.example.test/log")));
        EXPECT_FALSE (logs->isUploadAllowed (juce::URL ("http://uploads.example.test/log")));
        EXPECT_FALSE (logs->isUploadAllowed (juce::URL ("https://uploads.example.test.evil/log")));
    }

    // Checks the building blocks directly, without sending anything: query and path escaping, the
    // headers of a built request, what the factory hands out and the switch to the alternate
    // domain.
    TEST_F (CloudServices, RequestBuildingHeadersQueriesAndTheAlternateDomain)
    {
        using velmo::malvor::cloud::RequestInfo;
        const Api::Pairs pairs { { "name", "" }, { "type", "preset" }, { "TYPE", "capture" }, { "sort_by", "x" } };
        // Names are matched against the list regardless of case, so TYPE passes for "type" and
        // keeps its own spelling and place. A repeated name is kept, and sort_by is dropped
        // because it is not listed.
        EXPECT_EQ (Api::buildQuery (pairs, { "type" }), "type=preset&TYPE=capture");
        EXPECT_EQ (Api::buildQuery ({ { "name", "a b&c" } }, { "name" }), "name=a%20b%26c");
        EXPECT_TRUE (Api::buildQuery ({}, { "type" }).isEmpty());
        // The slash inside the identifier is escaped too, so "a/b c" stays one path segment and
        // cannot change the path around it.
        EXPECT_EQ (Api::fillIdentifier ("jobs/{%s}/stop", "a/b c"), "jobs/a%2Fb%20c/stop");

        auto& manager = environment->getManager();
        // Default options give neither a content type nor credentials, but the two client headers
        // are added even for a foreign host.
        const auto bare = Api::buildRequest (manager, juce::URL ("https://storage.example.test/up"), 2, RequestOptions());
        EXPECT_FALSE (bare.headers.containsKey ("Content-Type"));
        EXPECT_FALSE (bare.headers.containsKey ("Authorization"));
        EXPECT_EQ (bare.headers["X-Client-Name"], velmo::malvor::cloud::protocol::clientName);
        EXPECT_EQ (bare.headers["X-Client-Version"], "4.2.0");

        RequestOptions signedIn;
        signedIn.authenticated = true;
        // Without a token the header is still present, with an empty value after "Bearer ". The
        // token is read when the request is built, which the next check confirms by setting one
        // afterwards.
        EXPECT_EQ (Api::buildRequest (manager, juce::URL ("https://a.test"), 0, signedIn).headers["Authorization"], "Bearer ") << "no token yet";
        environment->getCredentials().setTokenData ("later-token", "r", 60);
        EXPECT_EQ (Api::buildRequest (manager, juce::URL ("https://a.test"), 0, signedIn).headers["Authorization"], "Bearer later-token")
            << "a token set later goes with the next request";

        auto& factory = environment->getApiFactory();
        EXPECT_EQ (&factory, &environment->getApiFactory());
        EXPECT_TRUE (factory.create<Profile>()->getApiKey().isEmpty());
        EXPECT_TRUE (factory.create<FeatureFlags>()->getApiKey().isEmpty());
        EXPECT_EQ (factory.create<Logs>()->getApiKey(), "logs-key-7");
        // Both objects live until the comparison is over, so different pointers mean two separate
        // services and not memory used again.
        EXPECT_NE (factory.create<Profile>(), factory.create<Profile>()) << "the factory keeps nothing";

        // The alternate domain swaps text in the host only.
        auto values = deploymentAt ("https://api.example.test");
        // Written in a different case from the host on purpose: the search has to find
        // "example.test" all the same.
        values.alternateDomainSearch = "EXAMPLE.test";
        values.alternateDomainReplacement = "example.alt";
        ScopedDeployment alternate (values);
        velmo::malvor::cloud::Environment production { velmo::malvor::cloud::Endpoint (2) };
        // Created before the switch and used on both sides of it, which shows that the domain is
        // applied when a request is created and not when the service is.
        const auto profile = production.getApiFactory().create<Profile>();
        // The search text also stands in the path and in the query, where it has to survive. Only
        // api.example.test may turn into api.example.alt.
        const RequestInfo entry { 0, "user/example.test?x=example.test", {} };
        EXPECT_EQ (profile->createRequest (entry, {}).url.toString (true), "https://api.example.test/api/v1/user/example.test?x=example.test");
        production.enableAlternateDomain();
        EXPECT_EQ (profile->createRequest (entry, {}).url.toString (true), "https://api.example.alt/api/v1/user/example.test?x=example.test");
        // The flags service has its own base address and path prefix, so it is checked separately
        // to show that the switch covers it as well.
        const auto flags = production.getApiFactory().create<FeatureFlags>();
        EXPECT_EQ (flags->createRequest (velmo::malvor::cloud::featureFlagsEndpoints.at (0), {}).url.toString (true), "https://api.example.alt/flags/v1/featureFlags");
    }
} // namespace
} // namespace malvor::test
