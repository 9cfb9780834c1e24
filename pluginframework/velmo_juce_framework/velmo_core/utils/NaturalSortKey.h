#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmo
{
/** A text decoded once for sorting many times: ordering two keys gives the same result as
    juce::String::compareNatural (case-insensitive) and juce::String::compare on the texts,
    without decoding them or asking the character tables again on every comparison. */
class NaturalSortKey
{
public:
    NaturalSortKey() : NaturalSortKey (juce::String()) {}
    explicit NaturalSortKey (const juce::String& text);

    /** As a.compareNatural (b, false) on the two texts: negative, zero or positive. */
    static int compareNatural (const NaturalSortKey& a, const NaturalSortKey& b) noexcept;
    /** As a.compare (b) on the two texts. */
    static int compare (const NaturalSortKey& a, const NaturalSortKey& b) noexcept;

    bool operator== (const NaturalSortKey& other) const noexcept { return chars == other.chars; }
    bool operator!= (const NaturalSortKey& other) const noexcept { return chars != other.chars; }

private:
    enum Flags : std::uint8_t
    {
        space = 1,       // what the text pointer counts as white space
        digit = 2,       // what the digit runs count as a digit
        asciiDigit = 4,  // what starts a digit run
        letterOrDigit = 8,
        upperLetterOrDigit = 16 // of the character's upper case
    };

    // One entry per character, the terminating zero included.
    std::vector<juce::juce_wchar> chars, upper;
    std::vector<std::uint8_t> flags;
};
} // namespace velmo
