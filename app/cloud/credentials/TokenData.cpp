/*
 * Builds the token record from a sign-in answer, turning seconds into milliseconds and decoding
 * the access token on construction.
 */
#include "app/cloud/credentials/TokenData.h"

namespace velmo::malvor::cloud::credentials
{
TokenData::TokenData (const juce::String& access, const juce::String& refresh, juce::int64 lifetimeMs)
    : accessToken (access), refreshToken (refresh), expiresIn (lifetimeMs), decodedAccessToken (access)
{
}

TokenData TokenData::fromJson (const juce::var& answer)
{
    const auto text = [&answer] (const char* name)
    {
        const auto value = answer.getProperty (name, {});
        return value.isString() ? value.toString() : juce::String();
    };
    const auto lifetime = answer.getProperty ("expires_in", {});
    // Only a JSON number counts: 3599.9 is cut to 3599 and gives 3,599,000 ms, while the string
    // "3600" gives 0.
    const auto seconds = lifetime.isInt() || lifetime.isInt64() || lifetime.isDouble() ? static_cast<juce::int64> (static_cast<int> (lifetime)) : 0;
    return { text ("access_token"), text ("refresh_token"), seconds * 1000 };
}
} // namespace velmo::malvor::cloud::credentials
