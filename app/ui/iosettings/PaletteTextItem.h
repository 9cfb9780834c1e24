#pragma once

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
/** A text item of a multi-text label in a colour of the palette: a setting row's value label
    holds its value in colour 14 and its unit in colour 9. */
inline velmo::layout::MultiTextLabel::TextItem paletteTextItem (const juce::String& text, int colour)
{
    velmo::layout::MultiTextLabel::TextItem item;
    item.text = text;
    item.colour = layout::paletteColour (colour);
    return item;
}
} // namespace velmo::malvor::common
