/*
 * Records which slot and point are being dragged and which are drop targets, one of each at a
 * time. Each setter unmarks the previous component before marking the new one, and null just
 * clears, so the marks on screen follow the stored references.
 */
#include "app/ui/layout/grid/State.h"

#include "app/ui/layout/grid/Slot.h"
#include "app/ui/layout/grid/SplitMixPoint.h"

namespace velmo::layout::grid
{
void State::setDraggedSlot (Slot* slot, SlotModelStyle* look)
{
    // Repeating the current slot changes nothing, so a different look passed with it is not taken
    // up.
    if (slot == draggedSlot.get())
        return;
    if (auto* previous = draggedSlot.get())
        previous->setDragLook (false);
    draggedSlot.set (slot);
    draggedSlotIcon = look;
    if (slot != nullptr)
        slot->setDragLook (true);
}

void State::setDropTargetSlot (Slot* slot)
{
    if (slot == dropTargetSlot.get())
        return;
    if (auto* previous = dropTargetSlot.get())
        previous->setDropHighlighted (false);
    if (slot != nullptr)
        slot->setDropHighlighted (true);
    dropTargetSlot.set (slot);
}

void State::setDraggedPoint (SplitMixPoint* point)
{
    if (point == draggedPoint.get())
        return;
    if (auto* previous = draggedPoint.get())
        previous->setDragging (false);
    draggedPoint.set (point);
    if (point != nullptr)
        point->setDragging (true);
}

void State::setDropTargetPoint (SplitMixPoint* point)
{
    if (point == dropTargetPoint.get())
        return;
    if (auto* previous = dropTargetPoint.get())
        previous->setDropHighlighted (false);
    if (point != nullptr)
        point->setDropHighlighted (true);
    dropTargetPoint.set (point);
}
} // namespace velmo::layout::grid
