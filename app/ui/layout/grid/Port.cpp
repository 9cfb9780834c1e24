#include "app/ui/layout/grid/Port.h"

#include "app/ui/layout/grid/RepaintingSetter.h"

namespace velmo::layout::grid
{
Port::Port (velmo::layout::Grid& owner, unsigned long chain, bool isTopChain, bool isInput)
    : grid (owner), chainIndex (chain), topChain (isTopChain), input (isInput)
{
}
Port::~Port() = default;

VELMO_GRID_REPAINTING_SETTER (Port, setStandalone, standalone)
VELMO_GRID_REPAINTING_SETTER (Port, setSelected, selected)
VELMO_GRID_REPAINTING_SETTER (Port, setClickable, clickable)
VELMO_GRID_REPAINTING_SETTER (Port, setGateVisible, gateVisible)
VELMO_GRID_REPAINTING_SETTER (Port, setGateLevel, gateLevel)
VELMO_GRID_REPAINTING_SETTER (Port, setMuted, muted)
VELMO_GRID_REPAINTING_SETTER (Port, setSoloed, soloed)

void Port::setName (const juce::String& text)
{
    name = text;
    repaint();
}

void Port::setClipping (bool isClipping)
{
    if (clipping == isClipping)
        return;
    clipping = isClipping;
    repaint();
}
} // namespace velmo::layout::grid
