/*
 * Follows cloud requests of a simulated unit through the program and back: a frame is sent, the
 * program checks it and turns it into an HTTP request, the transport answers, and the answer
 * returns to the unit under the request's id. The fake transport keeps what it was given and is
 * not emptied between the cases of a loop, so a test reads its last entry or relies on the whole
 * list. Product, backup and log requests differ in how the method is chosen, how bodies are joined
 * and split, and what else an answer sets off in the model or by notification.
 */
#include "app/cloud_traffic/CloudTrafficFixture.h"

#include "app/cloud/ProductForward.h"
#include "app/core/NotificationService.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::ProductForward;

    struct CloudForward : CloudTrafficFixture
    {
    };

    TEST_F (CloudForward, ProductRequestsGoOutWithTheMethodTableTheStandardHeadersAndTheUnits)
    {
        struct Case
        {
            pb::HTTPOperation::Enum operation;
            const char* method;
        };
        const Case cases[] = { { pb::HTTPOperation::GET, "GET" }, { pb::HTTPOperation::PUT, "PUT" }, { pb::HTTPOperation::POST, "POST" }, { pb::HTTPOperation::DELETE, "DELETE" } };
        transport->answerWith ([] (const auto&) { return respond (201, std::string ("ok\0yes", 6)); });

        std::uint64_t id = 100;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.method);
            ++id;
            const auto payload = std::string ("a\0b", 3);
            // Host is a header the program does not take from the unit. x-Key and X-KEY are one
            // name to a lookup that ignores case, so the later value, two, is what goes out.
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (id, c.operation, url ("/products/k1?token=secret"), payload,
                                                                             { { "Host", "evil.example" }, { "x-Key", "one" }, { "X-KEY", "two" } }),
                                      [&] { return answered (Type::ProductForward, id); }));
            const auto sent = transport->requests().back();
            EXPECT_EQ (sent.method, c.method);
            // toString (true) includes the query, so this checks that the parameters go out
            // unchanged although the log leaves them out.
            EXPECT_EQ (sent.url.toString (true), juce::String (url ("/products/k1?token=secret")));
            // The JSON content type and the client headers, then the unit's (the last of a name wins).
            EXPECT_EQ (sent.headers.size(), 4) << sent.headers.getDescription();
            EXPECT_EQ (sent.headers["Content-Type"], "application/json");
            EXPECT_EQ (sent.headers["X-Client-Name"], "PentarMalvorControl");
            EXPECT_TRUE (sent.headers.containsKey ("X-Client-Version"));
            EXPECT_EQ (sent.headers["x-key"], "two");
            EXPECT_FALSE (sent.headers.containsKey ("Host"));
            EXPECT_FALSE (sent.headers.containsKey ("Authorization"));
            // GET and DELETE go out with an empty body even though the unit sent three bytes with
            // them.
            const bool withBody = c.operation == pb::HTTPOperation::PUT || c.operation == pb::HTTPOperation::POST;
            EXPECT_EQ (asString (sent.body), withBody ? payload : std::string());
            EXPECT_FALSE (sent.multipartBody);

            const auto answer = *answerOf (Type::ProductForward, id);
            EXPECT_EQ (answer.payload, std::string ("ok\0yes", 6));
            EXPECT_EQ (answer.errorCodes, (std::vector<std::optional<int>> { 201 }));
            EXPECT_TRUE (answer.messageIds[0].has_value());
        }
        // The log names host and path, never the query or the body.
        EXPECT_GT (log.linesWith ("api.cloud.test/products/k1").size(), 0);
        EXPECT_EQ (log.linesWith ("secret").size(), 0);
    }

    TEST_F (CloudForward, BodiesByMethodMultipartPartsAndOneCompletionPerId)
    {
        // Echoes the method, which later tells the answer to one request from the answer to
        // another with the same id.
        transport->answerWith ([] (const auto& request) { return respond (200, request.method.toStdString()); });
        struct Case
        {
            pb::HTTPOperation::Enum operation;
            std::string payload;
            bool multipart;
            std::string body;
        };
        // Multipart needs both the flag and a body that is really sent: the empty PUT and the
        // DELETE with data set the flag and still go out plain, while the POST with zip is marked.
        const Case cases[] = { { pb::HTTPOperation::POST, "", false, "" },     { pb::HTTPOperation::PUT, "", true, "" },
                               { pb::HTTPOperation::GET, "data", false, "" },  { pb::HTTPOperation::DELETE, "data", true, "" },
                               { pb::HTTPOperation::POST, "zip", true, "zip" } };
        std::uint64_t id = 600;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (id);
            ++id;
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (id, c.operation, url ("/products"), c.payload,
                                                                             { { "content-TYPE", "text/plain" } }, c.multipart),
                                      [&] { return answered (Type::ProductForward, id); }));
            const auto sent = transport->requests().back();
            EXPECT_EQ (asString (sent.body), c.body);
            EXPECT_EQ (sent.multipartBody, ! c.body.empty() && c.multipart);
            // A multipart request declares no JSON content; the unit's own type replaces ours.
            EXPECT_EQ (sent.headers["Content-Type"], "text/plain");
        }

        // Without a type of the unit's, a multipart upload declares none of ours (the form sets its own).
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (700, pb::HTTPOperation::POST, url ("/products"), "zip", {}, true),
                                  [&] { return answered (Type::ProductForward, 700); }));
        EXPECT_FALSE (transport->requests().back().headers.containsKey ("Content-Type"));
        EXPECT_TRUE (transport->requests().back().multipartBody);

        // Two requests of one id before either answer: the first answer reaches the first
        // completion, the second finds none.
        auto service = main->getCloudStateController()->getProductForwardService();
        ASSERT_NE (service, nullptr);
        juce::StringArray completions;
        velmo::malvor::cloud::ForwardRequest first, second;
        first.withCloudRequestId (77).withUrl (url ("/products/a")).asGet();
        second.withCloudRequestId (77).withUrl (url ("/products/b")).asDelete();
        service->forwardRequest (first, [&] (std::uint64_t got, const auto& response) { completions.add ("first " + juce::String (got) + " " + response.data.toString()); });
        service->forwardRequest (second, [&] (std::uint64_t, const auto&) { completions.add ("second"); });
        ASSERT_TRUE (until ([&] { return ! completions.isEmpty(); }));
        // The first completion may end the wait before the second answer is handled. A further
        // turn of the message loop lets a second completion show itself before the list is
        // compared.
        bool turned = false;
        juce::MessageManager::callAsync ([&] { turned = true; });
        ASSERT_TRUE (until ([&] { return turned; }));
        EXPECT_EQ (completions, juce::StringArray ("first 77 GET"));
        // A leftover entry would keep its callback, and whatever that captured, after both answers
        // were handled.
        EXPECT_TRUE (service->pendingCompletions.empty());

        // An empty var and an object of another type both give null; a var that holds a request
        // gives back one with the same url.
        EXPECT_EQ (velmo::malvor::cloud::ForwardRequest::fromVar ({}), nullptr);
        EXPECT_EQ (velmo::malvor::cloud::ForwardRequest::fromVar (juce::var (new juce::DynamicObject())), nullptr);
        const juce::var held (new velmo::malvor::cloud::ForwardRequest (first));
        ASSERT_NE (velmo::malvor::cloud::ForwardRequest::fromVar (held), nullptr);
        EXPECT_EQ (velmo::malvor::cloud::ForwardRequest::fromVar (held)->url, first.url);
    }

    TEST_F (CloudForward, RequestsToOtherHostsOrSchemesAreRefusedWithAnErrorAnswer)
    {
        struct Case
        {
            const char* url;
            const char* host;
        };
        // The first case has the right host but not https, the second has no host, and the fifth
        // carries user details. The others show that the host is compared by whole labels:
        // starting with the environment's host, or ending with it without a dot before it, does
        // not match.
        const Case cases[] = {
            { "http://api.cloud.test/products", "api.cloud.test" },
            { "file:///etc/passwd", "" },
            { "https://evil.example/products", "evil.example" },
            { "https://api.cloud.test.evil.example/x", "api.cloud.test.evil.example" },
            { "https://user:pw@api.cloud.test/x", "api.cloud.test" },
            { "https://evilapi.cloud.test/x", "evilapi.cloud.test" },
        };
        std::uint64_t id = 200;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.url);
            ++id;
            // Cleared per case, so that the single warning expected below belongs to this request.
            log.clear();
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (id, pb::HTTPOperation::GET, c.url), [&] { return answered (Type::ProductForward, id); }));
            EXPECT_TRUE (transport->requests().empty());
            EXPECT_EQ (answerOf (Type::ProductForward, id)->errorCodes, (std::vector<std::optional<int>> { ProductForward::refusedStatus }));
            const auto warnings = log.linesWith ("cloud forward refused");
            ASSERT_EQ (warnings.size(), 1);
            EXPECT_TRUE (warnings[0].contains (juce::String ("host \"") + c.host + "\"")) << warnings[0];
        }

        // A subdomain of the environment's host is one of its hosts.
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (300, pb::HTTPOperation::GET, "https://files.api.cloud.test/f"),
                                  [&] { return answered (Type::ProductForward, 300); }));
        // One request in total, the subdomain's: the six refused ones never got as far as the
        // transport.
        EXPECT_EQ (transport->requests().size(), 1u);
    }

    TEST_F (CloudForward, ARedirectMayOnlyLeadWhereTheFirstAddressCouldGo)
    {
        transport->answerWith ([] (const auto&) { return respond (200, "ok"); });
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (450, pb::HTTPOperation::GET, url ("/products")),
                                  [&] { return answered (Type::ProductForward, 450); }));
        const auto sent = transport->requests().back();
        ASSERT_NE (sent.mayRedirectTo, nullptr) << "the transport asks before it follows a redirect";
        log.clear();
        // The fake transport follows no redirects, so the check that the request carries is called
        // directly. The same host on another path and a subdomain pass.
        EXPECT_TRUE (sent.mayRedirectTo (juce::URL (url ("/elsewhere"))));
        EXPECT_TRUE (sent.mayRedirectTo (juce::URL ("https://files.api.cloud.test/f")));
        // Another host, plain http and an address with a user are refused, just as for a first
        // address; each adds one line to the log, which makes the three counted below.
        for (const auto* target : { "https://evil.example/x", "http://api.cloud.test/x", "https://user@api.cloud.test/x" })
            EXPECT_FALSE (sent.mayRedirectTo (juce::URL (target))) << target;
        EXPECT_EQ (log.linesWith ("redirected to host").size(), 3);
    }

    TEST_F (CloudForward, AHeaderHoldingALineBreakOrZeroByteRefusesTheRequest)
    {
        // Names are checked as well as values, and a lone CR at the end is enough. The lengths 10
        // and 5 keep the zero byte and the text after it in the string.
        const std::pair<std::string, std::string> headers[] = {
            { "X-Key", "one\r\nAuthorization: Bearer stolen" },
            { "X-Key\nX-Other", "two" },
            { "X-Key", std::string ("three\0four", 10) },
            { std::string ("X\0Key", 5), "five" },
            { "X-Key", "six\r" },
        };
        std::uint64_t id = 400;
        for (const auto& header : headers)
        {
            SCOPED_TRACE (id);
            ++id;
            log.clear();
            // A valid header goes along with the bad one: the whole request is refused, not just
            // the one header taken out.
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (id, pb::HTTPOperation::GET, url ("/products"), {},
                                                                             { { "X-Fine", "yes" }, header }),
                                      [&] { return answered (Type::ProductForward, id); }));
            EXPECT_TRUE (transport->requests().empty()) << "nothing goes out";
            EXPECT_EQ (answerOf (Type::ProductForward, id)->errorCodes, (std::vector<std::optional<int>> { ProductForward::refusedStatus }));
            const auto errors = log.linesWith ("carries a header holding CR, LF or NUL");
            ASSERT_EQ (errors.size(), 1);
            EXPECT_TRUE (errors[0].contains ("[ERROR]")) << errors[0];
        }
    }

    TEST_F (CloudForward, ABackupDownloadWithZeroBytesArrivesWholeIn150000BytePieces)
    {
        // 400000 bytes are two full pieces of 150000 and one of 100000. The pattern repeats after
        // 256 bytes, so zero bytes lie inside each piece and handling it as a C string would cut
        // it short.
        const auto body = bytePattern (400000);
        transport->answerWith ([&] (const auto&) { return respond (206, body); });
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::backupsRequest (7, pb::BackupsForwardRequestType::DOWNLOAD, url ("/backups/b1")),
                                  [&] { return answered (Type::BackupsForward, 7); }));
        EXPECT_EQ (transport->requests().back().method, "GET");

        const auto answer = *answerOf (Type::BackupsForward, 7);
        EXPECT_EQ (answer.payload, body);
        EXPECT_EQ (answer.pieceSizes, (std::vector<size_t> { 150000, 150000, 100000 }));
        EXPECT_EQ (answer.lastFlags, (std::vector<std::optional<bool>> { false, false, true }));
        EXPECT_EQ (answer.errorCodes, (std::vector<std::optional<int>> { std::nullopt, std::nullopt, 206 }));
    }

    TEST_F (CloudForward, AChunkedBackupUploadIsJoinedByteForByteAndAnsweredOnce)
    {
        // Zero bytes stand at the end of the first piece, the start of the second and the end of
        // the last, the places where joining as text would lose them.
        const std::string pieces[] = { std::string ("ab\0", 3), std::string ("\0cd", 3), std::string ("e\0", 2) };
        transport->answerWith ([] (const auto&) { return respond (200, "stored"); });
        unit->send (SimulatedCloudFamily::backupsRequest (1, pb::BackupsForwardRequestType::CREATE_OR_UPDATE, url ("/backups"), pieces[0]));
        // The first piece gives no last flag and the second gives false; both leave the upload
        // open, so nothing is sent out until the third.
        unit->send (SimulatedCloudFamily::backupsRequest (2, pb::BackupsForwardRequestType::CREATE_OR_UPDATE, url ("/backups"), pieces[1], false));
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::backupsRequest (3, pb::BackupsForwardRequestType::CREATE_OR_UPDATE, url ("/backups"), pieces[2], true),
                                  [&] { return answered (Type::BackupsForward, 3); }));

        ASSERT_EQ (transport->requests().size(), 1u);
        EXPECT_EQ (transport->requests()[0].method, "PUT");
        EXPECT_EQ (asString (transport->requests()[0].body), pieces[0] + pieces[1] + pieces[2]);
        const auto answer = *answerOf (Type::BackupsForward, 3);
        EXPECT_EQ (answer.payload, "stored");
        // This answer fits one message and has no last flag, unlike the split download, where each
        // piece sets it.
        EXPECT_EQ (answer.lastFlags, (std::vector<std::optional<bool>> { std::nullopt }));
        EXPECT_EQ (answer.errorCodes, (std::vector<std::optional<int>> { 200 }));
        // The answer goes to the id of the last piece, 3, not to the one that opened the upload.
        EXPECT_FALSE (answerOf (Type::BackupsForward, 1).has_value());
    }

    TEST_F (CloudForward, LogRequestsMarkSendingAndCoreDumpsKeepEveryByte)
    {
        // Set to false first, so that the true read afterwards has to come from this request.
        mainModel().set ("sendingLogs", false);
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::logsRequest (5, pb::LogsForwardRequestType::FETCH_URLS, url ("/logs/urls"), "{}"),
                                  [&] { return answered (Type::LogsForward, 5); }));
        EXPECT_EQ (transport->requests().back().method, "POST");
        EXPECT_TRUE (static_cast<bool> (mainModel().get ("sendingLogs")));

        mainModel().set ("sendingLogs", false);
        const auto dump = std::string ("\x61\x62\x00\x63\x64", 5);
        // Both pieces share id 6, unlike the backup pieces above with an id each. The cut after
        // three bytes leaves the zero byte at the end of the first piece.
        unit->send (SimulatedCloudFamily::logsRequest (6, pb::LogsForwardRequestType::UPLOAD_COREDUMP, url ("/logs/dump"), dump.substr (0, 3)));
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::logsRequest (6, pb::LogsForwardRequestType::UPLOAD_COREDUMP, url ("/logs/dump"), dump.substr (3), true),
                                  [&] { return answered (Type::LogsForward, 6); }));
        EXPECT_EQ (transport->requests().back().method, "PUT");
        EXPECT_EQ (asString (transport->requests().back().body), dump);
        EXPECT_FALSE (static_cast<bool> (mainModel().get ("sendingLogs")));
    }

    TEST_F (CloudForward, AReportUploadsAnswerEndsTheSendingAndKeepsItsStatus)
    {
        // A refused upload ends the report with its status; the main view reports only 2xx.
        struct Case
        {
            pb::LogsForwardRequestType::Enum type;
            int status;
            int kept;
            bool stillSending;
        };
        std::uint64_t id = 20;
        // -1 is the value set before each case, so it means that no status was stored. A
        // successful address fetch is just a step of the report: sending goes on. A failed one
        // ends it and stores 0, not its 500, while an upload stores its own status.
        for (const auto& c : { Case { pb::LogsForwardRequestType::UPLOAD_LOGS, 503, 503, false },
                               Case { pb::LogsForwardRequestType::UPLOAD_LOGS, 201, 201, false },
                               Case { pb::LogsForwardRequestType::FETCH_URLS, 200, -1, true },
                               Case { pb::LogsForwardRequestType::FETCH_URLS, 500, 0, false },
                               Case { pb::LogsForwardRequestType::UPLOAD_COREDUMP, 204, 204, false } })
        {
            SCOPED_TRACE (c.status);
            mainModel().set ("reportUploadStatus", -1);
            transport->answerWith ([&] (const auto&) { return respond (c.status); });
            ++id;
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::logsRequest (id, c.type, url ("/logs/x"), "{}", true),
                                      [&] { return answered (Type::LogsForward, id); }));
            EXPECT_EQ ((int) mainModel().get ("reportUploadStatus"), c.kept);
            // Either flag counts as sending. They are not reset between cases: the fetch answered
            // with 500 has to clear what the successful fetch before it left set.
            EXPECT_EQ ((bool) mainModel().get ("sendingLogs") || (bool) mainModel().get ("sendingCoredump"), c.stillSending);
        }
    }

    TEST_F (CloudForward, SuccessfulProductDeletesAndQueueReadsAreAnnounced)
    {
        struct Case
        {
            pb::HTTPOperation::Enum operation;
            const char* path;
            int status;
            int deletes, queues;
        };
        // A delete is announced for 204 and not for 404, a queue read for 200 and not for 500. The
        // parameter needs that exact name and the value true: when it is false, the same text
        // inside another parameter's value does not count.
        const Case cases[] = {
            { pb::HTTPOperation::DELETE, "/products/p42", 204, 1, 0 },
            { pb::HTTPOperation::DELETE, "/products/p42", 404, 0, 0 },
            { pb::HTTPOperation::GET, "/products?inDownloadedQueue=true", 200, 0, 1 },
            { pb::HTTPOperation::GET, "/products?inDownloadedQueue=true", 500, 0, 0 },
            // Only the parameter counts, not the text anywhere in the address.
            { pb::HTTPOperation::GET, "/products?page=2&inDownloadedQueue=true", 200, 0, 1 },
            { pb::HTTPOperation::GET, "/products?inDownloadedQueue=false&note=inDownloadedQueue=true", 200, 0, 0 },
            { pb::HTTPOperation::GET, "/products?xinDownloadedQueue=true", 200, 0, 0 },
            { pb::HTTPOperation::GET, "/products/inDownloadedQueue=true", 200, 0, 0 },
        };
        std::uint64_t id = 400;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.path + std::string (" ") + std::to_string (c.status));
            ++id;
            // The observer's callback writes here by reference, so the observer is removed within
            // the same turn of the loop, before the list is destroyed.
            juce::StringArray payloads;
            velmo::mvc::NotificationObserver observer;
            observer.ownerIdentifier = "FollowUps";
            observer.notificationNames = { "cloudProductForwardDeleteCompletedNotification", "cloudDownloadsQueueReceivedNotification" };
            observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var& payload) { payloads.add (payload.toString()); };
            manager.getNotificationManager()->addObserver (observer);
            NotificationCounter posted (manager, { "cloudProductForwardDeleteCompletedNotification", "cloudDownloadsQueueReceivedNotification" });
            transport->answerWith ([&] (const auto&) { return respond (c.status, "[queue]"); });
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::productRequest (id, c.operation, url (c.path)), [&] { return answered (Type::ProductForward, id); }));
            manager.getNotificationManager()->removeObserver (observer);
            EXPECT_EQ (posted.count ("cloudProductForwardDeleteCompletedNotification"), c.deletes);
            EXPECT_EQ (posted.count ("cloudDownloadsQueueReceivedNotification"), c.queues);
            if (c.deletes == 1)
            {
                // The last part of the path, p42, is the payload of a delete; a queue read passes
                // on the response body as it came.
                EXPECT_EQ (payloads, juce::StringArray ("p42"));
            }
            if (c.queues == 1)
            {
                EXPECT_EQ (payloads, juce::StringArray ("[queue]"));
            }
            // An announcement does not take the place of the answer: the unit still gets the
            // status in each case.
            EXPECT_EQ (answerOf (Type::ProductForward, id)->errorCodes, (std::vector<std::optional<int>> { c.status }));
        }
    }

    TEST_F (CloudForward, TheCaptureDialogAndWizardNotificationsReachTheUnitAndTheModel)
    {
        // Taken before the notification, so that the wait below counts a new frame and not one
        // received earlier.
        const auto since = mark (Type::VelmoCapture);
        auto* notifications = velmo::malvor::NotificationService::getInstance();
        notifications->sendNotification (velmo::mvc::Notification().setName ("sendShowCaptureDialogMessageNotification"));
        ASSERT_TRUE (unitReceived (Type::VelmoCapture, since + 1));

        // The flag is read straight after the call with no wait, so this notification has to be
        // handled synchronously.
        notifications->sendNotification (velmo::mvc::Notification().setName ("setVelmoCaptureWizardSelectedNotification").setData (true));
        EXPECT_TRUE (main->isVelmoCaptureSelected());
    }

    TEST_F (CloudForward, AnAnswerAfterTheUnitWentIsDropped)
    {
        // Keeps each completion instead of calling it, so that the test decides when the answer
        // comes. The lock is there because perform may run on a thread other than the one that
        // polls pending.
        struct Holding final : velmo::malvor::cloud::IHttpTransport
        {
            std::vector<Done> pending;
            std::mutex mutex;
            void perform (const velmo::malvor::cloud::HttpRequest&, Done done) override
            {
                const std::lock_guard lock (mutex);
                pending.push_back (std::move (done));
            }
        };
        // Nothing was forwarded yet, so the forwarding service is made with this transport.
        auto holding = std::make_shared<Holding>();
        velmo::malvor::common::CloudStateController::setHttpTransport (holding);
        unit->send (SimulatedCloudFamily::productRequest (9, pb::HTTPOperation::DELETE, url ("/products/p9")));
        ASSERT_TRUE (until ([&] { const std::lock_guard lock (holding->mutex); return ! holding->pending.empty(); }));

        const auto framesBefore = unit->frames().size();
        backend.unplug (pathA);
        // Waits until the unit's controllers are gone; before that the answer could still be
        // delivered and the test would not cover the late case.
        ASSERT_TRUE (until ([&] { return device() == nullptr || device()->getMainStateController() == nullptr; }));
        {
            // The completion runs under the lock, so it must not lead back into perform, which
            // locks the same non-recursive mutex.
            const std::lock_guard lock (holding->mutex);
            holding->pending[0] (respond (204));
        }
        // One more turn of the message loop: a reply would be posted there.
        bool turned = false;
        juce::MessageManager::callAsync ([&] { turned = true; });
        ASSERT_TRUE (until ([&] { return turned; }));
        EXPECT_FALSE (cloud.answer (Type::ProductForward, 9).has_value());
        EXPECT_EQ (unit->frames().size(), framesBefore);
    }
} // namespace
} // namespace malvor::test
