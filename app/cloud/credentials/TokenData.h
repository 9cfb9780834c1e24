#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud::credentials
{
/** The tokens of a signed-in cloud account. */
class TokenData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<TokenData>;

    TokenData() = default;
    TokenData (const juce::String& access, const juce::String& refresh, juce::int64 lifetimeMs)
        : accessToken (access), refreshToken (refresh), expiresIn (lifetimeMs)
    {
    }

    juce::String accessToken;
    juce::String refreshToken;
    /** The lifetime the cloud reported, in milliseconds. */
    juce::int64 expiresIn = 0;
};
} // namespace velmo::malvor::cloud::credentials
