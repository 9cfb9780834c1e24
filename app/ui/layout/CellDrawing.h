#pragma once

#include "velmo_core/data/FontResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the browsers' list cells share when they draw: their font family and how a picture
// is placed at its own size.
namespace velmo::malvor::common::layout
{
/** "IBMPlexSans" in a style of the font resources (0 Light, 1 Regular, 2 Medium ...) at the height. */
inline juce::Font cellFont (short style, float height)
{
    return velmo::font::FontResources::getInstance()->getWithStyle (style, "IBMPlexSans").withHeight (height);
}

/** The picture's own size (its drawable bounds, whole pixels). */
inline juce::Point<int> ownSize (const juce::Drawable& drawable)
{
    const auto bounds = drawable.getDrawableBounds();
    return { juce::roundToInt (bounds.getWidth()), juce::roundToInt (bounds.getHeight()) };
}

/** Draws the picture at its own size with its centre at the point. */
inline void drawCentredAt (juce::Graphics& g, const juce::Drawable& drawable, juce::Point<float> centre, float opacity)
{
    const auto size = ownSize (drawable).toFloat();
    drawable.drawWithin (g, juce::Rectangle<float> (size.x, size.y).withCentre (centre), juce::RectanglePlacement::centred, opacity);
}

/** Draws the picture at its own size, its left edge at x, vertically centred in a row of the height. */
inline void drawAtLeft (juce::Graphics& g, const juce::Drawable& drawable, float x, float rowHeight, float opacity)
{
    const auto size = ownSize (drawable).toFloat();
    drawable.drawWithin (g, { x, (rowHeight - size.y) / 2.0f, size.x, size.y }, juce::RectanglePlacement::centred, opacity);
}

/** A label a cell owns: the cell's look-and-feel, centred-left, transparent, clicks passed on. */
inline void setUpCellLabel (juce::Label& label, juce::LookAndFeel& lookAndFeel)
{
    label.setLookAndFeel (&lookAndFeel);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setInterceptsMouseClicks (false, false);
}
} // namespace velmo::malvor::common::layout
