#pragma once

#include <juce_core/juce_core.h>

namespace velmo
{
struct FuzzyMatchOptions
{
    int maxDepth = 10;     // recursion limit of the search
    int skipMaxDepth = 2;  // the limit inside a branch that skips a query character
    bool allowSkip = true; // whether a query character may be skipped
};

/** How well the query matches the candidate: higher is better, 0 is no match
    (the query's characters do not all appear in the candidate, in order, ignoring
    case). Rewards consecutive matches and matches at the start, at camel-case
    humps and after separators. Callers pass 0, 0, 0 for the last three. */
float fuzzyMatchScore (const juce::String& query,
                       const juce::String& candidate,
                       const FuzzyMatchOptions& options,
                       int queryStart = 0,
                       int candidateStart = 0,
                       int depth = 0);
} // namespace velmo
