#include "velmo_core/utils/NaturalSortKey.h"

namespace velmo
{
NaturalSortKey::NaturalSortKey (const juce::String& text)
{
    const auto length = (size_t) text.length();
    chars.reserve (length + 1);
    upper.reserve (length + 1);
    flags.reserve (length + 1);
    for (auto p = text.getCharPointer();; ++p)
    {
        const auto c = *p;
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
        chars.push_back (c);
        upper.push_back (u);
        flags.push_back (f);
        if (c == 0)
            break;
    }
}

int NaturalSortKey::compareNatural (const NaturalSortKey& a, const NaturalSortKey& b) noexcept
{
    // Digit runs compared by value: right-aligned (the longer run is larger, else the first
    // difference decides); a run starting with zero is compared as a fraction, from the left.
    const auto compareRight = [] (size_t i, size_t j, const NaturalSortKey& x, const NaturalSortKey& y) {
        for (int bias = 0;; ++i, ++j)
        {
            const bool d1 = (x.flags[i] & digit) != 0, d2 = (y.flags[j] & digit) != 0;
            if (! (d1 || d2))
                return bias;
            if (! d1)
                return -1;
            if (! d2)
                return 1;
            if (x.chars[i] != y.chars[j] && bias == 0)
                bias = x.chars[i] < y.chars[j] ? -1 : 1;
        }
    };
    const auto compareLeft = [] (size_t i, size_t j, const NaturalSortKey& x, const NaturalSortKey& y) {
        for (;; ++i, ++j)
        {
            const bool d1 = (x.flags[i] & digit) != 0, d2 = (y.flags[j] & digit) != 0;
            if (! (d1 || d2))
                return 0;
            if (! d1)
                return -1;
            if (! d2)
                return 1;
            if (x.chars[i] < y.chars[j])
                return -1;
            if (x.chars[i] > y.chars[j])
                return 1;
        }
    };

    size_t i = 0, j = 0;
    for (bool firstLoop = true;; firstLoop = false)
    {
        const bool space1 = (a.flags[i] & space) != 0, space2 = (b.flags[j] & space) != 0;
        if (! firstLoop && (space1 != space2))
        {
            if (a.chars[i] == 0)
                return -1;
            if (b.chars[j] == 0)
                return 1;
            return space2 ? 1 : -1;
        }
        while ((a.flags[i] & space) != 0)
            ++i;
        while ((b.flags[j] & space) != 0)
            ++j;

        if ((a.flags[i] & asciiDigit) != 0 && (b.flags[j] & asciiDigit) != 0)
        {
            const int result = (a.chars[i] == '0' || b.chars[j] == '0') ? compareLeft (i, j, a, b) : compareRight (i, j, a, b);
            if (result != 0)
                return result;
        }

        auto c1 = a.chars[i], c2 = b.chars[j];
        std::uint8_t alphaNum = letterOrDigit;
        if (c1 != c2)
        {
            c1 = a.upper[i];
            c2 = b.upper[j];
            alphaNum = upperLetterOrDigit;
        }
        if (c1 == c2)
        {
            if (c1 == 0)
                return 0;
        }
        else
        {
            const bool alphaNum1 = (a.flags[i] & alphaNum) != 0, alphaNum2 = (b.flags[j] & alphaNum) != 0;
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
        if (a.chars[i] != b.chars[i])
            return a.chars[i] < b.chars[i] ? -1 : 1;
    return a.chars.size() == b.chars.size() ? 0 : (a.chars.size() < b.chars.size() ? -1 : 1);
}
} // namespace velmo
