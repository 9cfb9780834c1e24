#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc::TextNumberForms
{
/** Six significant digits, shortest form (as %g): 0.5, 440, 12.3457, 1.23457e+06. */
juce::String general (double value);
/** Exactly n decimals for n of 1 or more; the general form otherwise. */
juce::String fixed (double value, int numDecimals);
/** The nearest integer, halves away from zero, as a 32-bit integer (saturating). */
int rounded (double value);
/** The rounded integer turned back into a double and written in the general form. */
juce::String roundedGeneral (double value);
/** Truncation toward zero to 32 bits, as a juce::var converts, but saturating for doubles and
    64-bit integers. */
int integerPart (const juce::var& value);
/** Truncation toward zero to 32 bits, saturating rather than overflowing; 0 for NaN. */
int saturatingTruncate (double value);

/** Keeps the characters of the text that are in the set, reads "," as "." and takes the leading
    decimal number (sign, digits, one point); 0 when there is none. */
double readNumber (const juce::String& text, const juce::String& allowedCharacters);
/** Keeps the characters in the set and reads them as atoi does; 0 when there is nothing to read. */
int readInteger (const juce::String& text, const juce::String& allowedCharacters);

inline const juce::String standardCharacters { "1234567890-.," };
} // namespace velmo::mvc::TextNumberForms
