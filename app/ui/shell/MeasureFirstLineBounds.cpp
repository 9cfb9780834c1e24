/*
 * Lays text out with JUCE at unlimited width and reports its first line's bounds; a null pointer
 * counts as empty text.
 */
#include "app/ui/shell/MeasureFirstLineBounds.h"

#include <limits>

namespace velmo::malvor::common
{
juce::Rectangle<float> measureFirstLineBounds (juce::Font& font, const char* utf8Text)
{
    juce::AttributedString text;
    text.append (juce::String::fromUTF8 (utf8Text != nullptr ? utf8Text : ""), font);

    juce::TextLayout layout;
    layout.createLayout (text, std::numeric_limits<float>::max());

    // getLine (0) needs an existing line.
    if (layout.getNumLines() == 0)
        return {};

    return layout.getLine (0).getLineBounds();
}
} // namespace velmo::malvor::common
