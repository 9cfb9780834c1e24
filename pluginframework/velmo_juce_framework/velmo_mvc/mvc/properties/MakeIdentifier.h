#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
/** An identifier from text; the null identifier for empty text (which juce::Identifier refuses). */
inline juce::Identifier makeIdentifier (const juce::String& text)
{
    return text.isEmpty() ? juce::Identifier() : juce::Identifier (text);
}
} // namespace velmo::mvc
