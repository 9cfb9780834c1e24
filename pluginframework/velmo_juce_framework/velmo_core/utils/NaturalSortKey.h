#pragma once

#include <juce_core/juce_core.h>

#include <array>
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

    bool operator== (const NaturalSortKey& other) const noexcept;
    bool operator!= (const NaturalSortKey& other) const noexcept { return ! operator== (other); }

private:
    enum Flags : std::uint8_t
    {
        space = 1,       // what the text pointer counts as white space
        digit = 2,       // what the digit runs count as a digit
        asciiDigit = 4,  // what starts a digit run
        letterOrDigit = 8,
        upperLetterOrDigit = 16 // of the character's upper case
    };

    struct Character
    {
        juce::juce_wchar c, upper;
        std::uint8_t flags;
    };
    static Character classify (juce::juce_wchar c) noexcept;

    // One entry per character, the terminating zero included.
    std::vector<Character> chars;
};
} // namespace velmo
