#include "app/ui/layout/grid/SlotContent.h"

namespace velmo::layout::grid
{
SlotContent::SlotContent (unsigned long chain) : chainIndex (chain) {}
SlotContent::~SlotContent() = default;

void SlotContent::setDraggedLook (bool dragged)
{
    draggedLook = dragged;
    repaint();
}
} // namespace velmo::layout::grid
