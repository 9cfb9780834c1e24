#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** The text without every whitespace character that another whitespace character directly
    follows: each run of whitespace keeps only its last character. Used to clean names the
    user typed (then trimmed at both ends). */
juce::String removeRepeatedWhitespace (const juce::String& text);
} // namespace velmo::malvor::common
