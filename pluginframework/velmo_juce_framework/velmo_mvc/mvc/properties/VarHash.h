#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
/** Hashes a juce::var by its kind, so that a look-up finds a value only in the kind it was
    stored with (either integer width finds an integer, a double or a text does not); equal
    hashes are then confirmed by juce::var equality. */
struct VarHash
{
    size_t operator() (const juce::var& value) const;
};

struct VarEqual
{
    bool operator() (const juce::var& a, const juce::var& b) const { return a == b; }
};
} // namespace velmo::mvc
