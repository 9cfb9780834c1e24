/*
 * Turns numbers into text and text back into numbers, with one shared rule for leaving the int
 * range: clamp, never overflow. Doubles reach int through saturatingTruncate, whether rounded
 * first or cut off directly. The two readers first drop every character outside the caller's set,
 * then scan by hand from the start and stop at the first character that no longer fits.
 */
#include "velmo_mvc/mvc/textconversion/TextNumberForms.h"

#include <cmath>
#include <limits>
#include <string>

namespace velmo::mvc::TextNumberForms
{
int saturatingTruncate (double value)
{
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for it.
    if (std::isnan (value))
        return 0;
    // Casting a double outside the int range is undefined, so both ends are caught before the
    // cast.
    if (value >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) value;
}

namespace
{
    juce::String keepOnly (const juce::String& text, const juce::String& allowedCharacters)
    {
        return text.retainCharacters (allowedCharacters);
    }
} // namespace

juce::String general (double value)
{
    return juce::String (value);
}

juce::String fixed (double value, int numDecimals)
{
    return numDecimals >= 1 ? juce::String (value, numDecimals) : general (value);
}

// The added half takes the sign of the value, so truncation then moves away from zero: 2.5 becomes
// 3 and -2.5 becomes -3.
int rounded (double value)
{
    // The largest double below one half, so that 0.49999999999999994 itself does not round up.
    return saturatingTruncate (value + std::copysign (0.49999999999999994, value));
}

juce::String roundedGeneral (double value)
{
    return general ((double) rounded (value));
}

int integerPart (const juce::var& value)
{
    if (value.isDouble())
        return saturatingTruncate (static_cast<double> (value));
    // A plain cast would keep just the low 32 bits of a large value, so it is clamped while still
    // 64 bits wide.
    if (value.isInt64())
        return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                                static_cast<juce::int64> (value));
    return static_cast<int> (value);
}

double readNumber (const juce::String& text, const juce::String& allowedCharacters)
{
    // With the standard characters "1,234.5" becomes "1.234.5" and reads as 1.234, because the
    // second point ends the number.
    const auto kept = keepOnly (text, allowedCharacters).replaceCharacter (',', '.');

    std::string number;
    auto p = kept.getCharPointer();
    if (*p == '-' || *p == '+')
        number += (char) p.getAndAdvance();

    // A sign or a point alone is no number, so digits are tracked separately.
    bool seenPoint = false, seenDigit = false;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c >= '0' && c <= '9')
        {
            number += (char) c;
            seenDigit = true;
        }
        else if (c == '.' && ! seenPoint)
        {
            number += '.';
            seenPoint = true;
        }
        else
        {
            break;
        }
    }

    if (! seenDigit)
        return 0.0;
    return juce::String (number).getDoubleValue();   // JUCE's reader ignores the C locale
}

int readInteger (const juce::String& text, const juce::String& allowedCharacters)
{
    const auto kept = keepOnly (text, allowedCharacters);

    auto p = kept.getCharPointer();
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = p.getAndAdvance() == '-';

    juce::int64 magnitude = 0;
    // Capping at 2147483648 in each step keeps long digit runs from overflowing 64 bits. The cap
    // is one above the int maximum so that -2147483648 can still be read; a positive value is cut
    // to 2147483647 at the end.
    for (; p.isDigit(); ++p)
        magnitude = std::min<juce::int64> (magnitude * 10 + (*p - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
} // namespace velmo::mvc::TextNumberForms
