// The new-downloads poll of a library section over a booted unit whose cloud is the local test
// server: the mode the section gives it, the fingerprints that light the LED, the answers that
// change nothing, the handlers each thread installs in the shared service and removes again,
// and the thread's end.
#include "SectionFixture.h"

#include "app/cloud/CloudService.h"
#include "app/cloud/DownloadedProducts.h"
#include "app/cloud_rest/CloudRestFixture.h"
#include "app/state/CloudStateController.h"
#include "app/ui/directory/MalvorNewDownloadsPollThread.h"

using namespace malvor::test;
using PollThread = velmo::malvor::common::DirectorySectionViewControllerBase::MalvorNewDownloadsPollThread;
using Answer = LocalHttpServer::Answer;

namespace
{
class NewDownloadsPoll : public SectionFixture
{
protected:
    void beforeConnect() override
    {
        deployment = std::make_unique<ScopedDeployment> (deploymentAt (server.baseUrl()));
        auto* service = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        service->removeEnvironment (pathA);
        service->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (2));
    }

    void TearDown() override
    {
        SectionFixture::TearDown();
        deployment.reset();
    }

    velmo::malvor::common::CloudStateController& cloudState() { return *main->getCloudStateController(); }

    /** Every request has ended and its callbacks, and what they posted, have run. */
    bool settle() { return settleCloudRequests (*cloudState().getEnvironment()); }

    /** Answers the bodies in turn, the last one from then on. */
    void answerInTurn (std::vector<std::pair<int, std::string>> answers)
    {
        auto next = std::make_shared<size_t> (0);
        server.setScript ([answers, next] (const LocalHttpServer::Request& request)
        {
            if (! isHashRequest (request))
                return Answer::of (200);
            const auto& [status, body] = answers[juce::jmin (*next, answers.size() - 1)];
            ++*next;
            return Answer::of (status, body);
        });
    }

    /** Signing in makes the account's own requests too: only these are the poll's. */
    static bool isHashRequest (const LocalHttpServer::Request& request)
    {
        return request.target.contains ("/user/downloaded_products/hash");
    }

    size_t hashRequests() const
    {
        size_t n = 0;
        for (const auto& request : server.requests())
            n += isHashRequest (request) ? 1 : 0;
        return n;
    }

    /** Wakes the thread for one poll and waits for its answer to be handled. */
    bool pollOnce (PollThread& poll)
    {
        if (! settle())
            return false;
        const auto before = hashRequests();
        poll.notify();
        // The thread posts its request to the message thread: the loop runs while it waits.
        return until ([&] { return hashRequests() > before; }) && settle() && hashRequests() == before + 1;
    }

    bool led() { return mainModel().getSubModel ("cloud")->get<bool> ("downloadsRefreshLedShouldBeLit"); }

    LocalHttpServer server;
    std::unique_ptr<ScopedDeployment> deployment;
};

TEST_F (NewDownloadsPoll, ANewFingerprintLightsTheLedOnceAndAModeChangeClearsIt)
{
    TestSectionSetup::current().downloadsFolder = true;
    ASSERT_EQ (cloudState().getEnvironment()->getApiAddress(), server.baseUrl());
    ASSERT_NE (open(), nullptr);
    auto* poll = section->getNewDownloadsPollThread();
    ASSERT_NE (poll, nullptr) << "made as the view loaded";
    EXPECT_EQ (poll->getThreadName(), "DOWNLOADSPOLLTHREAD");
    EXPECT_TRUE (poll->isThreadRunning());

    // The mode follows the account and the folder.
    auto cloud = mainModel().getSubModel ("cloud");
    cloud->set ("loggedIn", true);
    flush();
    struct ModeCase
    {
        bool loggedIn, downloads, presets, captures;
        int mode;
    };
    const ModeCase modes[] = {
        { true, true, false, true, 2 }, { true, true, true, true, 1 }, { true, true, false, false, 1 },
        { true, false, true, false, 0 }, { false, true, true, false, 0 }, { true, true, true, false, 1 },
    };
    for (const auto& c : modes)
    {
        SCOPED_TRACE (juce::String (c.mode));
        cloud->set ("loggedIn", c.loggedIn);
        TestSectionSetup::current().downloadsFolder = c.downloads;
        section->updateNewDownloadsPollMode (c.presets, c.captures);
        EXPECT_EQ (poll->getPollMode(), c.mode);
    }

    answerInTurn ({ { 200, R"({"hash":"abc"})" }, { 200, R"({"hash":"abc"})" }, { 200, R"({"hash":"abd"})" }, { 200, R"({"hash":"abd"})" } });
    const char* const expected[] = { "abc", "abc", "abd" };
    const bool lit[] = { false, false, true };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        ASSERT_TRUE (pollOnce (*poll));
        EXPECT_EQ (poll->getLastHash(), expected[i]);
        EXPECT_EQ (led(), lit[i]);
    }
    EXPECT_EQ (server.requests().back().target, "/api/v1/user/downloaded_products/hash?type=preset");

    cloud->set ("downloadsRefreshLedShouldBeLit", false);
    ASSERT_TRUE (pollOnce (*poll));
    EXPECT_FALSE (led()) << "the same fingerprint again lights nothing";

    // A mode change forgets the fingerprint and clears the LED; its first answer lights nothing.
    cloud->set ("downloadsRefreshLedShouldBeLit", true);
    section->updateNewDownloadsPollMode (false, true);
    EXPECT_EQ (poll->getPollMode(), 2);
    EXPECT_EQ (poll->getLastHash(), "");
    ASSERT_TRUE (settle());
    EXPECT_FALSE (led());
    answerInTurn ({ { 200, R"({"hash":"zzz"})" } });
    ASSERT_TRUE (pollOnce (*poll));
    EXPECT_EQ (poll->getLastHash(), "zzz");
    EXPECT_FALSE (led());
    EXPECT_EQ (server.requests().back().target, "/api/v1/user/downloaded_products/hash?type=velmo_capture");
}

TEST_F (NewDownloadsPoll, AnswersWithoutAFingerprintChangeNothing)
{
    ASSERT_NE (open(), nullptr);
    auto* poll = section->getNewDownloadsPollThread();
    ASSERT_NE (poll, nullptr);
    poll->setPollMode (1);
    answerInTurn ({ { 200, R"({"hash":"abc"})" } });
    ASSERT_TRUE (pollOnce (*poll));
    ASSERT_EQ (poll->getLastHash(), "abc");

    struct Case
    {
        int status;
        const char* body;
        const char* line;
    };
    const Case cases[] = {
        { 500, "oops", "response status: 500" },
        { 200, "not json", "an answer without \"hash\" is ignored" },
        { 200, R"({"other":1})", "an answer without \"hash\" is ignored" },
        { 200, "", "an answer without \"hash\" is ignored" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.body);
        LogCapture log;
        answerInTurn ({ { c.status, c.body } });
        ASSERT_TRUE (pollOnce (*poll));
        EXPECT_EQ (poll->getLastHash(), "abc");
        EXPECT_FALSE (led());
        EXPECT_EQ (log.linesWith (c.line).size(), 1) << log.lines().joinIntoString ("\n");
        if (c.status == 500)
        {
            const auto status = log.linesWith ("response status: 500");
            const auto body = log.linesWith ("response body (text): oops");
            ASSERT_EQ (status.size(), 1);
            ASSERT_EQ (body.size(), 1);
            EXPECT_TRUE (status[0].contains ("ERROR"));
            EXPECT_TRUE (body[0].contains ("ERROR"));
            EXPECT_LT (log.lines().indexOf (status[0]), log.lines().indexOf (body[0]));
        }
        else
        {
            EXPECT_TRUE (log.linesWith ("an answer without")[0].contains ("WARN"));
        }
    }

    answerInTurn ({ { 200, R"({"hash":"abd"})" } });
    ASSERT_TRUE (pollOnce (*poll));
    EXPECT_TRUE (led()) << "the kept fingerprint still tells the next real one";
}

TEST_F (NewDownloadsPoll, EachThreadRemovesOnlyItsOwnHandlers)
{
    auto service = cloudState().getDownloadedProductsService();
    ASSERT_NE (service, nullptr);
    auto first = PollThread::create (*main);
    auto second = PollThread::create (*main);
    EXPECT_TRUE (second->ownsHandler (*service, 1));
    EXPECT_TRUE (second->ownsHandler (*service, 2));

    first.reset();
    EXPECT_TRUE (second->ownsHandler (*service, 1)) << "the other section's poll keeps its handlers";
    ASSERT_NE (service->onGetDownloadedPresetsHashResponse, nullptr);

    second->setPollMode (2);
    answerInTurn ({ { 200, R"({"hash":"c1"})" } });
    ASSERT_TRUE (pollOnce (*second));
    EXPECT_EQ (second->getLastHash(), "c1");

    // A thread that polls again takes the handlers back from one made after it.
    auto third = PollThread::create (*main);
    EXPECT_FALSE (second->ownsHandler (*service, 2));
    answerInTurn ({ { 200, R"({"hash":"c2"})" } });
    ASSERT_TRUE (pollOnce (*second));
    EXPECT_EQ (second->getLastHash(), "c2");
    EXPECT_EQ (third->getLastHash(), "") << "the answer went to the thread that asked";
    EXPECT_TRUE (led()) << "c1, then c2";
    mainModel().getSubModel ("cloud")->set ("downloadsRefreshLedShouldBeLit", false);
    third.reset();
    EXPECT_TRUE (second->ownsHandler (*service, 2));

    // The last thread goes while its request is out: it stops in time and the late answer
    // finds nobody.
    LogCapture log;
    server.setScript ([] (const LocalHttpServer::Request& request)
    {
        if (! isHashRequest (request))
            return Answer::of (200);
        auto late = Answer::of (200, R"({"hash":"late"})");
        late.delayMs = 300;
        return late;
    });
    ASSERT_TRUE (settle());
    const auto before = hashRequests();
    second->notify();
    ASSERT_TRUE (until ([&] { return hashRequests() > before; }));
    second.reset();
    EXPECT_EQ (service->onGetDownloadedPresetsHashResponse, nullptr);
    EXPECT_EQ (service->onGetDownloadedCapturesHashResponse, nullptr);
    ASSERT_TRUE (settle());
    EXPECT_EQ (log.count ("did not stop"), 0);
    EXPECT_FALSE (led());
}
} // namespace
