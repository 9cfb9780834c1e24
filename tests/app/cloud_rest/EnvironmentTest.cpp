// Endpoints and environments: what each unit's environment holds, and what it shares with
// nobody.

#include "app/cloud/CloudProtocol.h"
#include "app/cloud/CloudService.h"
#include "app/cloud/Profile.h"
#include "app/cloud/rest/details/RequestWatchdog.h"
#include "app/cloud_rest/CloudRestFixture.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::CloudService;
    using velmo::malvor::cloud::DeploymentSettings;
    using velmo::malvor::cloud::Endpoint;
    using velmo::malvor::cloud::Environment;

    // Shows where an endpoint gets its addresses: kind 2, also reached by the name "prod", takes
    // the current deployment settings, while the kinds 0, 1 and 7 stay without addresses.
    TEST (CloudEnvironment, ProductionTakesTheDeploymentSettingsAndOtherKindsHaveNone)
    {
        DeploymentSettings values;
        // Has no scheme and still arrives unchanged in the endpoint, so the endpoint takes the
        // values as they are. The address rules are applied by DeploymentSettings::read.
        values.apiAddress = "api.example.test";
        values.secondaryApiAddress = "https://flags.example.test";
        values.webAddress = "https://web.example.test/library";
        values.logsApiKey = "k";
        // Has to be in place before an endpoint is made, since the endpoint takes its values from
        // the current settings. The earlier settings come back when the scope ends.
        ScopedDeployment deployment (values);

        const auto production = velmo::malvor::cloud::endpointFromName ("prod");
        ASSERT_TRUE (production.has_value());
        EXPECT_EQ (production->kind, 2);
        EXPECT_EQ (production->apiAddress, "api.example.test");
        EXPECT_EQ (production->secondaryApiAddress, "https://flags.example.test");
        EXPECT_EQ (production->webAddress, "https://web.example.test/library");
        EXPECT_EQ (production->logsApiKey, "k");

        // Opened after the production endpoint, so the line counted below can only come from the
        // endpoint of kind 0.
        LogCapture log;
        const Endpoint development (0);
        EXPECT_TRUE (development.webAddress.isEmpty());
        EXPECT_TRUE (development.apiAddress.isEmpty());
        EXPECT_EQ (log.count ("Invalid cloud endpoint: DEV"), 1);
        EXPECT_TRUE (Endpoint (1).apiAddress.isEmpty());
        // A number without a deployment behind it gives an endpoint with empty addresses too, not
        // a failure.
        EXPECT_TRUE (Endpoint (7).webAddress.isEmpty());

        const Environment environment (*production);
        EXPECT_TRUE (environment.isProd());
        EXPECT_FALSE (environment.isDev() || environment.isOther());
    }

    // Both units use the same deployment, so whatever differs between them must belong to the
    // environment itself: manager, thread pool, credentials and the switch for the alternate
    // domain.
    TEST (CloudEnvironment, TwoUnitsGetTwoEnvironmentsAndTheTokenIsReadAtEachCall)
    {
        ScopedDeployment deployment (deploymentAt ("https://api.example.test"));
        CloudService cloud;
        cloud.addEnvironment ("unit-a", *velmo::malvor::cloud::endpointFromName ("prod"));
        cloud.addEnvironment ("unit-b", *velmo::malvor::cloud::endpointFromName ("prod"));
        auto* a = cloud.getEnvironment ("unit-a");
        auto* b = cloud.getEnvironment ("unit-b");
        // The pointers are dereferenced from here on, so the test stops if either is missing or
        // both name the same environment.
        ASSERT_TRUE (a != nullptr && b != nullptr && a != b);
        EXPECT_NE (&a->getManager(), &b->getManager());
        EXPECT_NE (&a->getManager().pool, &b->getManager().pool);
        EXPECT_EQ (a->getManager().pool.getNumThreads(), 3);

        a->getCredentials().setTokenData ("token-a1", "r", 60);
        // Copied before the token changes. The copy returns "token-a1" and later "token-a2", so it
        // looks the token up at each call; a function holding the text itself would go on sending
        // the old one.
        const auto readToken = a->getManager().accessTokenFunction;
        EXPECT_EQ (readToken(), "token-a1");
        // The other unit has no token of its own and gets an empty text, not the token of its
        // neighbour.
        EXPECT_TRUE (b->getManager().accessTokenFunction().isEmpty());
        a->getCredentials().setTokenData ("token-a2", "r", 60);
        EXPECT_EQ (readToken(), "token-a2") << "a token set later goes with the next request";

        EXPECT_EQ (a->getManager().clientName, velmo::malvor::cloud::protocol::clientName);
        EXPECT_EQ (a->getManager().clientVersion, "4.2.0");
        EXPECT_TRUE (a->getManager().hasClientHeaders);

        EXPECT_FALSE (a->getManager().useAlternateDomain);
        // The switch is set on one environment only. The other must stay unchanged, as the flag
        // lives in each manager.
        a->enableAlternateDomain();
        EXPECT_TRUE (a->getManager().useAlternateDomain);
        EXPECT_FALSE (b->getManager().useAlternateDomain);
        a->disableAlternateDomain();
        EXPECT_FALSE (a->getManager().useAlternateDomain);
    }

    // Reads one set that mixes accepted and refused values. A refused address is left empty while
    // the other settings are still taken.
    TEST (CloudEnvironment, DeploymentSettingsRefuseAddressesThatCouldLeakAndNeverLogTheKey)
    {
        juce::PropertySet settings;
        settings.setValue (DeploymentSettings::apiAddressKey, "http://api.example.test");
        // Plain http is accepted here because the host is a loopback address; the same scheme is
        // refused for the API address above.
        settings.setValue (DeploymentSettings::secondaryApiAddressKey, "http://127.0.0.1:8080");
        settings.setValue (DeploymentSettings::webAddressKey, "https://user:pw@web.example.test/library");
        settings.setValue (DeploymentSettings::logsApiKeyKey, "key-secret-9");
        // The hosts come back split at the comma, trimmed and in lower case, so later comparisons
        // need not care how they were written.
        settings.setValue (DeploymentSettings::storageHostsKey, "Bucket.Storage.test, other.storage.test");
        settings.setValue (DeploymentSettings::alternateDomainSearchKey, "example.test");
        settings.setValue (DeploymentSettings::alternateDomainReplacementKey, "example.other");

        LogCapture log;
        const auto values = DeploymentSettings::read (settings);
        EXPECT_TRUE (values.apiAddress.isEmpty()) << "plain http only to a loopback host";
        EXPECT_EQ (values.secondaryApiAddress, "http://127.0.0.1:8080");
        EXPECT_TRUE (values.webAddress.isEmpty()) << "no user information";
        EXPECT_EQ (values.logsApiKey, "key-secret-9");
        EXPECT_EQ (values.storageHosts, juce::StringArray ({ "bucket.storage.test", "other.storage.test" }));
        EXPECT_EQ (values.alternateDomainSearch, "example.test");
        EXPECT_EQ (values.alternateDomainReplacement, "example.other");
        // Each refused address logs one line that names its setting, so the cause can be found
        // without the value being shown.
        EXPECT_EQ (log.linesWith ("Cloud setting cloudApiAddress ignored").size(), 1);
        EXPECT_EQ (log.linesWith ("Cloud setting cloudWebAddress ignored").size(), 1);
        // Looks through all captured lines, as the key or the user information could also slip
        // into the warning about another setting.
        for (const auto& line : log.lines())
            EXPECT_FALSE (line.contains ("key-secret-9") || line.contains ("pw@")) << line;

        EXPECT_TRUE (DeploymentSettings::read (juce::PropertySet()).apiAddress.isEmpty()) << "empty by default";
    }

    // A time-out that cannot be used falls back to its default with one warning; a setting that is
    // absent falls back silently.
    TEST (CloudEnvironment, TimeOutSettingsTakeTheirDefaultsAndRefuseWhatIsNoTimeOut)
    {
        struct Case
        {
            const char* text; // nullptr: not set
            int connect;
            bool warned;
        };
        // The value 100 is still accepted, with spaces around it trimmed, while 99 and 600001 lie
        // outside the range. The number of twenty digits does not fit into 64 bits and must be
        // refused, not wrapped round to some valid value.
        const Case cases[] = {
            { nullptr, DeploymentSettings::defaultConnectTimeoutMs, false },
            { "2500", 2500, false },
            { " 100 ", 100, false },
            { "99", DeploymentSettings::defaultConnectTimeoutMs, true },
            { "600001", DeploymentSettings::defaultConnectTimeoutMs, true },
            { "-5", DeploymentSettings::defaultConnectTimeoutMs, true },
            { "2.5", DeploymentSettings::defaultConnectTimeoutMs, true },
            { "soon", DeploymentSettings::defaultConnectTimeoutMs, true },
            { "99999999999999999999", DeploymentSettings::defaultConnectTimeoutMs, true },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.text != nullptr ? c.text : "(not set)");
            juce::PropertySet settings;
            if (c.text != nullptr)
                settings.setValue (DeploymentSettings::connectTimeoutKey, c.text);
            LogCapture log;
            const auto values = DeploymentSettings::read (settings);
            EXPECT_EQ (values.connectTimeoutMs, c.connect);
            // A refused connect time-out leaves the read time-out alone; the two are read
            // separately.
            EXPECT_EQ (values.readTimeoutMs, DeploymentSettings::defaultReadTimeoutMs);
            EXPECT_EQ (log.linesWith ("Cloud setting cloudConnectTimeoutMs ignored").size(), c.warned ? 1 : 0);
        }
        juce::PropertySet settings;
        settings.setValue (DeploymentSettings::readTimeoutKey, "45000");
        EXPECT_EQ (DeploymentSettings::read (settings).readTimeoutMs, 45000);
    }

    // Removing the environment has to close the hanging connection, let its pool end and keep the
    // callbacks silent. The steps are checked in that order, each with a limited wait.
    TEST (CloudEnvironment, RemovingAnEnvironmentWhileItsRequestHangsEndsItAndNothingAnswers)
    {
        // As when a unit is unplugged while the cloud does not answer.
        LocalHttpServer server ([] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::silence(); });
        ScopedDeployment deployment (deploymentAt (server.baseUrl()));
        CloudService service;
        service.addEnvironment ("unit-1", Endpoint (2));
        // The test holds on to the service object after its environment is gone. Its callbacks are
        // still set at that point, so their silence is not due to the object having been
        // destroyed.
        auto profile = service.getEnvironment ("unit-1")->getApiFactory().create<velmo::malvor::cloud::Profile>();
        juce::StringArray calls;
        profile->onGetUserProfileSuccess = [&calls] (const juce::var&) { calls.add ("success"); };
        profile->onGetUserProfileUnauthorized = [&calls] (const velmo::malvor::cloud::rest::Response&) { calls.add ("unauthorized"); };
        profile->onGetUserProfileError = [&calls] (const velmo::malvor::cloud::rest::Response&) { calls.add ("error"); };
        profile->getUserProfile();
        // Makes sure the request has reached the server. Otherwise the removal could meet a job
        // that is still waiting in the pool, and no open stream would be tested.
        ASSERT_TRUE (server.waitForRequests (1));

        service.removeEnvironment ("unit-1");
        EXPECT_FALSE (service.hasEnvironment ("unit-1"));
        ASSERT_TRUE (server.waitForAbandoned (1)) << "the request's stream is closed";
        auto& watchdog = velmo::malvor::cloud::rest::details::RequestWatchdog::instance();
        // The watchdog keeps count of pools that are still ending after their environment was
        // removed. The message loop goes on running while the test waits for that count to reach
        // zero.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return watchdog.getNumEndingPools() == 0; }, 10000));
        // Runs what was posted up to now. Without it, a callback still waiting in the queue would
        // go unnoticed by the check that follows.
        ASSERT_TRUE (drainMessageQueue());
        EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (",");
    }
} // namespace
} // namespace malvor::test
