#include "velmo_core/utils/FuzzyMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

/** The recursive score. Its value depends only on its arguments, so results are
    remembered: a query of repeated letters would otherwise branch at every level
    (10 levels of up to one branch per query character). */
class Search
{
public:
    Search (const Texts& texts, const FuzzyMatchOptions& options)
        : t (texts),
          queryLength ((int) t.query.size()),
          candidateLength ((int) t.candidate.size()),
          depthLimit (std::max (options.maxDepth, options.skipMaxDepth))
    {
        const auto entries = (size_t) (queryLength + 1) * (size_t) (candidateLength + 1) * (size_t) (depthLimit + 1) * 2;
        if (depthLimit >= 0 && depthLimit <= 64 && entries <= maxMemoEntries)
            memo.assign (entries, unknown);
    }

    float score (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip)
    {
        if (qi >= queryLength || ci >= candidateLength || depth >= options.maxDepth)
            return 0.0f;
        if (memo.empty() || depth < 0 || depth > depthLimit)
            return compute (qi, ci, depth, options, inSkip);

        auto& slot = memo[(((size_t) inSkip * (size_t) (depthLimit + 1) + (size_t) depth) * (size_t) (queryLength + 1) + (size_t) qi)
                              * (size_t) (candidateLength + 1)
                          + (size_t) ci];
        if (std::isnan (slot))
            slot = compute (qi, ci, depth, options, inSkip);
        return slot;
    }

private:
    static constexpr size_t maxMemoEntries = 1u << 22;
    static constexpr float unknown = std::numeric_limits<float>::quiet_NaN();

    float compute (int qi, int ci, int depth, const FuzzyMatchOptions& options, bool inSkip);

    const Texts& t;
    const int queryLength, candidateLength, depthLimit;
    std::vector<float> memo;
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

/** Whether every query character from qi on appears in the candidate from ci on, in order. */
bool matchesInOrder (const Texts& t, size_t qi, size_t ci)
{
    for (; qi < t.query.size(); ++qi, ++ci)
    {
        while (ci < t.candidate.size() && t.candidate[ci] != t.query[qi])
            ++ci;
        if (ci >= t.candidate.size())
            return false;
    }
    return true;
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
    if (queryStart < 0 || candidateStart < 0 || (size_t) queryStart >= t.query.size()
        || ! matchesInOrder (t, (size_t) queryStart, (size_t) candidateStart))
        return 0.0f;
    Search search (t, options);
    return search.score (queryStart, candidateStart, depth, options, false);
}
} // namespace velmo
