/*
 * Paints a cell as a plain fill with one rounded bar, and repaints whenever a colour or the bar
 * width is set.
 */
#include "app/ui/layout/SkeletonListCell.h"

namespace velmo::malvor::common::layout
{
SkeletonListCell::SkeletonListCell (const velmo::IndexPath& indexPath, int width, int height)
    : velmo::layout::ListCell (indexPath), barWidth (width)
{
    // Both sizes are needed: paint takes the bar's height from the cell size, while setSize gives
    // the component its bounds.
    setCellSize (width, height);
    setSize (width, height);
}

SkeletonListCell::~SkeletonListCell() = default;

void SkeletonListCell::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    repaint();
}

void SkeletonListCell::setBarColour (juce::Colour colour)
{
    bar = colour;
    repaint();
}

void SkeletonListCell::setBarWidth (int width)
{
    barWidth = width;
    repaint();
}

void SkeletonListCell::paint (juce::Graphics& g)
{
    g.fillAll (background);
    const auto offset = getContentOffset() + getBackgroundInsets();
    g.setColour (bar);
    // The top offset is used again as the bottom margin: a cell height of 40 with an offset of 8
    // gives a bar 24 high.
    g.fillRoundedRectangle ((float) offset.x, (float) offset.y, (float) barWidth, (float) (getCellHeight() - 2 * offset.y), cornerRadius);
}
} // namespace velmo::malvor::common::layout
