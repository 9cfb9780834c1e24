#pragma once
// What the grid's screenshot and its paint bench dress a grid with: a block style with a white
// ring for a picture, and the decoration pictures the editor loads.

#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/grid/Grid.h"
#include "velmo_layout/LayoutImages.h"

#include <memory>

namespace malvor::test
{
/** A red-outlined block on a dark red fill, "AMP" on its top edge, a white ring as its picture. */
inline std::unique_ptr<velmo::layout::grid::SlotModelStyle> ringBlockStyle()
{
    auto style = velmo::layout::grid::SlotModelStyle::withColour (juce::Colour (0xff402020));
    style->outlineColour = juce::Colour (0xffff4d4d);
    style->selectedFillColour = juce::Colour (0xff604040);
    style->topText = "AMP";
    style->topTextColour = juce::Colours::black;
    auto ring = std::make_unique<juce::DrawablePath>();
    juce::Path path;
    path.addEllipse (0.0f, 0.0f, 20.0f, 20.0f);
    ring->setPath (path);
    ring->setFill (juce::Colours::transparentBlack);
    ring->setStrokeFill (juce::Colours::white);
    ring->setStrokeType (juce::PathStrokeType (2.0f));
    style->icon = std::move (ring);
    return style;
}

/** The decoration pictures in their "Normal" state, and the chains' sidechain icon, as the editor loads them. */
inline void setDecorationPictures (velmo::layout::Grid& grid) { velmo::malvor::common::GridEditorViewController::setDecorationPictures (grid); }
} // namespace malvor::test
