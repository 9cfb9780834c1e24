/*
 * Splits a token at its dots, decodes the middle part from base64, parses it as JSON and keeps its
 * expiry in milliseconds. The valid flag is set last, once the checks have passed. A failed parse
 * leaves payload and expiry as they were, so they describe the latest token only while isValid()
 * is true.
 */
#include "velmo_core/utils/JsonWebToken.h"

#include "velmo_core/utils/JsonReader.h"

#include <cmath>
#include <limits>

namespace velmo
{
namespace
{
int sextetOf (char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

/** "exp" in seconds as milliseconds, clamped so that outlandish values cannot overflow. */
juce::int64 expiryMillisecondsOf (const juce::var& exp)
{
    constexpr auto limit = std::numeric_limits<juce::int64>::max() / 1000;
    if (exp.isDouble())
    {
        const double seconds = (double) exp;
        if (std::isnan (seconds))
            return 0;
        // The cast drops the fraction before the multiplication, so 1.9 gives 1000; 9.0e15 times
        // 1000 still fits in 64 bits.
        return (juce::int64) juce::jlimit (-9.0e15, 9.0e15, seconds) * 1000;
    }
    return juce::jlimit (-limit, limit, (juce::int64) exp) * 1000;
}
} // namespace

std::string decodeBase64 (const std::string& text)
{
    std::string bytes;
    bytes.reserve (text.size() * 3 / 4);
    unsigned int pending = 0;
    int pendingBits = 0;
    for (const char c : text)
    {
        const int value = sextetOf (c);
        if (value < 0)
            break;
        // Six bits enter per character and eight leave per byte: for "TW", 19 and 22 make 1238,
        // and shifting off the 4 spare bits gives 77, the letter M.
        pending = (pending << 6) | (unsigned int) value;
        pendingBits += 6;
        if (pendingBits >= 8)
        {
            pendingBits -= 8;
            bytes.push_back ((char) ((pending >> pendingBits) & 0xFF));
        }
    }
    return bytes;
}

JsonWebToken::JsonWebToken (const juce::String& token)
{
    if (token.isNotEmpty())
        parse (token);
}

void JsonWebToken::parse (const juce::String& token)
{
    valid = false;
    empty = token.isEmpty();
    if (empty)
        return;

    const auto parts = juce::StringArray::fromTokens (token, ".", "");
    if (parts.size() != 3)
        return;

    const auto json = decodeBase64 (parts[1].toStdString());
    juce::var parsed;
    if (velmo::JsonReader::parse (juce::String::fromUTF8 (json.data(), (int) json.size()), parsed).failed())
        return;

    payload = parsed;
    expiry = expiryMillisecondsOf (payload.getProperty ("exp", 0));
    valid = true;
}

void JsonWebToken::clear()
{
    payload = juce::var();
    expiry = 0;
    valid = false;
    empty = true;
}

// Negative once the expiry has passed, and also when no expiry was read, since expiry is then 0.
juce::RelativeTime JsonWebToken::getTimeUntilExpiry() const
{
    return juce::RelativeTime::seconds ((double) (expiry - juce::Time::currentTimeMillis()) / 1000.0);
}
} // namespace velmo
