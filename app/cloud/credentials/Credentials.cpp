/*
 * Holds the signed-in account's data in memory. Every change of the tokens, signing out included,
 * goes through replaceTokenData(), which shares one lock with the two token getters. The profile,
 * flags and picture are not under that lock.
 */
#include "app/cloud/credentials/Credentials.h"

namespace velmo::malvor::cloud::credentials
{
TokenData Credentials::getTokenData() const
{
    const std::lock_guard lock (tokenLock);
    return tokenData;
}

juce::String Credentials::getAccessToken() const
{
    const std::lock_guard lock (tokenLock);
    return tokenData.accessToken;
}

void Credentials::replaceTokenData (TokenData replacement)
{
    // Decoded before the lock is taken; the old record is released after it is let go.
    const std::lock_guard lock (tokenLock);
    // Swapping moves the old strings into the parameter, which is destroyed after the lock. The
    // lifetime is a plain number, so assigning it is enough.
    std::swap (tokenData.accessToken, replacement.accessToken);
    std::swap (tokenData.refreshToken, replacement.refreshToken);
    tokenData.expiresIn = replacement.expiresIn;
    std::swap (tokenData.decodedAccessToken, replacement.decodedAccessToken);
}

void Credentials::setTokenDataFromJson (const juce::var& answer)
{
    replaceTokenData (TokenData::fromJson (answer));
}

void Credentials::setTokenData (const juce::String& accessToken, const juce::String& refreshToken, int expiresInSeconds)
{
    // Widened before multiplying: 3,000,000 seconds make 3,000,000,000 ms, too much for a 32-bit
    // int.
    replaceTokenData (TokenData (accessToken, refreshToken, static_cast<juce::int64> (expiresInSeconds) * 1000));
}

void Credentials::clearTokenData()
{
    replaceTokenData (TokenData());
}

void Credentials::setUserDataFromJson (const juce::var& answer)
{
    userData = UserData::fromJson (answer);
}

void Credentials::setFeatureFlags (const juce::var& answer, bool authenticated)
{
    (authenticated ? featureFlags.authenticatedFlags : featureFlags.anonymousFlags) = answer.getProperty ("featureFlags", {});
}

void Credentials::setProfileImage (const juce::Image& image)
{
    // JUCE images share their pixels when copied, so without createCopy() later drawing on the
    // caller's image would change this one.
    profileImage = image.createCopy();
}
} // namespace velmo::malvor::cloud::credentials
