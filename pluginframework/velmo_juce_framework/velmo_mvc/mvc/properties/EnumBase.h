#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
/** One declared enumeration constant: the enumeration's name, the constant's value and its
    position in the declaration (-1 for the empty constant). */
struct EnumBase
{
    EnumBase() = default;
    EnumBase (const juce::Identifier& enumName, const juce::var& constantValue, int constantIndex)
        : name (enumName), value (constantValue), index (constantIndex) {}

    bool operator== (const EnumBase& other) const
    {
        return name == other.name && value == other.value && index == other.index;
    }
    bool operator!= (const EnumBase& other) const { return ! operator== (other); }

    bool isEmpty() const noexcept { return index < 0; }

    juce::Identifier name;
    juce::var value;
    int index = -1;
};
} // namespace velmo::mvc
