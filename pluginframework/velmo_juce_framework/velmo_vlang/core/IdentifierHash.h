#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::vlang
{
/** Hash of a juce::Identifier for unordered containers. Identifiers are pooled, so equal
    names share one character buffer and its address identifies the name. */
struct IdentifierHash
{
    size_t operator() (const juce::Identifier& identifier) const noexcept
    {
        return std::hash<const void*> {} (static_cast<const void*> (identifier.getCharPointer().getAddress()));
    }
};
} // namespace velmo::vlang
