#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmo
{
struct FuzzyMatchOptions
{
    int maxDepth = 10;     // recursion limit of the search
    int skipMaxDepth = 2;  // the limit inside a branch that skips a query character
    bool allowSkip = true; // whether a query character may be skipped
};

/** How well the query matches the candidate, ignoring case: higher is better, 0 is no
    match at all. Rewards query characters found in order, consecutive matches and matches
    at the start, at camel-case humps and after separators; penalises late first matches,
    gaps, unmatched candidate characters and skipped query characters, so a partial match
    still scores. Callers pass 0, 0, 0 for the last three. */
float fuzzyMatchScore (const juce::String& query,
                       const juce::String& candidate,
                       const FuzzyMatchOptions& options,
                       int queryStart = 0,
                       int candidateStart = 0,
                       int depth = 0);

/** One query lower-cased once, for scoring many candidates against it: score() gives what
    fuzzyMatchScore (query, candidate, options) gives, and can tell from the same reading of
    the candidate whether the lower-cased candidate contains the lower-cased query. */
class FuzzyQuery
{
public:
    FuzzyQuery (const juce::String& query, const FuzzyMatchOptions& options);

    /** The score of the candidate; when containsQuery is given, it is set to whether the
        lower-cased candidate contains the lower-cased query. */
    float score (const juce::String& candidate, bool* containsQuery = nullptr) const;

    /** Reads a candidate once for scoring against any query: appends its characters,
        lower-cased, to lower and the case shape of each position to shapes (one entry per
        character in both), and answers with the number of characters appended. */
    static int prepare (const juce::String& candidate, std::vector<juce::juce_wchar>& lower, std::vector<std::uint8_t>& shapes);

    /** score() over a candidate read by prepare(): the same score and the same answer to
        containsQuery, with no reading of the text. */
    float scorePrepared (const juce::juce_wchar* lower, const std::uint8_t* shapes, int length, bool* containsQuery = nullptr) const;

private:
    std::vector<juce::juce_wchar> lowerQuery;
    FuzzyMatchOptions options;
};
} // namespace velmo
