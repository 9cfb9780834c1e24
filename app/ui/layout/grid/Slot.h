#pragma once

#include "app/ui/layout/grid/State.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
class SlotContent;

/** One block place of a chain. The chain places it and hands it its content; the flags
    below are the ones the chain and the shared drag state write. */
class Slot : public juce::Component
{
public:
    Slot (velmo::layout::Grid& grid, const velmo::IndexPath& position);
    ~Slot() override;

    const velmo::IndexPath& getPosition() const noexcept { return position; }

    void setContent (SlotContent* newContent) noexcept { content = newContent; }
    SlotContent* getContent() const noexcept { return content; }

    /** Enters (true) or leaves the drag look: the flag, the selection and the state's drag. */
    void setDragLook (bool dragged);
    bool isDragging() const noexcept { return dragging; }

    void setDropHighlighted (bool highlighted);
    bool isDropHighlighted() const noexcept { return dropHighlighted; }
    std::function<void()> onDropHighlightChanged;

    // What the slot reports of drags over it; its chain binds them.
    std::function<void (const velmo::IndexPath& source, const velmo::IndexPath& target, bool towardsRight)> onSlotDragEnter;
    std::function<void()> onSlotDragExit;
    std::function<void (const velmo::IndexPath& source, const velmo::IndexPath& target)> onSlotDropped;
    std::function<void (const velmo::IndexPath& target, bool towardsRight)> onDeviceDragEnter;
    std::function<void()> onDeviceDragExit;
    std::function<void (const State::DeviceDragAndDropData& data, const velmo::IndexPath& target)> onDeviceDropped;
    std::function<void (const velmo::IndexPath& position)> onDragEnded;

    void setOccupied (bool hasModel) noexcept { occupied = hasModel; }
    bool isOccupied() const noexcept { return occupied; }
    void setChainFull (bool full) noexcept { chainFull = full; }
    bool isChainFull() const noexcept { return chainFull; }
    void setDragInProgress (bool active);
    bool isDragInProgress() const noexcept { return dragInProgress; }
    void setMultiSelectionEnabled (bool enabled) noexcept { multiSelectionEnabled = enabled; }
    bool isMultiSelectionEnabled() const noexcept { return multiSelectionEnabled; }

private:
    velmo::layout::Grid& grid;
    velmo::IndexPath position;
    SlotContent* content = nullptr;
    bool dragging = false;
    bool dropHighlighted = false;
    bool occupied = false;
    bool chainFull = false;
    bool dragInProgress = false;
    bool multiSelectionEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slot)
};
} // namespace velmo::layout::grid
