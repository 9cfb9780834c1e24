/*
 * Lays out and paints one list row from three colour sets, an optional icon and an optional dot.
 * The fill, dot and icon are drawn in paint, while the text belongs to a child label that holds
 * its own colour and bounds. State changes therefore have to push the text colour into the label,
 * and icon changes have to run the layout again.
 */
#include "app/ui/layout/PortListCell.h"

#include "app/ui/layout/CellDrawing.h"

namespace velmo::malvor::common::layout
{
PortListCell::PortListCell (const velmo::IndexPath& indexPath, int width, int height) : velmo::layout::ListCell (indexPath)
{
    getCustomLookAndFeel().setFontFunction ([] { return cellFont (0, 17.0f); });
    setUpCellLabel (label, getCustomLookAndFeel());
    addAndMakeVisible (label);
    setDoubleClickEnabled (true);
    // The cell size goes first because setSize can call resized at once, and resized reads the
    // cell size.
    setCellSize (width, height);
    setSize (width, height);
}

PortListCell::~PortListCell()
{
    // Detaches the label while the look and feel it was set up with still exists.
    label.setLookAndFeel (nullptr);
}

void PortListCell::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}

void PortListCell::setStateColours (size_t state, juce::Colour background, juce::Colour text, juce::Colour dot)
{
    colours.at (state) = { background, text, dot };
    // The label takes the colour of the row's current state, which need not be the state just set.
    label.setColour (juce::Label::textColourId, colours[getCurrentState()].text);
    repaint();
}

void PortListCell::setIcon (std::unique_ptr<juce::Drawable> newIcon)
{
    icon = std::move (newIcon);
    // The component's size has not changed, so the layout is run by hand; a null icon gives its
    // space back to the text.
    resized();
}

void PortListCell::setIconSize (int width, int height)
{
    iconSize = { width, height };
    resized();
}

void PortListCell::setDotVisible (bool visible)
{
    if (dotVisible == visible)
        return;
    dotVisible = visible;
    repaint();
}

void PortListCell::stateChanged()
{
    label.setColour (juce::Label::textColourId, colours[getCurrentState()].text);
    repaint();
}

void PortListCell::resized()
{
    const auto offset = getContentOffset();
    const auto insets = getBackgroundInsets();
    int x = offset.x + insets.x;
    // Worked example: a cell 200 wide with offset 10 and inset 2 puts the label at 12, 176 wide. A
    // 16 wide icon moves it to 33 and narrows it to 155, so the right edge stays at 188.
    int width = getCellWidth() - 2 * (offset.x + insets.x);
    if (icon != nullptr)
    {
        x += offset.x / 2 + iconSize.x;
        width -= offset.x / 2 + iconSize.x;
    }
    const int height = juce::jmax (0, getCellHeight() - 2 * (offset.y + insets.y));
    label.setBounds (x, (getCellHeight() - height) / 2, juce::jmax (0, width), height);
}

void PortListCell::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    const auto insets = getBackgroundInsets();
    const juce::Rectangle<float> area ((float) insets.x, (float) insets.y, (float) juce::jmax (0, getWidth() - 2 * insets.x),
                                       (float) juce::jmax (0, getHeight() - 2 * insets.y));
    // A row both highlighted and selected gets the fill of state 1 but the text and dot of state
    // 2.
    g.setColour (colours[isHighlighted() ? 1 : (isSelected() ? 2 : 0)].background);
    g.fillRoundedRectangle (area, cornerRadius);

    const float middle = (float) getCellHeight() / 2.0f;
    if (dotVisible)
    {
        g.setColour (colours[getCurrentState()].dot);
        // The dot is centred on the fill's left edge, so half of it lies outside: with inset 2 and
        // diameter 4 it spans 0 to 4.
        g.fillEllipse (juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre ({ (float) insets.x, middle }));
    }
    if (icon != nullptr)
    {
        const juce::Rectangle<float> box ((float) (insets.x + getContentOffset().x), middle - (float) iconSize.y / 2.0f, (float) iconSize.x,
                                          (float) iconSize.y);
        // The icon shrinks to fit its box but is never enlarged; a smaller one sits at the left,
        // vertically centred.
        icon->drawWithin (g, box, juce::RectanglePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid
                                                            | juce::RectanglePlacement::onlyReduceInSize),
                          1.0f);
    }
}
} // namespace velmo::malvor::common::layout
