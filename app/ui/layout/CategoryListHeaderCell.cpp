/*
 * Lays out a list header that is one label and nothing else. The constructor styles the label
 * before giving the cell its size, and resized fits the label within the cell's offset and insets.
 */
#include "app/ui/layout/CategoryListHeaderCell.h"

#include "app/ui/layout/CellDrawing.h"

namespace velmo::malvor::common::layout
{
CategoryListHeaderCell::CategoryListHeaderCell (const velmo::IndexPath& indexPath, int width, int height) : velmo::layout::ListCell (indexPath)
{
    getCustomLookAndFeel().setFontFunction ([] { return cellFont (1, 17.0f); });
    setUpCellLabel (label, getCustomLookAndFeel());
    addAndMakeVisible (label);
    setCellSize (width, height);
    setSize (width, height);
}

CategoryListHeaderCell::~CategoryListHeaderCell()
{
    // The label points at a look-and-feel it does not own, so the link is cut here while both
    // still exist.
    label.setLookAndFeel (nullptr);
}

void CategoryListHeaderCell::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}

void CategoryListHeaderCell::setTextColour (juce::Colour colour)
{
    label.setColour (juce::Label::textColourId, colour);
}

void CategoryListHeaderCell::resized()
{
    const auto offset = getContentOffset();
    const auto insets = getBackgroundInsets();
    const int x = offset.x + insets.x;
    // Height 40 with offset plus inset 6 gives a label 28 high at y 6; too large a margin gives 0.
    const int height = juce::jmax (0, getCellHeight() - 2 * (offset.y + insets.y));
    label.setBounds (x, (getCellHeight() - height) / 2, juce::jmax (0, getCellWidth() - 2 * x), height);
}

void CategoryListHeaderCell::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
}
} // namespace velmo::malvor::common::layout
