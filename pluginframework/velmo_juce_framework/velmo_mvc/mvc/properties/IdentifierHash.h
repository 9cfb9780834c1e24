#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::mvc
{
/** Hashes an identifier by its text, so identifiers can key the standard hash containers. */
struct IdentifierHash
{
    size_t operator() (const juce::Identifier& id) const noexcept
    {
        return std::hash<juce::String>() (id.toString());
    }
};
} // namespace velmo::mvc

namespace velmo::mvc
{
/** An identifier from text; the null identifier for empty text (which juce::Identifier refuses). */
inline juce::Identifier makeIdentifier (const juce::String& text)
{
    return text.isEmpty() ? juce::Identifier() : juce::Identifier (text);
}
} // namespace velmo::mvc
