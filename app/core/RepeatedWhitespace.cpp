/*
 * Copies the text one character at a time and skips a whitespace character when the next one is
 * whitespace too, so "a \tb" becomes "a\tb".
 */
#include "app/core/RepeatedWhitespace.h"

namespace velmo::malvor::common
{
juce::String removeRepeatedWhitespace (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // At the last character, p + 1 reads the terminating null, which is not whitespace, so a
        // single trailing blank stays.
        if (juce::CharacterFunctions::isWhitespace (c) && juce::CharacterFunctions::isWhitespace (*(p + 1)))
            continue;
        result += c;
    }
    return result;
}
} // namespace velmo::malvor::common
