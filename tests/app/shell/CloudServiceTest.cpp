/*
 * Checks how a cloud service stores environments by unit name and how it builds the address of the
 * web page with the access token attached. The address tests register an endpoint, fetch the
 * environment back from the service and give it token data before asking for an address. From
 * there the custom address decides the path: an https one receives the token, while others make
 * the service fall back to the environment's own web address. The last test follows the same path
 * and looks at what was logged.
 */
#include "app/cloud/CloudService.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using velmo::malvor::CloudService;
using velmo::malvor::cloud::Endpoint;

namespace
{
// Only the web address varies, since it is the one address whose value these tests read back.
Endpoint endpoint (const juce::String& web)
{
    Endpoint endpoint;
    endpoint.kind = 1;
    endpoint.apiAddress = "https://api.example.test/";
    endpoint.secondaryApiAddress = "https://auth.example.test/";
    endpoint.webAddress = web;
    return endpoint;
}
} // namespace

TEST (CloudService, EnvironmentsPerUnitKeepTheFirstRegistration)
{
    CloudService cloud;
    EXPECT_EQ (cloud.getEnvironment ("unit"), nullptr);
    cloud.addEnvironment ("unit", endpoint ("https://web.example.test/first"));
    auto* first = cloud.getEnvironment ("unit");
    ASSERT_NE (first, nullptr);
    // The second registration must leave the existing object in place, so pointers that callers
    // already hold stay usable. Comparing the pointer as well as the address also catches a
    // replacement by an equal object.
    cloud.addEnvironment ("unit", endpoint ("https://web.example.test/second"));
    EXPECT_EQ (cloud.getEnvironment ("unit"), first);
    EXPECT_EQ (first->getWebAddress(), "https://web.example.test/first");

    // Removing a name that was never registered must not disturb the others.
    cloud.removeEnvironment ("other");
    EXPECT_TRUE (cloud.hasEnvironment ("unit"));
    cloud.removeEnvironment ("unit");
    EXPECT_FALSE (cloud.hasEnvironment ("unit"));
    EXPECT_EQ (cloud.getEnvironment ("unit"), nullptr);
}

TEST (CloudService, AccessTokenGoesOnlyToTheEnvironmentOrAnHttpsAddress)
{
    CloudService cloud;
    cloud.addEnvironment ("unit", endpoint ("https://web.example.test/library"));
    auto& environment = *cloud.getEnvironment ("unit");
    // The ampersand tests the escaping: it must come out as %26, or a reader of the query would
    // see the token t0k followed by a separate parameter n.
    environment.getCredentials().setTokenData ("t0k&n", {}, 0);

    const juce::String query = "?access_token=t0k%26n&client_name=PentarMalvorControl";
    struct Case
    {
        const char* custom;
        juce::String expected;
    };
    // The scheme is matched without regard to case, yet the address keeps its spelling. An empty
    // address, http, ftp and a missing scheme all lead back to the environment.
    for (const auto& c : { Case { "", "https://web.example.test/library" + query },
                           Case { "https://dev.example.test/cloud", "https://dev.example.test/cloud" + query },
                           Case { "HTTPS://dev.example.test/", "HTTPS://dev.example.test/" + query },
                           Case { "http://dev.example.test/cloud", "https://web.example.test/library" + query },
                           Case { "ftp://dev.example.test/", "https://web.example.test/library" + query },
                           Case { "dev.example.test", "https://web.example.test/library" + query } })
        EXPECT_EQ (cloud.buildCloudWebUrl (environment, juce::URL (c.custom)).toString (true), c.expected) << c.custom;
}

TEST (CloudService, CustomAddressIsLoggedWithoutTheToken)
{
    malvor::test::LogCapture log;
    CloudService cloud;
    cloud.addEnvironment ("unit", endpoint ("https://web.example.test/library"));
    auto& environment = *cloud.getEnvironment ("unit");
    environment.getCredentials().setTokenData ("secret-token", {}, 0);

    cloud.buildCloudWebUrl (environment, juce::URL ("https://dev.example.test/cloud?access_token=old"));
    cloud.buildCloudWebUrl (environment, juce::URL ("http://dev.example.test/cloud"));
    EXPECT_EQ (log.count ("Using custom Cloud URL: https://dev.example.test/cloud"), 1);
    EXPECT_EQ (log.count ("Ignoring custom Cloud URL that is not https: http://dev.example.test/cloud"), 1);
    // The word old stands for the token already in the custom query. It matches as a plain
    // substring, so a new log text on this path must not contain those letters.
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret-token") || line.contains ("old")) << line;
}
