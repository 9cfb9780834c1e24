#pragma once

#include "velmo_core/utils/JsonWebToken.h"

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud::credentials
{
/** The tokens of a signed-in cloud account. */
class TokenData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<TokenData>;

    TokenData() = default;
    /** Decodes the access token. */
    TokenData (const juce::String& access, const juce::String& refresh, juce::int64 lifetimeMs);

    /** From a sign-in answer: "access_token", "refresh_token" (empty when absent) and
        "expires_in" in seconds (0 when absent). */
    static TokenData fromJson (const juce::var& answer);

    juce::String accessToken;
    juce::String refreshToken;
    /** The lifetime the cloud reported, in milliseconds. */
    juce::int64 expiresIn = 0;
    /** The access token's claims and expiry. */
    velmo::JsonWebToken decodedAccessToken;
};
} // namespace velmo::malvor::cloud::credentials
