#pragma once
// What the grid's screenshot and its paint bench dress a grid with: a block style with a white
// ring for a picture, and the decoration pictures the editor loads.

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

/** The decoration pictures in their "Normal" state, and the chains' sidechain icon. */
inline void setDecorationPictures (velmo::layout::Grid& grid)
{
    namespace ui = velmo::malvor::common::layout;
    using Kind = velmo::layout::Grid::Indicator;
    const std::pair<Kind, juce::String> pictures[] = {
        { Kind::missingModel, ui::getGridIconName (0, 0) }, { Kind::remove, ui::getGridIconName (1, 0) },
        { Kind::capture, ui::getGridIconName (2, 0) },      { Kind::swap, ui::getGridIconName (3, 0) },
        { Kind::globalBypass, ui::getGridIconName (6, 0) }, { Kind::sidechainSource, ui::getGridIconName (7, 0) },
        { Kind::sidechainSink, ui::getGridIconName (8, 0) }, { Kind::cpuError, "cpuError.svg" },
    };
    for (const auto& [kind, name] : pictures)
        grid.setIndicatorImage (kind, velmo::layout::getDrawable (name));
    grid.setSidechainSourceIcon (velmo::layout::getDrawable (ui::getGridIconName (7, 0)));
}
} // namespace malvor::test
