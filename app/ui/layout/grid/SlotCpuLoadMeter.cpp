/*
 * Draws a block's load as a fill rising from the bottom of a rounded square. The setters store
 * load, colour and drag state, and paint combines them with the corner size and minimum height
 * from the grid's style.
 */
#include "app/ui/layout/grid/SlotCpuLoadMeter.h"

#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/RepaintingSetter.h"

namespace velmo::layout::grid
{
SlotCpuLoadMeter::SlotCpuLoadMeter (velmo::layout::Grid& owner) : grid (owner)
{
    setInterceptsMouseClicks (false, false);
}

SlotCpuLoadMeter::~SlotCpuLoadMeter() = default;

VELMO_GRID_REPAINTING_SETTER (SlotCpuLoadMeter, setLoad, load)
VELMO_GRID_REPAINTING_SETTER (SlotCpuLoadMeter, setColour, colour)
VELMO_GRID_REPAINTING_SETTER (SlotCpuLoadMeter, setDragging, dragging)

void SlotCpuLoadMeter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    if (dragging || load <= 0.0f)
        return;
    const auto bounds = getLocalBounds().toFloat();
    juce::Path shape;
    shape.addRoundedRectangle (bounds, grid.styleFloat ("slotCornerSize"));
    juce::Graphics::ScopedSaveState saved (g);
    if (load != 1.0f)
    {
        // The clip is shortened, not the path, so the bottom corners keep their shape at any
        // height. A load of 0.25 in a 56 pixel high meter leaves the lowest 14 pixels, unless
        // slotCpuMinHeight is larger.
        const float fill = juce::jmax (grid.styleFloat ("slotCpuMinHeight"), load * bounds.getHeight());
        g.reduceClipRegion (juce::Rectangle<float> (bounds.getX(), bounds.getBottom() - fill, bounds.getWidth(), juce::jmax (fill, 0.0f))
                                .getSmallestIntegerContainer());
    }
    g.setColour (colour.withMultipliedAlpha (0.7f));
    g.fillPath (shape);
}
} // namespace velmo::layout::grid
