/*
 * Paints one shared picture over an optional black backing, with an optional line across it. The
 * setters hold what paint reads, and without a picture paint stops before the backing and the
 * line.
 */
#include "app/ui/layout/grid/SlotIcon.h"

#include "app/ui/layout/grid/RepaintingSetter.h"

namespace velmo::layout::grid
{
SlotIcon::SlotIcon()
{
    setInterceptsMouseClicks (false, false);
}

SlotIcon::~SlotIcon() = default;

void SlotIcon::setDrawable (std::shared_ptr<const juce::Drawable> picture)
{
    drawable = std::move (picture);
    repaint();
}

VELMO_GRID_REPAINTING_SETTER (SlotIcon, setOpacity, opacity)
VELMO_GRID_REPAINTING_SETTER (SlotIcon, setBlackBackground, blackBackground)
VELMO_GRID_REPAINTING_SETTER (SlotIcon, setThroughLine, throughLine)
VELMO_GRID_REPAINTING_SETTER (SlotIcon, setPlacement, placement)

void SlotIcon::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    if (drawable == nullptr)
        return;
    const auto bounds = getLocalBounds().toFloat();
    if (blackBackground)
    {
        g.setColour (juce::Colours::black);
        g.fillRect (bounds);
    }
    // The opacity reaches the picture alone; the backing is already down at full strength, and the
    // line follows so that the picture can't cover it.
    drawable->drawWithin (g, bounds, placement, opacity);
    if (throughLine)
    {
        g.setColour (juce::Colours::white);
        const float y = (float) getHeight() / 2.0f;
        g.drawLine (0.0f, y, (float) getWidth(), y, 1.0f);
    }
}
} // namespace velmo::layout::grid
