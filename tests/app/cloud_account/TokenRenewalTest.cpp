// Renewal of the unit's cloud login: the refresher's threshold on an injected clock, and a
// renewal through the simulated unit.

#include "app/cloud_account/CloudAccountFixture.h"
#include "app/cloud_traffic/CloudTrafficFixture.h"

#include "app/cloud/Endpoint.h"
#include "app/state/DeviceStateController.h"
#include "app/state/DeviceTokenRefresher.h"


namespace malvor::test
{
namespace
{
    namespace pb = malvor_protobuf_v2;
    using velmo::malvor::common::DeviceTokenRefresher;

    /** Stands still: the time is the test's, and each wait lasts until the test lets it pass
        (or the thread is asked to exit). */
    class HeldClock final : public DeviceTokenRefresher::Clock
    {
    public:
        // Atomic because the refresher's thread reads it while the test moves it forward.
        std::atomic<juce::int64> time { 1'800'000'000'000 };

        juce::int64 now() override { return time; }
        // The duration is only recorded, not waited out; requested() lists it, which also tells a
        // test how many checks have reached their wait.
        void wait (juce::Thread&, int milliseconds) override { held.wait (milliseconds); }
        void pass() { held.pass(); }
        std::vector<int> requested() const { return held.requested(); }

    private:
        HeldPacingClock held;
    };

    // Shaped like a JWT, with Base64 JSON in the middle part. "exp" counts whole seconds, so
    // 1,800,000,300,000 ms becomes 1800000300. The held clock starts on a full second, so the
    // division loses nothing.
    juce::String tokenExpiringAt (juce::int64 ms)
    {
        return "h." + juce::Base64::toBase64 ("{\"exp\":" + juce::String (ms / 1000) + "}") + ".s";
    }

    TEST (TokenRenewal, OutsideProductionFiveMinutesLeftIsEnoughAndOneSecondLessAsks)
    {
        HeldClock clock;
        // The refresher picks up the clock when it is constructed. That is why it is set before
        // and can be taken away right after, while the refresher keeps using it.
        DeviceTokenRefresher::setClock (&clock);
        velmo::malvor::cloud::Environment environment (velmo::malvor::cloud::Endpoint (0));
        environment.getCredentials().setTokenData (tokenExpiringAt (clock.time + 5 * 60 * 1000), "r", 3600);
        std::atomic<int> asked { 0 };
        LogCapture log;
        {
            DeviceTokenRefresher refresher (environment.getCredentials(), 60000, juce::RelativeTime::minutes (5), [&] { ++asked; });
            DeviceTokenRefresher::setClock (nullptr);
            refresher.startThread();
            // A first requested wait means the first check is over, so a count of zero afterwards
            // is a result and not just an early look.
            ASSERT_TRUE (runMessageLoopUntil ([&] { return clock.requested().size() == 1; }, 20000));
            EXPECT_EQ (asked.load(), 0) << "5:00 left is not less than 5 minutes";
            EXPECT_EQ (log.linesWith ("time to token expiration: 5 min").size(), 1) << log.lines().joinIntoString ("\n");

            // One second later 4:59 is left, which is below the threshold. The time has to move
            // before the wait is released, or the check could still read the old one.
            clock.time += 1000;
            clock.pass();
            ASSERT_TRUE (runMessageLoopUntil ([&] { return asked == 1 && clock.requested().size() == 2; }, 20000));
            EXPECT_EQ (clock.requested(), (std::vector<int> { 60000, 60000 }));
        }
        // Read after the refresher is gone, so ending its thread must not have asked again.
        EXPECT_EQ (asked.load(), 1);
    }

    struct TokenRenewalThroughTheUnit : CloudAccountFixture
    {
        HeldClock clock;

        // The clock is set before the base fixture builds the device, whose refresher would
        // otherwise start on real time. TearDown goes the other way round, so the clock stays set
        // until the base fixture is finished.
        void SetUp() override
        {
            DeviceTokenRefresher::setClock (&clock);
            CloudAccountFixture::SetUp();
        }

        void TearDown() override
        {
            CloudAccountFixture::TearDown();
            DeviceTokenRefresher::setClock (nullptr);
        }
    };

    TEST_F (TokenRenewalThroughTheUnit, InProductionTheRefresherAsksTheUnitAndTheNewLoginIsAnnounced)
    {
        const auto device = this->device();
        ASSERT_NE (device, nullptr);
        const auto* refresher = device->getTokenRefresher();
        ASSERT_NE (refresher, nullptr);
        EXPECT_EQ (refresher->getCheckInterval(), 300000);
        EXPECT_EQ (refresher->getThreshold().inMinutes(), 30.0);
        // The first check has passed and the thread is held in its wait, so the token stored next
        // is first seen by the check that pass() releases.
        ASSERT_TRUE (until ([&] { return clock.requested().size() == 1; }));

        // Signed in with a token that has 29:59 left: the next check asks the unit.
        cloud->getEnvironment()->getCredentials().setTokenData (tokenExpiringAt (clock.time + (30 * 60 - 1) * 1000), "r", 3600);
        // The token has 1,799,000 ms left against a threshold of 1,800,000 ms, just enough for the
        // refresher to ask.
        model ("cloud")->set ("loggedIn", true);
        const auto before = mark (Type::CloudLogin);
        clock.pass();
        ASSERT_TRUE (unitReceived (Type::CloudLogin, before + 1));
        const auto read = unit->framesOfType (Type::CloudLogin).back().frame.parsed<pb::CloudLoginMessage>();
        // The same message type serves both directions: READ asks the unit for its login, and the
        // unit replies below with CREATE and the new tokens.
        EXPECT_EQ (read.action(), pb::MessageAction::READ);
        EXPECT_FALSE (read.has_request_id());

        // The unit's answer: the new login is stored and announced.
        pb::CloudLoginMessage renewed;
        renewed.set_action (pb::MessageAction::CREATE);
        renewed.set_username ("ana@example.test");
        renewed.mutable_token()->set_access_token ("renewed-secret-9");
        renewed.mutable_token()->set_refresh_token ("refresh-secret-8");
        renewed.mutable_token()->set_expires_in (3600);
        unit->send (UnitFrame::of (Type::CloudLogin, renewed));
        ASSERT_TRUE (until ([&] { return posted.contains ("tokenRefreshNotification"); }));
        EXPECT_EQ (cloud->getAccessToken(), "renewed-secret-9");
        // Both renewed tokens contain "secret", so this one search covers them.
        for (const auto& line : log.lines())
            EXPECT_FALSE (line.contains ("secret")) << line;
    }
} // namespace
} // namespace malvor::test
