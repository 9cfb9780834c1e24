#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout::grid
{
class Slot;

/** The block drawn in a slot; it travels between slots while a drag opens room. */
class SlotContent : public juce::Component
{
public:
    explicit SlotContent (unsigned long chainIndex);
    ~SlotContent() override;

    void setSlot (Slot* newSlot) noexcept { slot = newSlot; }
    Slot* getSlot() const noexcept { return slot; }

    void setHasModel (bool hasModel) noexcept { occupied = hasModel; }
    bool hasModel() const noexcept { return occupied; }
    void setDraggedLook (bool dragged);
    bool hasDraggedLook() const noexcept { return draggedLook; }
    void setAuditioning (bool active) noexcept { auditioning = active; }
    bool isAuditioning() const noexcept { return auditioning; }
    void setFits (bool fit) noexcept { fits = fit; }
    bool getFits() const noexcept { return fits; }

private:
    unsigned long chainIndex;
    Slot* slot = nullptr;
    bool occupied = false;
    bool draggedLook = false;
    bool auditioning = false;
    bool fits = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotContent)
};
} // namespace velmo::layout::grid
