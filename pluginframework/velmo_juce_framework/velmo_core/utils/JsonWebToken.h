#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace velmo
{
/** Decodes base64 and base64url alike ("+" or "-", "/" or "_"); stops at the
    first character of neither alphabet, padding included. */
std::string decodeBase64 (const std::string& text);

/** Tells whether a JSON web token is well formed and when it expires. Only the
    payload is read: the signature is not checked here. */
class JsonWebToken
{
public:
    JsonWebToken() = default;
    explicit JsonWebToken (const juce::String& token);

    void parse (const juce::String& token);
    void clear();

    bool isValid() const noexcept { return valid; }
    bool isEmpty() const noexcept { return empty; }
    juce::int64 getExpiry() const noexcept { return expiry; }
    juce::RelativeTime getTimeUntilExpiry() const;

    juce::var payload;

private:
    bool valid = false;
    bool empty = true;
    juce::int64 expiry = 0;
};
} // namespace velmo
