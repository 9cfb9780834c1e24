/*
 * Draws a list row that switches between an icon-only form and a full form as its parent changes
 * width. parentSizeChanged works out the collapsed flag and the label's opacity, and paint reads
 * both. State changes and the state setters go through chooseEntry, which picks the colour and
 * icon that paint uses. The side icons take space from the label, so setting one lays the row out
 * again.
 */
#include "app/ui/layout/DevicesListCell.h"

#include "app/ui/layout/CellDrawing.h"

namespace velmo::malvor::common::layout
{
DevicesListCell::DevicesListCell (const velmo::IndexPath& indexPath, juce::Range<int> collapseAndWidth, int height)
    : velmo::layout::ListCell (indexPath), collapseWidth ((float) collapseAndWidth.getStart())
{
    getCustomLookAndFeel().setFontFunction ([] { return cellFont (1, 17.0f); });
    setUpCellLabel (label, getCustomLookAndFeel());
    // Added hidden: parentSizeChanged shows the label once the parent is wider than the collapse
    // width.
    addChildComponent (label);
    setWantsKeyboardFocus (false);
    setCellSize (collapseAndWidth.getEnd(), height);
    setSize (collapseAndWidth.getEnd(), height);
}

DevicesListCell::~DevicesListCell()
{
    label.setLookAndFeel (nullptr);
}

void DevicesListCell::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}

void DevicesListCell::setTextColour (juce::Colour colour)
{
    label.setColour (juce::Label::textColourId, colour);
}

void DevicesListCell::setLeftIcon (std::unique_ptr<juce::Drawable> icon)
{
    leftIcon = std::move (icon);
    resized();
    repaint();
}

void DevicesListCell::setRightIcon (std::unique_ptr<juce::Drawable> icon)
{
    rightIcon = std::move (icon);
    resized();
    repaint();
}

void DevicesListCell::setStateColour (size_t state, juce::Colour colour)
{
    entries.at (state).colour = colour;
    chooseEntry();
    repaint();
}

void DevicesListCell::setStateIcon (size_t state, std::unique_ptr<juce::Drawable> icon)
{
    entries.at (state).icon = std::move (icon);
    chooseEntry();
    repaint();
}

void DevicesListCell::setSelectionMarkerColour (juce::Colour colour)
{
    selectionMarkerColour = colour;
    repaint();
}

void DevicesListCell::setBadgeColours (juce::Colour background, juce::Colour text)
{
    badgeBackground = background;
    badgeText = text;
    repaint();
}

void DevicesListCell::setBadgeVisible (bool visible)
{
    if (badgeVisible == visible)
        return;
    badgeVisible = visible;
    repaint();
}

// current points into this cell's own array, so replacing an entry's colour or icon leaves the
// pointer valid.
void DevicesListCell::chooseEntry()
{
    // Highlight wins over selection.
    current = &entries[isHighlighted() ? 1 : (isSelected() ? 2 : 0)];
}

void DevicesListCell::stateChanged()
{
    chooseEntry();
    repaint();
}

void DevicesListCell::parentSizeChanged()
{
    auto* parent = getParentComponent();
    // The cell's width is the divisor below, so a row without a width is left as it is.
    if (getWidth() <= 0 || parent == nullptr)
        return;
    const auto parentWidth = (float) parent->getWidth();
    collapsed = collapseWidth >= parentWidth;
    // With collapse width 64 and cell width 256, a parent 128 wide gives 0.25 and one 320 wide
    // gives 1. Wider parents give more than 1, which is why both the label and paint limit the
    // value.
    labelAlpha = collapseWidth < parentWidth ? (parentWidth - collapseWidth) / (float) getWidth() : 0.0f;
    label.setAlpha (juce::jmin (1.0f, labelAlpha.load()));
    label.setVisible (labelAlpha > 0.0f);
    setTooltip (collapsed ? label.getText() : juce::String());
    repaint();
}

void DevicesListCell::resized()
{
    const auto offset = getContentOffset();
    const auto width = getCellWidth();
    // With offset 10, a left icon 24 wide and a right icon 16 wide in a cell of 256, the label
    // starts at 44 and is 166 wide. It ends at 210, one offset before the right icon that paint
    // draws at 220.
    const int x = leftIcon != nullptr ? 2 * offset.x + ownSize (*leftIcon).x : offset.x;
    const int labelWidth = rightIcon != nullptr ? width - x - 3 * offset.x - ownSize (*rightIcon).x : width - x - offset.x;
    const int labelHeight = getCellHeight() - 2 * offset.y;
    label.setBounds (x, (getCellHeight() - labelHeight) / 2, juce::jmax (0, labelWidth), juce::jmax (0, labelHeight));
}

void DevicesListCell::paint (juce::Graphics& g)
{
    const auto height = (float) getCellHeight();
    // The collapsed form returns before the fill, so the state's colour and the badge appear only
    // in the full form.
    if (collapsed)
    {
        if (current->icon != nullptr)
            drawCentredAt (g, *current->icon, { collapseWidth / 2.0f, height / 2.0f }, 1.0f);
        if (isSelected())
        {
            g.setColour (selectionMarkerColour);
            // Centred vertically: in a row 48 high the bar runs from y 12 to 36.
            g.fillRoundedRectangle (0.0f, (height - 24.0f) / 2.0f, 2.0f, 24.0f, 1.0f);
        }
        return;
    }

    g.fillAll (current->colour);
    const auto offset = getContentOffset();
    const auto opacity = juce::jlimit (0.0f, 1.0f, labelAlpha.load());
    if (leftIcon != nullptr)
        drawAtLeft (g, *leftIcon, (float) offset.x, height, opacity);
    if (rightIcon != nullptr && (isSelected() || isHighlighted()))
        drawAtLeft (g, *rightIcon, (float) (getCellWidth() - 2 * offset.x - ownSize (*rightIcon).x), height, opacity);
    if (badgeVisible)
    {
        // The badge keeps a fixed x whatever the cell width, from 210 to 245; in a row 48 high it
        // covers y 15 to 33.
        const juce::Rectangle<float> badge (210.0f, height / 2.0f - 9.0f, 35.0f, 18.0f);
        g.setColour (badgeBackground);
        g.fillRoundedRectangle (badge, 9.0f);
        g.setColour (badgeText);
        g.setFont (cellFont (1, 14.3f));
        g.drawText ("New", badge, juce::Justification::centred, false);
    }
}
} // namespace velmo::malvor::common::layout
