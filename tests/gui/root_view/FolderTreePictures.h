#pragma once
// What the pictures of the preset windows' folder trees show: a row where the window shows
// it, the 16 x 16 picture an entry row draws at its left, whether a number drawn over a
// folder picture stands out from it, and the area of a row's text.

#include "gui/shell/WindowPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace malvor::test
{
/** The row of the tree item with that identifier path, in the window's coordinates; empty when
    the tree shows no such row. */
inline juce::Rectangle<int> treeRowIn (juce::Component& window, juce::TreeView& tree, const juce::String& path)
{
    auto* item = tree.findItemFromIdentifierString (path);
    auto* holder = item != nullptr ? tree.getItemComponent (item) : nullptr;
    auto* row = holder != nullptr && holder->getNumChildComponents() > 0 ? holder->getChildComponent (0) : holder;
    return row != nullptr && row->isShowing() ? window.getLocalArea (row, row->getLocalBounds()) : juce::Rectangle<int>();
}

/** The picture of a top-level entry row: 16 x 16, 16 in from the row's left, centred in its height. */
inline juce::Rectangle<int> rowPictureIn (juce::Rectangle<int> row) { return { row.getX() + 16, row.getCentreY() - 8, 16, 16 }; }

/** The pixels at which two pictures of the same size differ by more than the step in
    brightness (out of 255). Two folders numbered differently differ where their numbers do: a
    black number on a filled folder makes such pixels, one on an outline folder only dark ones
    on the dark row. */
inline int pixelsDifferingBy (const juce::Image& picture, juce::Rectangle<int> a, juce::Rectangle<int> b, int step)
{
    int count = 0;
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
        {
            const auto p = picture.getPixelAt (a.getX() + x, a.getY() + y);
            const auto q = picture.getPixelAt (b.getX() + x, b.getY() + y);
            if (std::abs ((int) p.getGreen() - (int) q.getGreen()) > step)
                ++count;
        }
    return count;
}

/** The area of a row's text: its bright pixels right of the picture. */
inline juce::Rectangle<int> rowTextIn (const juce::Image& picture, juce::Rectangle<int> row)
{
    return areaIn (picture, row.withTrimmedLeft (36).withTrimmedRight (8), [] (juce::Colour c) { return c.getGreen() > 0x60; });
}
} // namespace malvor::test
