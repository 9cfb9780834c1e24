/*
 * Paints a label in two passes over one text layout: a contour stroked along the glyph outlines,
 * then the filled letters on top. An opaque fill covers the pen's inner half, so about 2.5 of its
 * 5 pixels show around each letter.
 */
#include "app/ui/layout/gigview/ContourLookAndFeel.h"

namespace velmo::malvor::common::layout::gigview
{
void ContourLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (! label.isBeingEdited())
    {
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        g.setFont (font);
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // A 50-pixel area with a 20-pixel font gives 2 lines; an area lower than one line still
        // gets 1.
        const int lines = juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));

        juce::GlyphArrangement glyphs;
        // Text, area, justification, line count and scale must match drawFittedText below, or the
        // contour would shift off the letters.
        glyphs.addFittedText (font, label.getText(), (float) textArea.getX(), (float) textArea.getY(), (float) textArea.getWidth(),
                              (float) textArea.getHeight(), label.getJustificationType(), lines, 1.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        g.setColour (label.findColour (juce::Label::backgroundColourId));
        g.strokePath (outline, juce::PathStrokeType (contourThickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

        const auto textColour = label.findColour (juce::Label::textColourId);
        g.setColour (textColour.withMultipliedAlpha (alpha));
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(), lines, 1.0f);
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }
    g.drawRect (label.getLocalBounds());
}
} // namespace velmo::malvor::common::layout::gigview
