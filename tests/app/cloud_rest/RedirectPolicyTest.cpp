// The one redirect rule of every cloud request, on addresses alone: where a redirect may
// lead, what becomes of the method and which headers go along.

#include "app/cloud/CloudProtocol.h"
#include "app/cloud/RedirectPolicy.h"
#include "app/cloud_rest/CloudRestFixture.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::DeploymentSettings;
    using velmo::malvor::cloud::RedirectPolicy;
    using Reach = RedirectPolicy::Reach;

    DeploymentSettings cloudOnTheNet()
    {
        DeploymentSettings values;
        values.apiAddress = "api.cloud.test";
        values.secondaryApiAddress = "https://logs.cloud.test";
        values.webAddress = "https://web.cloud.test/library";
        values.storageHosts = { "files.storage.test" };
        return values;
    }

    TEST (RedirectPolicy, ARedirectStaysOnItsHostOrForAnOutsideAddressOnACloudOrStorageHostAndNeverGoesDownToHttp)
    {
        ScopedDeployment deployment (cloudOnTheNet());
        struct Case
        {
            const char* to;
            bool ownHost;
            bool cloudOrStorage;
        };
        const Case cases[] = {
            { "https://api.cloud.test/api/v1/other?x=1", true, true },
            { "https://API.cloud.test:443/moved", true, true },
            { "https://api.cloud.test:8443/moved", false, true }, // another server on the host
            { "http://api.cloud.test/moved", false, false },       // down to http
            { "https://user@api.cloud.test/moved", false, false },
            { "https://files.storage.test/bucket/key", false, true },
            { "https://eu.files.storage.test/bucket/key", false, true },
            { "https://web.cloud.test/page", false, true },
            { "https://logs.cloud.test/x", false, true },
            { "https://evil.test/x", false, false },
            { "https://files.storage.test.evil.test/x", false, false },
            { "ftp://api.cloud.test/x", false, false },
        };
        const juce::URL from ("https://api.cloud.test/api/v1/user/profile");
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.to);
            EXPECT_EQ (RedirectPolicy::mayFollow (from, juce::URL (c.to), Reach::ownHost), c.ownHost);
            EXPECT_EQ (RedirectPolicy::mayFollow (from, juce::URL (c.to), Reach::cloudOrStorage), c.cloudOrStorage);
        }

        // The check of a request says which host it refused.
        LogCapture log;
        const auto check = RedirectPolicy::checkFor (from, Reach::ownHost);
        EXPECT_TRUE (check (juce::URL ("https://api.cloud.test/next")));
        EXPECT_FALSE (check (juce::URL ("https://files.storage.test/next?sig=secret")));
        const auto refused = log.linesWith ("redirected to host \"files.storage.test\"");
        ASSERT_EQ (refused.size(), 1);
        EXPECT_FALSE (refused[0].contains ("secret")) << refused[0];
    }

    TEST (RedirectPolicy, LocationsMethodsAndTheHeadersThatStayHome)
    {
        const juce::URL from ("https://api.cloud.test:8443/api/v1/a?q=1");
        struct Target
        {
            const char* location;
            const char* target; // "" for none
        };
        for (const auto& t : { Target { "/api/v1/b?x=2", "https://api.cloud.test:8443/api/v1/b?x=2" },
                               Target { " https://files.storage.test/k ", "https://files.storage.test/k" },
                               Target { "//evil.test/x", "" }, Target { "ftp://api.cloud.test/x", "" }, Target { "b", "" } })
        {
            SCOPED_TRACE (t.location);
            EXPECT_EQ (RedirectPolicy::targetOf (from, t.location).toString (true), juce::String (t.target));
        }

        struct Method
        {
            int status;
            const char* method;
            bool becomesGet;
        };
        for (const auto& m : { Method { 301, "POST", true }, Method { 302, "POST", true }, Method { 302, "PUT", false }, Method { 303, "PUT", true },
                               Method { 303, "GET", true }, Method { 307, "POST", false }, Method { 308, "PUT", false } })
        {
            SCOPED_TRACE (juce::String (m.status) + " " + m.method);
            EXPECT_EQ (RedirectPolicy::becomesGet (m.status, m.method), m.becomesGet);
        }
        for (const int status : { 300, 304, 305, 306, 200, 0 })
            EXPECT_FALSE (RedirectPolicy::isRedirect (status)) << status;

        juce::StringPairArray headers (true);
        headers.set (velmo::malvor::cloud::protocol::authorizationHeader, "Bearer token-1");
        headers.set (velmo::malvor::cloud::protocol::apiKeyHeader, "key-1");
        headers.set (velmo::malvor::cloud::protocol::clientNameHeader, "client");
        const auto home = RedirectPolicy::headersFor (from, juce::URL ("https://api.cloud.test:8443/elsewhere"), headers);
        EXPECT_EQ (home.size(), 3);
        const auto away = RedirectPolicy::headersFor (from, juce::URL ("https://files.storage.test/k"), headers);
        EXPECT_EQ (away.getAllKeys(), juce::StringArray (velmo::malvor::cloud::protocol::clientNameHeader));
        EXPECT_EQ (RedirectPolicy::headersFor (from, juce::URL ("https://api.cloud.test/k"), headers).size(), 1) << "another port is another host";
    }
} // namespace
} // namespace malvor::test
