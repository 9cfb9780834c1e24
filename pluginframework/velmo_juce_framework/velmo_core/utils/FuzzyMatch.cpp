#include "velmo_core/utils/FuzzyMatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace velmo
{
namespace
{
using Char = juce::juce_wchar;

/** Room for a short text's worth of elements on the stack, on the heap beyond that. The
    elements are left uninitialised. */
template <typename T, size_t inlineCapacity>
class Scratch
{
public:
    explicit Scratch (size_t size)
    {
        if (size > inlineCapacity)
        {
            heap.resize (size);
            data = heap.data();
        }
    }

    T* get() noexcept { return data; }

private:
    std::array<T, inlineCapacity> local;
    std::vector<T> heap;
    T* data = local.data();

    JUCE_DECLARE_NON_COPYABLE (Scratch)
};

/** The case shape of a candidate position, for the hump and separator bonuses. */
enum Shape : std::uint8_t
{
    humpBefore = 1,     // the character before is lower-case and this one upper-case
    separatorBefore = 2 // the character before is a space, "-" or "_"
};

bool isSeparator (Char c) { return c == ' ' || c == '-' || c == '_'; }

/** The character functions over the ASCII range, asked once of JUCE itself so that the
    quick path below agrees with the character-by-character one. */
struct AsciiClasses
{
    // The kinds of a character, placed so that a position's shape comes out of the kinds of
    // the character before it and its own with shifts and masks alone.
    static constexpr std::uint8_t lowerCase = 1, upperCase = 2, separator = 4;
    static_assert (humpBefore == 1 && separatorBefore == 2);

    AsciiClasses()
    {
        for (Char c = 0; c < 128; ++c)
        {
            lower[(size_t) c] = juce::CharacterFunctions::toLowerCase (c);
            kinds[(size_t) c] = (std::uint8_t) ((juce::CharacterFunctions::isLowerCase (c) ? lowerCase : 0)
                                                | (juce::CharacterFunctions::isUpperCase (c) ? upperCase : 0)
                                                | (isSeparator (c) ? separator : 0));
        }
    }

    /** The shape of a position, from the kinds of the character before it and of its own. */
    static std::uint8_t shapeOf (std::uint8_t before, std::uint8_t at) noexcept
    {
        return (std::uint8_t) ((before & (at >> 1) & humpBefore) | ((before >> 1) & separatorBefore));
    }

    std::array<Char, 128> lower {};
    std::array<std::uint8_t, 128> kinds {};
};

const AsciiClasses& asciiClasses()
{
    static const AsciiClasses classes;
    return classes;
}

std::vector<Char> charactersOf (const juce::String& s)
{
    std::vector<Char> chars;
    chars.reserve ((size_t) s.length());
    for (auto p = s.getCharPointer(); ! p.isEmpty(); ++p)
        chars.push_back (*p);
    return chars;
}

std::uint8_t shapeOf (Char previous, Char current)
{
    std::uint8_t shape = 0;
    if (juce::CharacterFunctions::isLowerCase (previous) && juce::CharacterFunctions::isUpperCase (current))
        shape |= humpBefore;
    if (isSeparator (previous))
        shape |= separatorBefore;
    return shape;
}

/** A text read once: its characters lower-cased and, when asked, the case shape of each
    position. ASCII text is read byte by byte into buffers on the stack; other text goes
    through JUCE's own lower-casing, character by character. */
class DecodedText
{
public:
    DecodedText (const juce::String& text, bool withShapes)
        : bytes (text.toRawUTF8()), capacity (std::strlen (bytes)), lowerBuffer (capacity), shapeBuffer (withShapes ? capacity : 0)
    {
        lower = lowerBuffer.get();
        shapes = withShapes ? shapeBuffer.get() : nullptr;
        if (! readAscii())
            readAny (text);
    }

    const Char* lower = nullptr;
    const std::uint8_t* shapes = nullptr; // null unless asked for
    int length = 0;

private:
    bool readAscii()
    {
        const auto& classes = asciiClasses();
        auto* out = lowerBuffer.get();
        auto* shapeOut = shapes != nullptr ? shapeBuffer.get() : nullptr;
        int n = 0;
        std::uint8_t kindBefore = 0; // nothing before the first character
        for (;; ++n)
        {
            const auto byte = (unsigned) (unsigned char) bytes[n];
            if (byte == 0)
                break;
            if (byte >= 128)
                return false;
            out[n] = classes.lower[byte];
            const auto kind = classes.kinds[byte];
            if (shapeOut != nullptr)
                shapeOut[n] = AsciiClasses::shapeOf (kindBefore, kind);
            kindBefore = kind;
        }
        length = n;
        return true;
    }

    void readAny (const juce::String& text)
    {
        lowerCopy = charactersOf (text.toLowerCase());
        auto asWritten = charactersOf (text);
        if (asWritten.size() != lowerCopy.size())
            asWritten = lowerCopy; // lower-casing changed the length: take the case from the copy
        lower = lowerCopy.data();
        length = (int) lowerCopy.size();
        if (shapes != nullptr)
        {
            shapeCopy.assign (lowerCopy.size(), 0);
            for (size_t i = 1; i < asWritten.size(); ++i)
                shapeCopy[i] = shapeOf (asWritten[i - 1], asWritten[i]);
            shapes = shapeCopy.data();
        }
    }

    const char* const bytes; // the text as UTF-8, read in place
    const size_t capacity;   // its length in bytes: no fewer than its characters
    Scratch<Char, 256> lowerBuffer;
    Scratch<std::uint8_t, 256> shapeBuffer;
    std::vector<Char> lowerCopy;
    std::vector<std::uint8_t> shapeCopy;

    JUCE_DECLARE_NON_COPYABLE (DecodedText)
};

struct Texts
{
    const Char* query;
    int queryLength;
    const Char* candidate;
    const std::uint8_t* shapes;
    int candidateLength;
};

/** The bonus of a match at ci for where it lies: the start, a camel-case hump, after a
    separator. Added one part at a time, as the score has always been summed. */
template <typename Real>
void addPositionBonus (Real& total, const std::uint8_t* shapes, int ci)
{
    if (ci == 0)
    {
        total += (Real) 0.2f;
        return;
    }
    if ((shapes[ci] & humpBefore) != 0)
        total += (Real) 0.3f;
    if ((shapes[ci] & separatorBefore) != 0)
        total += (Real) 0.3f;
}

//==============================================================================
/** The search for any options: every level is computed as written, and results are
    remembered, since their value depends only on the query and candidate positions, the depth,
    and whether the level runs inside a skipping branch (a query of repeated letters would
    otherwise branch at every level).

    Only the levels below the entry call can be asked again: the main levels up to maxDepth and
    the skipping levels up to skipMaxDepth. While those fit in a small dense table it is used;
    beyond that (long names) the results are kept in a map holding only the positions that are
    actually visited, so memory follows the work instead of the product of the lengths. */
class RememberingSearch
{
public:
    RememberingSearch (const Texts& texts, const FuzzyMatchOptions& options, int entryDepth)
        : t (texts),
          firstLevel ((juce::int64) entryDepth + 1),
          mainLevels (std::max<juce::int64> (0, (juce::int64) options.maxDepth - firstLevel)),
          skipLevels (std::max<juce::int64> (0, (juce::int64) options.skipMaxDepth - firstLevel))
    {
        const auto entries = (juce::uint64) (mainLevels + skipLevels) * (juce::uint64) t.queryLength * (juce::uint64) t.candidateLength;
        if (entries <= maxDenseEntries)
            dense.assign ((size_t) entries, unknown);
    }

    float score (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip)
    {
        if (qi >= t.queryLength || ci >= t.candidateLength || depth >= options.maxDepth)
            return 0.0f;

        const auto level = (juce::int64) depth - firstLevel;
        if (qi < 0 || ci < 0 || level < 0 || level >= (inSkip ? skipLevels : mainLevels))
            return compute (qi, ci, depth, options, inSkip); // the entry call: never asked again

        const auto index = (((juce::uint64) (inSkip ? mainLevels + level : level)) * (juce::uint64) t.queryLength + (juce::uint64) qi)
                               * (juce::uint64) t.candidateLength
                           + (juce::uint64) ci;
        if (! dense.empty())
        {
            auto& slot = dense[(size_t) index];
            if (std::isnan (slot))
                slot = compute (qi, ci, depth, options, inSkip);
            return slot;
        }

        if (auto found = sparse.find (index); found != sparse.end())
            return found->second;
        const auto result = compute (qi, ci, depth, options, inSkip);
        sparse.emplace (index, result);
        return result;
    }

private:
    static constexpr juce::uint64 maxDenseEntries = 1u << 15; // 128 KB of floats
    static constexpr float unknown = std::numeric_limits<float>::quiet_NaN();

    float compute (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip);

    const Texts& t;
    const juce::int64 firstLevel, mainLevels, skipLevels;
    std::vector<float> dense;
    std::unordered_map<juce::uint64, float> sparse;
};

float RememberingSearch::compute (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip)
{
    const int d = depth + 1;
    float total = 1.0f, best = 0.0f;
    bool first = true, skipWins = false;
    int lastMatch = -1;

    while (ci < t.candidateLength)
    {
        if (t.query[qi] == t.candidate[ci])
        {
            if (first)
            {
                total += std::max (-0.05f * (float) ci, -0.5f);
                first = false;
            }
            total += ci == lastMatch + 1 ? 0.6f : -0.1f;
            addPositionBonus (total, t.shapes, ci);

            if (const auto alternative = score (qi, ci + 1, d, options, inSkip); alternative > best)
            {
                best = alternative;
                skipWins = false;
            }

            ++qi;
            lastMatch = ci;
            ++ci;
            if (qi >= t.queryLength)
                break;
        }
        else if (options.allowSkip)
        {
            auto skipOptions = options;
            skipOptions.maxDepth = options.skipMaxDepth;
            if (const auto alternative = 0.6f * score (qi + 1, ci + 1, d, skipOptions, true); alternative > best)
            {
                best = alternative;
                skipWins = true;
            }
            else
            {
                total -= 0.1f;
            }
            ++ci;
        }
        else
        {
            ++ci;
        }
    }

    total += -0.05f * (float) (t.candidateLength - qi);
    if (qi == t.queryLength && ! skipWins)
    {
        if (qi == ci)
            total *= 1.5f;
        else
            total += 1.5f;
    }
    return std::max (total, best);
}

//==============================================================================
/** The search when skipping ends one level below the entry (skipMaxDepth at most the entry
    depth + 2, as every caller has it), which gives the same scores as RememberingSearch with
    far less work:

    - Below the entry level no branch can skip, so a level started at (qi, ci) sums one
      greedy run from there (plain() below) and takes the best of that and of the levels it
      starts at each of its matches. The best over such a tree is the best plain total of the
      positions it reaches within the depth limit; each position is visited once per depth
      budget, and only summed the first time, since a total that did not beat the entry
      level's best then never beats it later (best only grows).
    - A skip branch of the entry level is one plain run. Whether 0.6 times it beats the best
      so far is first judged on an estimate in double precision, which needs no run of its
      own: a run from s sums the same steps as the run from the first match f at or after s,
      plus one mismatch per position in between. Only when the estimate comes within the
      rounding margin of the best is the run summed exactly, so the scores stay bit for bit
      those of the level-by-level sums. */
class QuickSearch
{
public:
    QuickSearch (const Texts& texts, const FuzzyMatchOptions& o)
        : t (texts),
          m (t.queryLength),
          n (t.candidateLength),
          options (o),
          // A float sum of at most 4n + 5 steps whose partial sums stay below 1.5 (2 + 1.1 n)
          // is off its exact value by less than this.
          margin (1.0e-5 + 5.0e-7 * ((double) n + 3.0) * ((double) n + 3.0)),
          budgetStore ((size_t) m * (size_t) (n + 1))
    {
    }

    static bool handles (const Texts& texts, const FuzzyMatchOptions& options, int depth)
    {
        const auto positions = (juce::int64) texts.queryLength * ((juce::int64) texts.candidateLength + 1);
        return (juce::int64) options.skipMaxDepth <= (juce::int64) depth + 2 && texts.candidateLength < 65535 && positions <= maxPositions;
    }

    /** The entry level: written out as RememberingSearch::compute, with the branches taken
        by explore() and skipAlternative(). */
    float score (int qi, int ci, int depth)
    {
        const int d = depth + 1;
        float total = 1.0f, best = 0.0f;
        bool first = true, skipWins = false;
        int lastMatch = -1;

        while (ci < n)
        {
            if (t.query[qi] == t.candidate[ci])
            {
                if (first)
                {
                    total += std::max (-0.05f * (float) ci, -0.5f);
                    first = false;
                }
                total += ci == lastMatch + 1 ? 0.6f : -0.1f;
                addPositionBonus (total, t.shapes, ci);

                float alternative = 0.0f;
                explore (qi, ci + 1, d, alternative);
                if (alternative > best)
                {
                    best = alternative;
                    skipWins = false;
                }

                ++qi;
                lastMatch = ci;
                ++ci;
                if (qi >= m)
                    break;
            }
            else if (options.allowSkip)
            {
                if (const auto alternative = skipAlternative (qi + 1, ci + 1, d, best); alternative > best)
                {
                    best = alternative;
                    skipWins = true;
                }
                else
                {
                    total -= 0.1f;
                }
                ++ci;
            }
            else
            {
                ++ci;
            }
        }

        total += -0.05f * (float) (n - qi);
        if (qi == m && ! skipWins)
        {
            if (qi == ci)
                total *= 1.5f;
            else
                total += 1.5f;
        }
        return std::max (total, best);
    }

private:
    static constexpr juce::int64 maxPositions = 1 << 17;

    /** The total of a level below the entry that starts at (qi, ci): one greedy run, every
        mismatch costing 0.1 when skipping is allowed (a skip there is worth 0). slope tells by
        how much the total moves per unit of its running sum (1.5 when the run ends multiplied). */
    template <typename Real>
    Real plain (int qi, int ci, Real* slope = nullptr) const
    {
        Real total = (Real) 1.0f;
        bool first = true;
        int lastMatch = -1;
        while (ci < n)
        {
            if (t.query[qi] == t.candidate[ci])
            {
                if (first)
                {
                    total += std::max ((Real) -0.05f * (Real) ci, (Real) -0.5f);
                    first = false;
                }
                total += ci == lastMatch + 1 ? (Real) 0.6f : (Real) -0.1f;
                addPositionBonus (total, t.shapes, ci);
                ++qi;
                lastMatch = ci;
                ++ci;
                if (qi >= m)
                    break;
            }
            else
            {
                if (options.allowSkip)
                    total -= (Real) 0.1f;
                ++ci;
            }
        }

        total += (Real) -0.05f * (Real) (n - qi);
        Real factor = (Real) 1.0f;
        if (qi == m)
        {
            if (qi == ci)
            {
                total *= (Real) 1.5f;
                factor = (Real) 1.5f;
            }
            else
            {
                total += (Real) 1.5f;
            }
        }
        if (slope != nullptr)
            *slope = factor;
        return total;
    }

    /** The largest total among the levels reachable from the level at (qi, ci) within the
        depth limit, raised into found; totals already weighed for this entry level are not
        weighed again. */
    void explore (int qi, int ci, int depth, float& found)
    {
        if (qi >= m || ci >= n || depth >= options.maxDepth)
            return;

        if (budgets == nullptr)
        {
            budgets = budgetStore.get();
            std::fill (budgets, budgets + (size_t) m * (size_t) (n + 1), (std::uint16_t) 0);
        }
        const auto budget = (std::uint16_t) std::min<juce::int64> ((juce::int64) options.maxDepth - depth, n + 1);
        auto& seen = budgets[(size_t) qi * (size_t) (n + 1) + (size_t) ci];
        if (seen >= budget)
            return;
        const bool weighed = seen != 0;
        seen = budget;

        if (! weighed)
            found = std::max (found, plain<float> (qi, ci));

        // The levels this one starts: one at each match of its greedy run.
        while (ci < n)
        {
            if (t.query[qi] == t.candidate[ci])
            {
                explore (qi, ci + 1, depth + 1, found);
                ++qi;
                ++ci;
                if (qi >= m)
                    break;
            }
            else
            {
                ++ci;
            }
        }
    }

    /** 0.6 times the skip branch started at (qi, ci) when that may beat best; otherwise 0,
        which beats no best. */
    float skipAlternative (int qi, int ci, int depth, float best)
    {
        if (qi >= m || ci >= n || depth >= options.skipMaxDepth)
            return 0.0f;

        // The first match of this query character at or after ci, and the run from there; a
        // run from an earlier start has one more mismatch per position in between, so the
        // estimate is a straight line in the start.
        if (qi != estimateQuery || ci > estimateStart)
        {
            int f = ci;
            while (f < n && t.query[qi] != t.candidate[f])
                ++f;
            double slope = 1.0;
            const double atStart = plain<double> (qi, f, &slope);
            estimateQuery = qi;
            estimateStart = f;
            estimatePerStart = slope * (options.allowSkip ? (double) 0.1f : 0.0);
            estimateBase = atStart - estimatePerStart * (double) f;
        }
        // What the estimate must reach for 0.6 times the branch, rounded, to beat best.
        if (best != neededFor)
        {
            neededFor = best;
            needed = std::max (0.0, (double) best / ((double) 0.6f * (1.0 + 1.0e-6))) - margin;
        }
        if (estimateBase + estimatePerStart * (double) ci < needed)
            return 0.0f;
        return 0.6f * std::max (plain<float> (qi, ci), 0.0f);
    }

    const Texts& t;
    const int m, n;
    const FuzzyMatchOptions& options;
    const double margin;
    Scratch<std::uint16_t, 512> budgetStore;
    std::uint16_t* budgets = nullptr; // per (qi, ci): the largest depth budget explored; cleared on first use

    int estimateQuery = -1, estimateStart = -1;
    double estimateBase = 0.0, estimatePerStart = 0.0, needed = 0.0;
    float neededFor = -1.0f;
};

float scoreTexts (const Texts& t, const FuzzyMatchOptions& options, int queryStart, int candidateStart, int depth)
{
    if (queryStart < 0 || candidateStart < 0 || queryStart >= t.queryLength || candidateStart >= t.candidateLength
        || depth >= options.maxDepth)
        return 0.0f;
    if (QuickSearch::handles (t, options, depth))
        return QuickSearch (t, options).score (queryStart, candidateStart, depth);
    RememberingSearch search (t, options, depth);
    return search.score (queryStart, candidateStart, depth, options, false);
}

bool contains (const Char* text, int textLength, const Char* part, int partLength)
{
    if (partLength == 0)
        return true;
    for (int i = 0; i + partLength <= textLength; ++i)
        if (text[i] == part[0] && std::equal (part + 1, part + partLength, text + i + 1))
            return true;
    return false;
}
} // namespace

float fuzzyMatchScore (const juce::String& query,
                       const juce::String& candidate,
                       const FuzzyMatchOptions& options,
                       int queryStart,
                       int candidateStart,
                       int depth)
{
    const DecodedText q (query, false), c (candidate, true);
    return scoreTexts ({ q.lower, q.length, c.lower, c.shapes, c.length }, options, queryStart, candidateStart, depth);
}

FuzzyQuery::FuzzyQuery (const juce::String& query, const FuzzyMatchOptions& o) : options (o)
{
    const DecodedText q (query, false);
    lowerQuery.assign (q.lower, q.lower + q.length);
}

float FuzzyQuery::score (const juce::String& candidate, bool* containsQuery) const
{
    const DecodedText c (candidate, true);
    return scorePrepared (c.lower, c.shapes, c.length, containsQuery);
}

int FuzzyQuery::prepare (const juce::String& candidate, std::vector<juce::juce_wchar>& lower, std::vector<std::uint8_t>& shapes)
{
    const DecodedText c (candidate, true);
    lower.insert (lower.end(), c.lower, c.lower + c.length);
    shapes.insert (shapes.end(), c.shapes, c.shapes + c.length);
    return c.length;
}

float FuzzyQuery::scorePrepared (const juce::juce_wchar* lower, const std::uint8_t* shapes, int length, bool* containsQuery) const
{
    const int queryLength = (int) lowerQuery.size();
    if (containsQuery != nullptr)
        *containsQuery = contains (lower, length, lowerQuery.data(), queryLength);
    return scoreTexts ({ lowerQuery.data(), queryLength, lower, shapes, length }, options, 0, 0, 0);
}
} // namespace velmo
