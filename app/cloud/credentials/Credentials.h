#pragma once

#include "app/cloud/credentials/FeatureFlagData.h"
#include "app/cloud/credentials/TokenData.h"
#include "app/cloud/credentials/UserData.h"

#include <juce_graphics/juce_graphics.h>

#include <mutex>

namespace velmo::malvor::cloud::credentials
{
/** The account signed in through one cloud environment: tokens, profile, feature flags and
    picture. Written on the message thread. The token data is also read from other threads
    (request building on a worker, the token refresher): it is replaced and read whole,
    under a lock, so no reader sees half of an old record and half of a new one. Tokens
    stay in memory only. */
class Credentials
{
public:
    Credentials() = default;

    /** A copy of the token data as it is now. */
    TokenData getTokenData() const;
    juce::String getAccessToken() const;

    void setTokenDataFromJson (const juce::var& answer);
    /** The login record the unit reports: the lifetime in seconds. */
    void setTokenData (const juce::String& accessToken, const juce::String& refreshToken, int expiresInSeconds);
    void clearTokenData();

    const UserData& getUserData() const noexcept { return userData; }
    void setUserDataFromJson (const juce::var& answer);

    const FeatureFlagData& getFeatureFlags() const noexcept { return featureFlags; }
    /** Stores the answer's "featureFlags" (void when absent) as the authenticated or the
        anonymous document. */
    void setFeatureFlags (const juce::var& answer, bool authenticated);

    /** Stores a deep copy. */
    void setProfileImage (const juce::Image& image);
    juce::Image getProfileImage() const { return profileImage; }

private:
    void replaceTokenData (TokenData replacement);

    mutable std::mutex tokenLock;
    TokenData tokenData;
    UserData userData;
    FeatureFlagData featureFlags;
    juce::Image profileImage;

    JUCE_DECLARE_NON_COPYABLE (Credentials)
};
} // namespace velmo::malvor::cloud::credentials
