/*
 * Draws a tab-shaped caption on black, from a text and two colour pairs picked by the selected
 * flag. The setters in this file store a value and ask for a repaint; paint then reads the stored
 * state afresh, so they may be called in any order. The tab rectangle places the shape and the
 * caption and centres the strike-through line vertically.
 */
#include "app/ui/layout/gigview/PageSlot.h"

#include "velmo_core/data/FontResources.h"

namespace velmo::malvor::common::layout::gigview
{
namespace
{
constexpr float tabCorner = 8.0f;
constexpr short regularStyle = 1;
} // namespace

PageSlot::PageSlot() = default;
PageSlot::~PageSlot() = default;

void PageSlot::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void PageSlot::setRoundedTop (bool rounded)
{
    roundedTop = rounded;
    repaint();
}

void PageSlot::setBackgroundColour (juce::Colour colour, size_t index)
{
    if (index >= backgroundColours.size())
        return;
    backgroundColours[index] = colour;
    repaint();
}

void PageSlot::setTextColour (juce::Colour colour, size_t index)
{
    if (index >= textColours.size())
        return;
    textColours[index] = colour;
    repaint();
}

void PageSlot::setSelected (bool isSelected)
{
    selected = isSelected;
    repaint();
}

juce::Rectangle<int> PageSlot::getTabBounds() const
{
    const auto local = getLocalBounds();
    // Clamping keeps narrow components from giving a negative width. At 120 by 23 the tab is 112
    // by 22. The spare pixel row falls on the flat side: the bottom row when the top is rounded,
    // otherwise the top row.
    const int w = local.getWidth() < 9 ? 0 : local.getWidth() - 8;
    const int h = local.getHeight() < 2 ? 0 : local.getHeight() - 1;
    return { local.getX() + 4, roundedTop ? local.getY() : local.getY() + 1, w, h };
}

juce::Font PageSlot::getCaptionFont()
{
    return velmo::font::FontResources::getInstance()->getWithStyle (regularStyle, "IBMPlexSans").withPointHeight (14.0f);
}

void PageSlot::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    const auto tab = getTabBounds();
    const auto index = selected ? 1u : 0u;
    const auto font = getCaptionFont();
    if (! tab.isEmpty())
    {
        juce::Path shape;
        shape.addRoundedRectangle ((float) tab.getX(), (float) tab.getY(), (float) tab.getWidth(), (float) tab.getHeight(), tabCorner, tabCorner,
                                   roundedTop, roundedTop, ! roundedTop, ! roundedTop);
        g.setColour (backgroundColours[index]);
        g.fillPath (shape);
        g.setColour (textColours[index]);
        g.setFont (font);
        g.drawFittedText (text, tab, juce::Justification::centred, 1, 1.0f);
    }
    if (selected || ! crossedOut)
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // The line reaches 4 pixels past the text on either side. Its height is the baseline less a
    // fifth of the font height: centre 11, height 20 and ascent 15 give 11 - 10 + 15 - 4 = 12.
    const auto length = glyphs.getBoundingBox (0, -1, true).getWidth() + 8.0f;
    // On a whole pixel row, so that the line is one crisp pixel high.
    const auto y = (float) juce::roundToInt ((float) tab.getCentreY() - font.getHeight() / 2.0f + font.getAscent() - 0.2f * font.getHeight());
    g.setColour (textColours[index]);
    g.fillRect (juce::Rectangle<float> ((float) getWidth() / 2.0f - length / 2.0f, y, length, 1.0f));
}
} // namespace velmo::malvor::common::layout::gigview
