// The unit's cloud account end to end: sign-in and profile, the support-report log upload
// and the cloud capture jobs, against the simulated unit and the local test server.

#include "app/cloud_account/CloudAccountFixture.h"

#include "app/cloud/Authentication.h"
#include "app/core/ApplicationEnums.h"
#include "app/core/Paths.h"
#include "app/state/ToastMessageData.h"
#include "app/usb/UsbController.h"
#include "support/simulated_unit/SimulatedCloudFamily.h"

namespace malvor::test
{
namespace
{
    namespace pb = malvor_protobuf_v2;

    // The picture is 4 by 4, cleared to transparent, with one red pixel at (1, 1). PNG keeps
    // pixels exactly, so a test can tell this avatar from the transparent one by reading that
    // single pixel back.
    std::string pngBytes()
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        image.setPixelAt (1, 1, juce::Colours::red);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        // The length is passed along because PNG data contains zero bytes; a string built from the
        // pointer alone would end at the first of them.
        return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
    }

    // The address is pasted between the quotes as it is, without JSON escaping, so it must hold no
    // quote or backslash. An empty address gives "image_uri":"", the profile of a user without a
    // picture.
    std::string profileJson (const juce::String& imageUri)
    {
        return (R"({"username":"ana","email":"ana@example.test","description":"hi","followers":3,"followings":2,"verified":true,"image_uri":")"
                + imageUri + "\"}")
            .toStdString();
    }

    // Adds nothing to the fixture but a suite name of its own; CloudLogs and CloudJobs build on
    // it.
    struct CloudAccount : CloudAccountFixture
    {
    };

    // Walks one account through its whole life in order: sign-in, the login frame to the unit,
    // profile and avatar, a forwarded request, sign-out. Each stage relies on the state the stage
    // before it left behind, so the blocks can't be reordered or run alone.
    TEST_F (CloudAccount, SignInTellsTheUnitThenTheProfileAndAvatarFollowWithoutATokenInTheLog)
    {
        const auto avatar = server.baseUrl() + "/avatar.png";
        server.setScript ([&] (const LocalHttpServer::Request& request)
        {
            // The API calls are matched by the end of their path, which leaves the prefix in front
            // of it open. The avatar is matched by its full path, since the test chose that
            // address itself.
            if (request.path().endsWith ("/user/signin"))
                return Answer::of (200, R"({"access_token":"access-secret-1","refresh_token":"refresh-secret-2","expires_in":3600})");
            if (request.path().endsWith ("/user/profile"))
                return Answer::of (200, profileJson (avatar));
            if (request.path() == "/avatar.png")
                return Answer::of (200, pngBytes(), "image/png");
            // This also answers the product request the unit forwards later on, which is where the
            // 404 expected there comes from.
            return Answer::of (404);
        });

        // As the sign-in screen does it.
        auto auth = cloud->getAuthenticationService();
        ASSERT_NE (auth, nullptr);
        EXPECT_EQ (auth, cloud->getAuthenticationService()) << "one service for every caller";
        juce::var answer;
        // The callback is in place before signin() starts the request, so the answer can't arrive
        // unheard. Until it runs, the answer stays void, and that is what the wait below looks at.
        auth->onSigninSuccess = [&] (const juce::var& json) { answer = json; };
        auth->signin ("ana@example.test", "password-secret-3");
        ASSERT_TRUE (until ([&] { return ! answer.isVoid(); }));
        // The tokens have to be stored before the login state is sent, because the frame checked
        // below is expected to carry both of them along with the email set in the model.
        cloud->setTokenData (answer);
        model ("cloud")->set ("lastLoginEmail", "ana@example.test");
        model ("cloud")->set ("loggedIn", true);
        // The count is taken before sending, so that only a frame sent from here on can satisfy
        // the wait for one more.
        const auto before = mark (Type::CloudLogin);
        ASSERT_TRUE (main->getUsbController()->sendCloudLoginState());
        ASSERT_TRUE (unitReceived (Type::CloudLogin, before + 1));
        const auto login = unit->framesOfType (Type::CloudLogin).back().frame.parsed<pb::CloudLoginMessage>();
        EXPECT_EQ (login.username(), "ana@example.test");
        EXPECT_EQ (login.token().access_token(), "access-secret-1");
        EXPECT_EQ (login.token().refresh_token(), "refresh-secret-2");
        EXPECT_EQ (cloud->getAccessToken(), "access-secret-1");

        // As the main screen does when "loggedIn" turns true.
        EXPECT_EQ (cloud->getUserEmail(), "");
        // The email is still empty at this point although "lastLoginEmail" is set: the getter
        // reports what the profile answer brought, not what was typed at sign-in.
        cloud->fetchUserProfile();
        // The notification comes after the avatar has been dealt with, not just the profile text,
        // so the image can be checked below without another wait.
        ASSERT_TRUE (until ([&] { return posted.contains ("cloudUserProfileLoadedNotification"); }));
        EXPECT_EQ (cloud->getUserEmail(), "ana@example.test");
        EXPECT_EQ (cloud->getCredentialsString(), "ana");
        EXPECT_EQ (cloud->getUserFollowersCount(), 3);
        EXPECT_TRUE (cloud->isUserVerified());
        EXPECT_EQ (cloud->getUserAvatarImage().getPixelAt (1, 1), juce::Colours::red);
        EXPECT_EQ (model ("cloud")->get ("userHasAvatarImage"), juce::var (true));
        EXPECT_EQ ((int) model ("deviceSettingsBrowser")->get ("selectedMyAccountScreen"), (int) velmo::mvc::CloudLoginScreen::ViewProfile.value);
        const auto requests = server.requests();
        // The profile request is searched for by path, as the sign-in and avatar requests are in
        // the same list.
        const auto profile = std::find_if (requests.begin(), requests.end(), [] (const auto& r) { return r.path().endsWith ("/user/profile"); });
        ASSERT_NE (profile, requests.end());
        EXPECT_TRUE (profile->headers["authorization"].contains ("access-secret-1"));

        // A request the unit forwards goes to the server signed in and is answered.
        SimulatedCloudFamily family;
        family.teach (*unit);
        const auto productUrl = (server.baseUrl() + "/api/v1/products/p1").toStdString();
        unit->send (SimulatedCloudFamily::productRequest (77, pb::HTTPOperation::GET, productUrl));
        // Both conditions matter: an answer may be there before it is complete, and the error
        // codes are read only from a complete one. The number 77 given to the request is what
        // finds its answer again.
        ASSERT_TRUE (until ([&] { const auto a = family.answer (Type::ProductForward, 77); return a.has_value() && a->complete; }));
        EXPECT_EQ (family.answer (Type::ProductForward, 77)->errorCodes.front(), std::optional<int> (404));
        EXPECT_EQ (server.requests().back().target, "/api/v1/products/p1");

        // Signed out: no request, and the account screens go back to sign-in.
        const auto sent = server.requests().size();
        // The flag is cleared before the fetch, because it is what keeps fetchUserProfile() from
        // sending anything. The request count taken above then has to stay the same.
        model ("cloud")->set ("loggedIn", false);
        cloud->fetchUserProfile();
        cloud->resetAccountState();
        // There is no event to wait for when nothing should happen, so the test lets pending work
        // run out before it compares.
        ASSERT_TRUE (settle());
        EXPECT_EQ (server.requests().size(), sent);
        EXPECT_EQ (model ("cloud")->get ("userHasAvatarImage"), juce::var (false));
        EXPECT_EQ ((int) model ("deviceSettingsBrowser")->get ("selectedMyAccountScreen"), (int) velmo::mvc::CloudLoginScreen::SignIn.value);

        // The password and both tokens were given values containing "secret", so one search per
        // line covers all three.
        for (const auto& line : log.lines())
            EXPECT_FALSE (line.contains ("secret")) << line;
    }

    // Three answers in turn: a failed profile, a profile with a picture that is refused, and a
    // profile without a picture. Only the last posts the loaded notification, so the list of
    // posted names needs no clearing in between.
    TEST_F (CloudAccount, ProfileFailuresAndAvatarsFromAddressesThatMayNotBeOpened)
    {
        // Signing in is skipped; the flag alone is enough to let fetchUserProfile() send its
        // request.
        model ("cloud")->set ("loggedIn", true);
        server.answerAll (Answer::of (500));
        cloud->fetchUserProfile();
        ASSERT_TRUE (settle());
        EXPECT_EQ (log.linesWith ("GET USER PROFILE FAILED: 500 - Error 500").size(), 1) << log.lines().joinIntoString ("\n");
        EXPECT_FALSE (posted.contains ("cloudUserProfileLoadedNotification"));

        // The picture's address comes from the answer: plain http to another host is never opened.
        LocalHttpServer pictures;
        server.answerAll (Answer::of (200, profileJson ("http://pictures.example.test/a.png")));
        cloud->fetchUserProfile();
        ASSERT_TRUE (settle());
        EXPECT_EQ (log.linesWith ("user avatar not fetched").size(), 1);
        EXPECT_FALSE (posted.contains ("cloudUserProfileLoadedNotification"));
        EXPECT_EQ (model ("cloud")->get ("userHasAvatarImage"), juce::var (false));

        // No picture: the transparent avatar, and the profile counts as loaded.
        server.answerAll (Answer::of (200, profileJson ("")));
        cloud->fetchUserProfile();
        // Neither of the earlier fetches posted this name, as checked above, so finding it here
        // can only be due to this one.
        ASSERT_TRUE (until ([&] { return posted.contains ("cloudUserProfileLoadedNotification"); }));
        EXPECT_EQ (model ("cloud")->get ("userHasAvatarImage"), juce::var (false));
    }

    // Each case runs a full profile fetch with another picture address or redirect target. The
    // case that succeeds must stay first: the check after the loop expects its picture to have
    // survived the two refused ones.
    TEST_F (CloudAccount, TheAvatarComesOnlyFromACloudHostAndFollowsARedirectByTheOneRule)
    {
        // A second server on another loopback address counts as a different host. It would hand
        // out a valid picture if asked, so a missing avatar is due to the redirect being refused
        // and not to a bad answer.
        LocalHttpServer second ([] (const LocalHttpServer::Request&) { return Answer::of (200, pngBytes(), "image/png"); }, "127.0.0.2");
        struct Case
        {
            const char* what;
            juce::String imageUri;
            juce::String movedTo; // where "/pic/moved.png" sends the picture
            // Stands for two results at once: the model's avatar flag and whether the loaded
            // notification is posted.
            bool shown;
            // Text expected in exactly one log line, or null where the log isn't checked.
            const char* logged;
        };
        const Case cases[] = {
            { "moved on the cloud's host", server.baseUrl() + "/pic/moved.png", "/pic/real.png", true, nullptr },
            { "moved to another host", server.baseUrl() + "/pic/moved.png", second.baseUrl() + "/a.png", false, "user avatar could not be downloaded" },
            { "https, but no host of the cloud", "https://pictures.example.test/a.png", {}, false, "user avatar not fetched" },
        };
        model ("cloud")->set ("loggedIn", true);
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // The script keeps a reference to the case, which is valid because the array outlives
            // the loop and the script is replaced on each round.
            server.setScript ([&c] (const LocalHttpServer::Request& request)
            {
                if (request.path().endsWith ("/user/profile"))
                    return Answer::of (200, profileJson (c.imageUri));
                if (request.path() == "/pic/real.png")
                    return Answer::of (200, pngBytes(), "image/png");
                // Whatever is neither the profile nor the real picture is answered with a
                // redirect. A relative target such as "/pic/real.png" stays on the same server,
                // while a full address leads to the second one.
                auto moved = Answer::of (302, "", {});
                moved.headers.set ("Location", c.movedTo);
                return moved;
            });
            // Notifications and log lines are cleared per case, otherwise the first case's
            // notification would still be found in the later ones.
            posted.clear();
            log.clear();
            cloud->fetchUserProfile();
            ASSERT_TRUE (settle());
            EXPECT_EQ (model ("cloud")->get ("userHasAvatarImage"), juce::var (c.shown));
            EXPECT_EQ (posted.contains ("cloudUserProfileLoadedNotification"), c.shown);
            if (c.logged != nullptr)
                EXPECT_EQ (log.linesWith (c.logged).size(), 1) << log.lines().joinIntoString ("\n");
        }
        // A refused picture turns "userHasAvatarImage" off but leaves the image itself alone, so
        // the red pixel of the first case can still be read here.
        EXPECT_EQ (cloud->getUserAvatarImage().getPixelAt (1, 1), juce::Colours::red) << "the picture from the cloud's host stays";
        EXPECT_TRUE (second.requests().empty());
    }

    // Prepares a logs folder and a two-step upload: the app asks for an address with a correlation
    // id, then sends the archive there with PUT. A report is started and watched through two
    // properties of the main model.
    struct CloudLogs : CloudAccount
    {
        juce::File logsFolder = velmo::malvor::Paths::getLogsPath().getChildFile ("logs");
        // Body of the latest PUT, stored by the server script and read by the test once the report
        // has ended.
        juce::MemoryBlock uploaded;

        /** A log file of a name no other test uses: the archives of other tests running at
            the same time share the temporary folder. */
        juce::String ownLog = "own-" + juce::Uuid().toString() + ".log";

        /** Whether a "temp_*.zip" archive holding this test's own log file is still there. */
        bool ownArchiveLeft() const
        {
            for (const auto& file : juce::File::getSpecialLocation (juce::File::tempDirectory).findChildFiles (juce::File::findFiles, false, "temp_*.zip"))
            {
                juce::ZipFile zip (file);
                // The index is negative when the archive has no entry of that name, which is how
                // archives made by other tests are passed over.
                if (zip.getIndexOfFileName (ownLog) >= 0)
                    return true;
            }
            return false;
        }

        void SetUp() override
        {
            CloudAccount::SetUp();
            ASSERT_TRUE (logsFolder.createDirectory());
            // Thanks to this file a report has at least one log to pack, and its archive can be
            // recognised in the shared temporary folder.
            logsFolder.getChildFile (ownLog).replaceWithText ("mine");
        }

        void scriptUpload (int uploadStatus, bool withAddress = true)
        {
            // The status and the flag are captured by value, since the script runs long after this
            // function has returned.
            server.setScript ([this, uploadStatus, withAddress] (const LocalHttpServer::Request& request)
            {
                // The address points back to this server, so the upload can be caught. Its query
                // "sig=x" is there to be searched for in the log afterwards. Without an address
                // the reply is an empty object, still with status 200.
                if (request.path().endsWith ("generateLogUrl"))
                    return Answer::of (200, withAddress ? ("{\"logUrl\":\"" + server.baseUrl() + "/upload?sig=x\"}").toStdString() : "{}");
                // The body is kept whatever status follows, so a refused upload is recorded too.
                if (request.method == "PUT")
                    uploaded = request.body;
                return Answer::of (uploadStatus);
            });
        }

        // The flag goes first: setting a correlation id while "sendingLogs" is false starts
        // nothing, as the first test below shows.
        void startReport (const juce::String& id)
        {
            auto* mainModel = velmo::malvor::common::services::mainModel();
            mainModel->set ("sendingLogs", true);
            mainModel->set ("logsCorrelationId", id);
        }

        // The app turns the flag off when a report has ended, with or without success, so the
        // tests wait for it to become false.
        bool sending() const { return (bool) velmo::malvor::common::services::mainModel()->get ("sendingLogs"); }
    };

    TEST_F (CloudLogs, AReportZipsTheLogFilesFlatUploadsThemAndRemovesTheArchive)
    {
        logsFolder.getChildFile ("a.log").replaceWithText ("first");
        logsFolder.getChildFile ("b.log").replaceWithText ("second");
        logsFolder.getChildFile ("notes.txt").replaceWithText ("not a log");
        logsFolder.getChildFile ("deeper").getChildFile ("c.log").create();
        // Not sending: nothing happens.
        scriptUpload (200);
        velmo::malvor::common::services::mainModel()->set ("logsCorrelationId", "corr-0");
        ASSERT_TRUE (settle());
        EXPECT_TRUE (server.requests().empty());

        startReport ("corr-1");
        ASSERT_TRUE (until ([&] { return ! sending(); }));
        const auto sent = server.requests();
        // Has to be fatal, as both entries are read by index below.
        ASSERT_EQ (sent.size(), 2u);
        const auto report = juce::JSON::parse (sent[0].bodyText());
        EXPECT_EQ (report.getProperty ("correlationId", {}).toString(), "corr-1") << sent[0].bodyText();
        EXPECT_EQ (sent[1].method, "PUT");
        // The stream reads straight from the uploaded block without copying it, so the block must
        // stay unchanged while the archive is open.
        juce::MemoryInputStream zipped (uploaded, false);
        juce::ZipFile zip (zipped);
        juce::StringArray names;
        for (int i = 0; i < zip.getNumEntries(); ++i)
            names.add (zip.getEntry (i)->filename);
        // The order of entries in the archive isn't part of what is tested. Sorted, the own log
        // comes last, because "own-" follows "a.log" and "b.log".
        names.sort (false);
        // Comparing the full list proves what is left out as well: "notes.txt" is no log, and
        // "deeper/c.log" lies in a subfolder. Names without a folder part show that the archive is
        // flat.
        EXPECT_EQ (names.joinIntoString (","), "a.log,b.log," + ownLog);
        EXPECT_FALSE (ownArchiveLeft());
        EXPECT_EQ (log.linesWith ("sig=x").size(), 0);
    }

    TEST_F (CloudLogs, RefusedUploadsAndRepliesWithoutAnAddressStillEndTheReport)
    {
        struct Case
        {
            int status;
            bool withAddress;
        };
        // Six refused uploads and one reply without an address, where there is nowhere to upload
        // to. The statuses all differ, so each round also gets its own correlation id, such as
        // "corr-400".
        for (const auto& c : { Case { 400, true }, Case { 404, true }, Case { 409, true }, Case { 412, true }, Case { 500, true },
                               Case { 401, true }, Case { 200, false } })
        {
            SCOPED_TRACE (juce::String (c.status) + (c.withAddress ? "" : " without address"));
            scriptUpload (c.status, c.withAddress);
            startReport ("corr-" + juce::String (c.status));
            ASSERT_TRUE (until ([&] { return ! sending(); }));
            ASSERT_TRUE (settle());
            EXPECT_FALSE (ownArchiveLeft());
        }
    }

    struct CloudJobs : CloudAccount
    {
        // Only a path ending in "/jobs" gets the given answer. A stop request ends in "/stop" and
        // would meet the 404 unless the test sets another answer.
        void scriptStart (int status, const std::string& body = "{}")
        {
            server.setScript ([status, body] (const LocalHttpServer::Request& request)
            { return request.path().endsWith ("/jobs") ? Answer::of (status, body) : Answer::of (404); });
        }
    };

    // Status 429 leads to one notification of its own and no toast, while a 500 closes the capture
    // and shows a toast.
    TEST_F (CloudJobs, AStartRefusedForTheLimitOnlySaysSoOtherFailuresToastAndClose)
    {
        scriptStart (429);
        cloud->startCaptureJob();
        ASSERT_TRUE (until ([&] { return ! posted.isEmpty(); }));
        // The wait ends at the first notification; letting the rest run out makes a surplus one or
        // an unexpected toast visible to the checks below.
        ASSERT_TRUE (settle());
        EXPECT_EQ (posted.joinIntoString (","), "captureLimitCausedFailureNotification");
        EXPECT_TRUE (toasts.isEmpty());

        // Without clearing, the next wait would end at once on the notification of the first
        // start.
        posted.clear();
        scriptStart (500, R"({"errors":[{"code":1,"message":"one"}]})");
        cloud->startCaptureJob();
        ASSERT_TRUE (until ([&] { return ! posted.isEmpty(); }));
        ASSERT_TRUE (settle());
        EXPECT_EQ (posted.joinIntoString (","), "controlInitiatedCaptureCloseNotification");
        EXPECT_EQ (toasts.joinIntoString ("|"),
                   "CloudAPI: ERROR: The Velmo Capture has failed due to a network issue. Please check your internet connection and restart the process.");
        EXPECT_GE (log.linesWith ("response body: ").size(), 1);
    }

    TEST_F (CloudJobs, AJobRecordFillsTheCaptureModelUnlessResponsesAreIgnored)
    {
        // The upload address and form fields sit one level deeper, in "audioUploadMeta". The two
        // sizes differ, 10 and 20, so a mix-up between calibration and input would show in the
        // payloads.
        const std::string job
            = R"({"jobId":"job-1","calibrationAudioUrl":"https://s.test/c","calibrationSizeBytes":10,"inputAudioUrl":"https://s.test/i","inputSizeBytes":20,"audioUploadMeta":{"url":"https://s.test/up","fields":{"key":"k"}}})";
        scriptStart (200, job);
        // Set before the start, so the answer is dropped when it comes: no notification, and the
        // job id stays empty.
        captureModel()->set ("ignoreHttpResponses", true);
        cloud->startCaptureJob();
        ASSERT_TRUE (settle());
        EXPECT_TRUE (posted.isEmpty());
        EXPECT_EQ (captureModel()->get ("jobId").toString(), "");

        captureModel()->set ("ignoreHttpResponses", false);
        cloud->startCaptureJob();
        ASSERT_TRUE (until ([&] { return posted.size() == 3; }));
        EXPECT_EQ (posted.joinIntoString (","),
                   "receivedCalibrationUploadSizeNotification,receivedTrainingUploadSizeNotification,receivedCalibrationUploadMetaDataNotification");
        // Payloads line up with the posted names by index. They start at 0 here because the
        // ignored answer posted nothing.
        EXPECT_EQ ((int) payloads[0], 10);
        EXPECT_EQ ((int) payloads[1], 20);
        EXPECT_EQ (payloads[2].getProperty ("key", {}).toString(), "k");
        EXPECT_EQ (captureModel()->get ("jobId").toString(), "job-1");
        EXPECT_EQ (captureModel()->get ("targetAudioUploadUrl").toString(), "https://s.test/up");
        EXPECT_EQ (captureModel()->get ("calibrationAudioUrl").toString(), "https://s.test/c");

        // Stopping resets the job's progress whatever the answer.
        captureModel()->set ("progress", 50);
        // The failing answer shows that the reset to progress 0 and status "stopped" doesn't
        // depend on the server agreeing.
        server.answerAll (Answer::of (500));
        cloud->abortCapture();
        ASSERT_TRUE (settle());
        EXPECT_EQ ((int) captureModel()->get ("progress"), 0);
        EXPECT_EQ (captureModel()->get ("status").toString(), "stopped");
        // The id in the path is the one the job record stored earlier in this test.
        EXPECT_TRUE (server.requests().back().path().endsWith ("/jobs/job-1/stop"));
    }

    TEST_F (CloudJobs, AJobAnswerWithAHostileUploadFormEndsTheStartLikeAFailure)
    {
        // In the raw literal, \r\n are JSON escapes, so the parsed field name holds a real line
        // break followed by text that reads like a header. Such a name in an upload form would
        // change the form's structure, so the whole answer is refused despite its status 200.
        scriptStart (200, R"({"jobId":"job-2","audioUploadMeta":{"url":"https://s.test/up","fields":{"key\r\nContent-Type: text/html":"k"}}})");
        cloud->startCaptureJob();
        ASSERT_TRUE (until ([&] { return ! posted.isEmpty(); }));
        ASSERT_TRUE (settle());
        EXPECT_EQ (posted.joinIntoString (","), "controlInitiatedCaptureCloseNotification");
        EXPECT_EQ (toasts.size(), 1);
        EXPECT_EQ (captureModel()->get ("jobId").toString(), "") << "nothing of the answer is kept";
        EXPECT_EQ (log.linesWith ("START CAPTURE JOB FAILED: 200 - Malformed capture job answer").size(), 1) << log.lines().joinIntoString ("\n");
    }

    TEST_F (CloudAccount, WithoutAnEnvironmentOperationsLogAndWaitingCallersGetTheirFailure)
    {
        // A second controller for a unit the cloud service knows nothing of.
        const auto usb = std::make_shared<velmo::malvor::common::UsbController> ("no-such-unit", nullptr);
        // Built on a reference to the USB controller, which is declared first and therefore
        // destroyed after it.
        const auto lonely = std::make_shared<Cloud> (*usb);
        EXPECT_EQ (lonely->getEnvironment(), nullptr);
        EXPECT_EQ (lonely->getProfileService(), nullptr);
        EXPECT_EQ (lonely->getBackgroundFetchController(), nullptr);
        EXPECT_TRUE (lonely->getCloudWebUrl().isEmpty());
        EXPECT_EQ (lonely->getUserEmail(), "");
        EXPECT_FALSE (lonely->getUserAvatarImage().isValid());

        // Signed in on purpose: otherwise the missing requests below could be put down to the
        // login instead of the missing environment.
        model ("cloud")->set ("loggedIn", true);
        lonely->fetchUserProfile();
        lonely->fetchFeatureFlags (true);
        lonely->startCaptureJob();
        lonely->getCaptureUsage();
        ASSERT_TRUE (settle());
        EXPECT_TRUE (server.requests().empty());
        EXPECT_GE (log.linesWith ("the unit has no cloud environment").size(), 3);
        EXPECT_TRUE (posted.contains ("controlInitiatedCaptureCloseNotification")) << "the capture screen waits for the start";
        // getCaptureUsage() has someone waiting as well, so it reports a bad response instead of
        // leaving the value unset.
        EXPECT_EQ ((int) captureModel()->get ("captureJobCanUse"), (int) velmo::mvc::CaptureJobCanUse::BadResponse.value);
    }

    TEST (CaptureJobCanUse, BooleansByTruthIntegersByValueAnythingElseVoid)
    {
        using Cloud = velmo::malvor::common::CloudStateController;
        namespace can = velmo::mvc::CaptureJobCanUse;
        // Pairs of answer and expected value. The numbers 1, 0, 3 and -1 belong to known states, 7
        // belongs to none, and the text "true" isn't taken for a boolean; those last two and a
        // void answer give void.
        const std::pair<juce::var, juce::var> cases[] = {
            { juce::var (true), can::Yes.value },  { juce::var (false), can::No.value },       { juce::var (1), can::Yes.value },
            { juce::var (0), can::No.value },      { juce::var (3), can::BadResponse.value },  { juce::var (-1), can::Uninitialized.value },
            { juce::var (7), juce::var() },        { juce::var ("true"), juce::var() },        { juce::var(), juce::var() },
        };
        for (const auto& [answer, expected] : cases)
        {
            SCOPED_TRACE (answer.toString());
            const auto value = Cloud::captureJobCanUseFor (answer);
            // Voidness is compared first because a void var converts to the integer 0, so
            // comparing numbers alone could take a missing value for a real one.
            EXPECT_EQ (value.isVoid(), expected.isVoid());
            if (! expected.isVoid())
            {
                EXPECT_EQ ((int) value, (int) expected);
            }
        }
    }
} // namespace
} // namespace malvor::test
