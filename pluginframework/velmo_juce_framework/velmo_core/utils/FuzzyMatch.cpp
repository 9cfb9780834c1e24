#include "velmo_core/utils/FuzzyMatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace velmo
{
namespace
{
struct Texts
{
    std::vector<juce::juce_wchar> query, candidate, candidateAsWritten;
};

std::vector<juce::juce_wchar> charactersOf (const juce::String& s)
{
    std::vector<juce::juce_wchar> chars;
    chars.reserve ((size_t) s.length());
    for (auto p = s.getCharPointer(); ! p.isEmpty(); ++p)
        chars.push_back (*p);
    return chars;
}

bool isSeparator (juce::juce_wchar c) { return c == ' ' || c == '-' || c == '_'; }

/** The recursive score. Its value depends only on its arguments (the query and candidate
    positions, the depth, and whether it runs inside a skipping branch), so results are
    remembered: a query of repeated letters would otherwise branch at every level.

    Only the levels below the entry call can be asked again: the main levels up to maxDepth and
    the skipping levels up to skipMaxDepth. While those fit in a small dense table it is used;
    beyond that (long names) the results are kept in a map holding only the positions that are
    actually visited, so memory follows the work instead of the product of the lengths. */
class Search
{
public:
    Search (const Texts& texts, const FuzzyMatchOptions& options, int entryDepth)
        : t (texts),
          queryLength ((int) t.query.size()),
          candidateLength ((int) t.candidate.size()),
          firstLevel ((juce::int64) entryDepth + 1),
          mainLevels (std::max<juce::int64> (0, (juce::int64) options.maxDepth - firstLevel)),
          skipLevels (std::max<juce::int64> (0, (juce::int64) options.skipMaxDepth - firstLevel))
    {
        const auto entries = (juce::uint64) (mainLevels + skipLevels) * (juce::uint64) queryLength * (juce::uint64) candidateLength;
        if (entries <= maxDenseEntries)
            dense.assign ((size_t) entries, unknown);
    }

    float score (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip)
    {
        if (qi >= queryLength || ci >= candidateLength || depth >= options.maxDepth)
            return 0.0f;

        const auto level = (juce::int64) depth - firstLevel;
        if (qi < 0 || ci < 0 || level < 0 || level >= (inSkip ? skipLevels : mainLevels))
            return compute (qi, ci, depth, options, inSkip); // the entry call: never asked again

        const auto index = (((juce::uint64) (inSkip ? mainLevels + level : level)) * (juce::uint64) queryLength + (juce::uint64) qi)
                               * (juce::uint64) candidateLength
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
    const int queryLength, candidateLength;
    const juce::int64 firstLevel, mainLevels, skipLevels;
    std::vector<float> dense;
    std::unordered_map<juce::uint64, float> sparse;
};

float Search::compute (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip)
{
    const int d = depth + 1;
    float total = 1.0f, best = 0.0f;
    bool first = true, skipWins = false;
    int lastMatch = -1;

    while (ci < candidateLength)
    {
        if (t.query[(size_t) qi] == t.candidate[(size_t) ci])
        {
            if (first)
            {
                total += std::max (-0.05f * (float) ci, -0.5f);
                first = false;
            }
            total += ci == lastMatch + 1 ? 0.6f : -0.1f;
            if (ci == 0)
            {
                total += 0.2f;
            }
            else
            {
                const auto previous = t.candidateAsWritten[(size_t) ci - 1];
                const auto current = t.candidateAsWritten[(size_t) ci];
                if (juce::CharacterFunctions::isLowerCase (previous) && juce::CharacterFunctions::isUpperCase (current))
                    total += 0.3f;
                if (isSeparator (previous))
                    total += 0.3f;
            }

            if (const auto alternative = score (qi, ci + 1, d, options, inSkip); alternative > best)
            {
                best = alternative;
                skipWins = false;
            }

            ++qi;
            lastMatch = ci;
            ++ci;
            if (qi >= queryLength)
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

    total += -0.05f * (float) (candidateLength - qi);
    if (qi == queryLength && ! skipWins)
    {
        if (qi == ci)
            total *= 1.5f;
        else
            total += 1.5f;
    }
    return std::max (total, best);
}
} // namespace

float fuzzyMatchScore (const juce::String& query,
                       const juce::String& candidate,
                       const FuzzyMatchOptions& options,
                       int queryStart,
                       int candidateStart,
                       int depth)
{
    Texts t { charactersOf (query.toLowerCase()), charactersOf (candidate.toLowerCase()), charactersOf (candidate) };
    if (t.candidate.size() != t.candidateAsWritten.size())
        t.candidateAsWritten = t.candidate; // lower-casing changed the length: compare case on the copy
    if (queryStart < 0 || candidateStart < 0 || (size_t) queryStart >= t.query.size() || (size_t) candidateStart >= t.candidate.size()
        || depth >= options.maxDepth)
        return 0.0f;
    Search search (t, options, depth);
    return search.score (queryStart, candidateStart, depth, options, false);
}
} // namespace velmo
