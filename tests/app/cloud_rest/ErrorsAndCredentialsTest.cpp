// Server error texts, and the account data one environment keeps.

#include "app/cloud/credentials/Credentials.h"
#include "app/cloud/rest/Error.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace malvor::test
{
namespace
{
    using velmo::malvor::cloud::credentials::Credentials;
    using velmo::malvor::cloud::credentials::TokenData;
    using velmo::malvor::cloud::credentials::UserData;
    using velmo::malvor::cloud::rest::Error;

    const juce::String generic = "Something went wrong. If this continues to happen, please contact our support team";

    TEST (ServerError, CodesMapToTheirTextsAndUnknownOnesToTheGenericOne)
    {
        EXPECT_EQ (Error::table().size(), 103u);
        struct Case
        {
            int response, server;
            juce::String message;
            int mapped;
            int unknownLines;
        };
        for (const auto& c : { Case { 401, 3202, "Invalid credentials [401/3202]", 3202, 0 },
                               Case { 0, -1, generic + " [0/-1]", -1, 0 },
                               Case { 400, 2010, generic + " [400/2010]", -1, 1 },
                               Case { 400, 2021, generic + " [400/2021]", -1, 1 },
                               Case { 500, 3300, "Generic read error [500/3300]", 3300, 0 },
                               Case { 500, 3301, "Generic read error [500/3301]", 3301, 0 },
                               Case { 400, 2060, "Malformed user report type  [400/2060]", 2060, 0 },
                               Case { 400, 2081, "Updating capture payload failed  [400/2081]", 2081, 0 },
                               Case { 400, 2088, "Invalid image status  [400/2088]", 2088, 0 },
                               Case { 0, 3501, "Server http connection error [0/3501]", 3501, 0 } })
        {
            SCOPED_TRACE (c.server);
            LogCapture log;
            const Error error (c.response, c.server, {}, {});
            EXPECT_EQ (error.message, c.message);
            EXPECT_EQ (error.getMappedCode(), c.mapped);
            EXPECT_EQ (error.serverCode, c.server);
            const auto unknown = log.linesWith ("Unknown cloud server error code " + juce::String (c.server));
            EXPECT_EQ (unknown.size(), c.unknownLines);
            if (! unknown.isEmpty())
            {
                EXPECT_TRUE (unknown[0].contains ("[ERROR")) << unknown[0];
            }
        }

        EXPECT_EQ (Error (401, 3202, "d", "m").toString(),
                   "response code: 401, server code: 3202 mapped code: 3202, message: Invalid credentials [401/3202], server details: d, server message: m");
        EXPECT_TRUE (Error (401, 3202, {}, {}).toString().endsWith (", server details: , server message: "));
    }

    juce::String tokenWithPayload (const juce::String& payload)
    {
        return "h." + juce::Base64::toBase64 (payload) + ".s";
    }

    TEST (CloudCredentials, AnswersFillTheRecordsAndMissingMembersReadEmpty)
    {
        const auto access = tokenWithPayload (R"({"exp":2000000000,"sub":"author-1"})");
        const auto tokens = TokenData::fromJson (juce::JSON::parse (R"({"access_token":")" + access + R"(","refresh_token":"r","expires_in":3600})"));
        EXPECT_EQ (tokens.accessToken, access);
        EXPECT_EQ (tokens.refreshToken, "r");
        EXPECT_EQ (tokens.expiresIn, 3600000);
        EXPECT_TRUE (tokens.decodedAccessToken.isValid());
        EXPECT_EQ (tokens.decodedAccessToken.getExpiry(), 2000000000000);
        EXPECT_EQ (tokens.decodedAccessToken.payload.getProperty ("sub", {}), "author-1");

        const auto bare = TokenData::fromJson (juce::JSON::parse (R"({"access_token":"not-a-web-token","expires_in":"soon"})"));
        EXPECT_EQ (bare.expiresIn, 0);
        EXPECT_FALSE (bare.decodedAccessToken.isValid());
        EXPECT_FALSE (bare.decodedAccessToken.isEmpty());
        EXPECT_TRUE (TokenData().decodedAccessToken.isEmpty());

        const auto user = UserData::fromJson (juce::JSON::parse (R"({"username":"ana","email":"a@b.c","newsletter_opt_in":true,"followings":3,"first_name":7})"));
        EXPECT_EQ (user.username, "ana");
        EXPECT_EQ (user.email, "a@b.c");
        EXPECT_TRUE (user.newsletterOptIn);
        EXPECT_FALSE (user.verified);
        EXPECT_EQ (user.followings, 3);
        EXPECT_EQ (user.followers, 0);
        EXPECT_TRUE (user.firstName.isEmpty()) << "a member of another type reads as absent";

        Credentials credentials;
        credentials.setFeatureFlags (juce::JSON::parse (R"({"featureFlags":{"capture2":true}})"), true);
        credentials.setFeatureFlags (juce::JSON::parse (R"({"other":1})"), false);
        EXPECT_TRUE (static_cast<bool> (credentials.getFeatureFlags().authenticatedFlags.getProperty ("capture2", false)));
        EXPECT_TRUE (credentials.getFeatureFlags().anonymousFlags.isVoid());

        credentials.setUserDataFromJson (juce::JSON::parse (R"({"username":"ana"})"));
        credentials.setTokenData ("a1", "r1", 60);
        EXPECT_EQ (credentials.getTokenData().expiresIn, 60000);
        credentials.clearTokenData();
        EXPECT_TRUE (credentials.getAccessToken().isEmpty());
        EXPECT_TRUE (credentials.getTokenData().decodedAccessToken.isEmpty());
        EXPECT_EQ (credentials.getUserData().username, "ana") << "signing out keeps the profile until it is replaced";

        juce::Image picture (juce::Image::RGB, 2, 2, true);
        credentials.setProfileImage (picture);
        picture.setPixelAt (0, 0, juce::Colours::red);
        EXPECT_NE (credentials.getProfileImage().getPixelAt (0, 0), juce::Colours::red) << "a deep copy is kept";
    }

    TEST (CloudCredentials, AReaderOnAnotherThreadNeverSeesHalfATokenRecord)
    {
        Credentials credentials;
        const juce::String first[] = { tokenWithPayload (R"({"exp":1000})"), "refresh-of-first" };
        const juce::String second[] = { tokenWithPayload (R"({"exp":2000})"), "refresh-of-second" };
        credentials.setTokenData (first[0], first[1], 1);

        std::atomic<bool> done { false };
        std::atomic<int> torn { 0 }, reads { 0 };
        std::thread reader ([&]
        {
            while (! done)
            {
                const auto tokens = credentials.getTokenData();
                const bool isFirst = tokens.accessToken == first[0] && tokens.refreshToken == first[1] && tokens.expiresIn == 1000
                                     && tokens.decodedAccessToken.getExpiry() == 1000000;
                const bool isSecond = tokens.accessToken == second[0] && tokens.refreshToken == second[1] && tokens.expiresIn == 2000
                                      && tokens.decodedAccessToken.getExpiry() == 2000000;
                if (! isFirst && ! isSecond)
                    ++torn;
                ++reads;
            }
        });
        for (int i = 0; i < 20000 || reads < 1000; ++i)
        {
            if (i % 2 == 0)
                credentials.setTokenData (second[0], second[1], 2);
            else
                credentials.setTokenData (first[0], first[1], 1);
        }
        done = true;
        reader.join();
        EXPECT_EQ (torn.load(), 0);
    }
} // namespace
} // namespace malvor::test
