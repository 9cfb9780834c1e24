/*
 * Turns a text into an array of characters with their upper-case forms and class flags, so that
 * sorting many texts does not query the character tables at each comparison. The constructor fills
 * the array up to and including the terminating zero, and both comparisons rely on that zero to
 * stop. compareNatural orders for people, ignoring case and reading digit runs as numbers; compare
 * orders strictly by character code and backs operator==. Two keys can therefore tie in
 * compareNatural and still be unequal, as "A" and "a" do.
 */
#include "velmo_core/utils/NaturalSortKey.h"

namespace velmo
{
NaturalSortKey::Character NaturalSortKey::classify (juce::juce_wchar c) noexcept
{
    std::uint8_t f = 0;
    if (juce::CharacterFunctions::isWhitespace (c))
        f |= space;
    if (juce::CharacterFunctions::isDigit (c))
        f |= digit;
    if (c >= '0' && c <= '9')
        f |= asciiDigit;
    if (juce::CharacterFunctions::isLetterOrDigit (c))
        f |= letterOrDigit;
    const auto u = juce::CharacterFunctions::toUpperCase (c);
    if (juce::CharacterFunctions::isLetterOrDigit (u))
        f |= upperLetterOrDigit;
    return { c, u, f };
}

NaturalSortKey::NaturalSortKey (const juce::String& text)
{
    // The character tables asked once for the ASCII range (the program never changes its
    // locale), for other characters as they come.
    static const auto ascii = [] {
        std::array<Character, 128> table {};
        for (juce::juce_wchar c = 0; c < 128; ++c)
            table[(size_t) c] = classify (c);
        return table;
    }();
    // UTF-8 needs at least one byte per character, so this is room enough for the text and its
    // terminator.
    chars.reserve (text.getNumBytesAsUTF8() + 1);
    for (auto p = text.getCharPointer();; ++p)
    {
        const auto c = *p;
        chars.push_back (c >= 0 && c < 128 ? ascii[(size_t) c] : classify (c));
        if (c == 0)
            break;
    }
}

bool NaturalSortKey::operator== (const NaturalSortKey& other) const noexcept
{
    return compare (*this, other) == 0;
}

int NaturalSortKey::compareNatural (const NaturalSortKey& a, const NaturalSortKey& b) noexcept
{
    // Digit runs compared by value: right-aligned (the longer run is larger, else the first
    // difference decides); a run starting with zero is compared as a fraction, from the left.
    const auto compareRight = [] (size_t i, size_t j, const NaturalSortKey& x, const NaturalSortKey& y) {
        // The first difference is only remembered, because a longer run outweighs it: for 2
        // against 10 the bias becomes 1, then the first run ends and -1 is returned.
        for (int bias = 0;; ++i, ++j)
        {
            const bool d1 = (x.chars[i].flags & digit) != 0, d2 = (y.chars[j].flags & digit) != 0;
            if (! (d1 || d2))
                return bias;
            if (! d1)
                return -1;
            if (! d2)
                return 1;
            if (x.chars[i].c != y.chars[j].c && bias == 0)
                bias = x.chars[i].c < y.chars[j].c ? -1 : 1;
        }
    };
    const auto compareLeft = [] (size_t i, size_t j, const NaturalSortKey& x, const NaturalSortKey& y) {
        for (;; ++i, ++j)
        {
            const bool d1 = (x.chars[i].flags & digit) != 0, d2 = (y.chars[j].flags & digit) != 0;
            if (! (d1 || d2))
                return 0;
            if (! d1)
                return -1;
            if (! d2)
                return 1;
            if (x.chars[i].c < y.chars[j].c)
                return -1;
            if (x.chars[i].c > y.chars[j].c)
                return 1;
        }
    };

    size_t i = 0, j = 0;
    for (bool firstLoop = true;; firstLoop = false)
    {
        const bool space1 = (a.chars[i].flags & space) != 0, space2 = (b.chars[j].flags & space) != 0;
        // Leading whitespace is ignored, but later on whitespace in one text alone decides: "a b"
        // comes before "ab", while "a " comes after "a" because the ended text goes first.
        if (! firstLoop && (space1 != space2))
        {
            if (a.chars[i].c == 0)
                return -1;
            if (b.chars[j].c == 0)
                return 1;
            return space2 ? 1 : -1;
        }
        while ((a.chars[i].flags & space) != 0)
            ++i;
        while ((b.chars[j].flags & space) != 0)
            ++j;

        if ((a.chars[i].flags & asciiDigit) != 0 && (b.chars[j].flags & asciiDigit) != 0)
        {
            // A zero at the head of either run selects the fraction rule, so "a02" comes before
            // "a1" at the first digit.
            const int result = (a.chars[i].c == '0' || b.chars[j].c == '0') ? compareLeft (i, j, a, b) : compareRight (i, j, a, b);
            if (result != 0)
                return result;
        }

        auto c1 = a.chars[i].c, c2 = b.chars[j].c;
        std::uint8_t alphaNum = letterOrDigit;
        if (c1 != c2)
        {
            c1 = a.chars[i].upper;
            c2 = b.chars[j].upper;
            alphaNum = upperLetterOrDigit;
        }
        if (c1 == c2)
        {
            if (c1 == 0)
                return 0;
        }
        else
        {
            // Letters and digits sort after everything else whatever their codes: "a_" comes
            // before "ab", although the code of '_' is above that of 'B'. The terminator has
            // neither flag, so a text that ends here comes before one that goes on.
            const bool alphaNum1 = (a.chars[i].flags & alphaNum) != 0, alphaNum2 = (b.chars[j].flags & alphaNum) != 0;
            if (alphaNum2 && ! alphaNum1)
                return -1;
            if (alphaNum1 && ! alphaNum2)
                return 1;
            return c1 < c2 ? -1 : 1;
        }
        ++i;
        ++j;
    }
}

int NaturalSortKey::compare (const NaturalSortKey& a, const NaturalSortKey& b) noexcept
{
    const size_t n = juce::jmin (a.chars.size(), b.chars.size());
    for (size_t i = 0; i < n; ++i)
        if (a.chars[i].c != b.chars[i].c)
            return a.chars[i].c < b.chars[i].c ? -1 : 1;
    // A prefix is already settled in the loop, where its terminator meets a larger character.
    return a.chars.size() == b.chars.size() ? 0 : (a.chars.size() < b.chars.size() ? -1 : 1);
}
} // namespace velmo
