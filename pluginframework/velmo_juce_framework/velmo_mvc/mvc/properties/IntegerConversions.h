#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

namespace velmo::mvc
{
/** A double as a 64-bit integer: truncated toward zero, and saturated at the type's limits
    where a plain cast would be undefined (2^63 and beyond, -2^63 and below). NaN gives 0. */
inline juce::int64 saturatingInt64 (double value) noexcept
{
    constexpr auto twoToThe63 = 9223372036854775808.0; // the first double above the range
    if (std::isnan (value))
        return 0;
    if (value >= twoToThe63)
        return std::numeric_limits<juce::int64>::max();
    if (value < -twoToThe63)
        return std::numeric_limits<juce::int64>::min();
    return (juce::int64) value;
}

/** The leading integer of a text: blanks skipped, a sign ("-", and "+" when allowed), then
    decimal digits up to the first other character; 0 when there are none. Saturates at the
    64-bit limits instead of wrapping. */
inline juce::int64 int64FromText (const juce::String& text, bool allowPlusSign = true) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;
    if (*p == '-' || (allowPlusSign && *p == '+'))
        negative = p.getAndAdvance() == '-';

    constexpr auto limit = (juce::uint64) std::numeric_limits<juce::int64>::max() + 1; // 2^63
    juce::uint64 magnitude = 0;
    for (; p.isDigit(); ++p)
    {
        const auto digit = (juce::uint64) (*p - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit; // never past 2^63
    }

    if (negative)
        return magnitude >= limit ? std::numeric_limits<juce::int64>::min() : -(juce::int64) magnitude;
    return magnitude >= limit ? std::numeric_limits<juce::int64>::max() : (juce::int64) magnitude;
}

/** A value as a 64-bit integer the way juce::var converts it (truncation toward zero, a text by
    its leading integer), but saturating: doubles beyond the range and texts with too many
    digits give the nearest limit. */
inline juce::int64 toInt64Saturating (const juce::var& value) noexcept
{
    if (value.isDouble())
        return saturatingInt64 (static_cast<double> (value));
    if (value.isString())
        return int64FromText (value.toString(), false); // juce::var reads no "+" sign
    return static_cast<juce::int64> (value);
}
} // namespace velmo::mvc
