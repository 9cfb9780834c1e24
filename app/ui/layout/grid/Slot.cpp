#include "app/ui/layout/grid/Slot.h"

#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/SlotContent.h"

namespace velmo::layout::grid
{
Slot::Slot (velmo::layout::Grid& owner, const velmo::IndexPath& slotPosition) : grid (owner), position (slotPosition) {}
Slot::~Slot() = default;

void Slot::setDragLook (bool dragged)
{
    dragging = dragged;
    auto* state = grid.getState();
    if (dragged)
    {
        if (state != nullptr)
        {
            state->selectSlot (position, false);
            state->beginDragAndDrop();
        }
    }
    else
    {
        if (content != nullptr)
            content->setDraggedLook (false);
        if (state != nullptr)
            state->endDragAndDrop();
    }
    repaint();
}

void Slot::setDropHighlighted (bool highlighted)
{
    dropHighlighted = highlighted;
    if (onDropHighlightChanged)
        onDropHighlightChanged();
}

void Slot::setDragInProgress (bool active)
{
    dragInProgress = active;
    repaint();
}
} // namespace velmo::layout::grid
