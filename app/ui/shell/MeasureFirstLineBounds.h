#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmo::malvor::common
{
/** The bounds of the text's first line laid out in the font with no width limit: a line
    ends only where the text breaks it. Empty for a text with no line. Keeps no state. */
juce::Rectangle<float> measureFirstLineBounds (juce::Font& font, const char* utf8Text);
} // namespace velmo::malvor::common
