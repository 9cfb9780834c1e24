#pragma once

#include "app/ui/layout/grid/State.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::layout
{
class Grid;
class MouseEventTaskChecker;
class MouseDoubleClickTaskChecker;
} // namespace velmo::layout

namespace velmo::layout::grid
{
class SlotContent;
class SlotIcon;
class SlotStompLetter;

/** One block place of a chain: it takes the mouse over the block and the drags over it and
    turns clicks, command-clicks, double clicks, long presses, popup clicks and drags into
    calls of the grid's state. It paints only the drop marker: the block is the content's, the
    decorations are the chain's, and the slot decides which of them show. Message thread. */
class Slot : public juce::Component,
             public juce::DragAndDropTarget,
             public juce::TooltipClient
{
public:
    /** The chain's components that decorate this slot. */
    struct Decorations
    {
        SlotIcon& missingIcon;
        SlotIcon& cpuErrorIcon;
        SlotIcon& captureIcon;
        SlotIcon& swapIcon;
        SlotIcon& sidechainSourceIcon;
        SlotIcon& sidechainSinkIcon;
        juce::DrawableButton& globalBypassButton;
        SlotStompLetter& stompLetter;
        juce::DrawableButton& removeButton;
        juce::Label& cpuLabel;
    };

    static constexpr int longPressMs = 500;
    static constexpr int dragThreshold = 6;

    Slot (velmo::layout::Grid& grid, const Decorations& decorations, const velmo::IndexPath& position);
    ~Slot() override;

    const velmo::IndexPath& getPosition() const noexcept { return position; }
    const Decorations& getDecorations() const noexcept { return decorations; }

    void setContent (SlotContent* newContent) noexcept { content = newContent; }
    SlotContent* getContent() const noexcept { return content; }

    /** Enters (true) or leaves the drag look: the flag, the selection and the state's drag. */
    void setDragLook (bool dragged);
    bool isDragging() const noexcept { return dragging; }

    void setDropHighlighted (bool highlighted);
    bool isDropHighlighted() const noexcept { return dropHighlighted; }
    bool isDragOver() const noexcept { return dragOver; }

    // The content's repaint requests.
    std::function<void()> onHoverChanged, onDraggingChanged, onDropHighlightChanged, onDragOverChanged, onMouseDragged;
    // What the slot reports of drags over it; its chain binds them.
    std::function<void (const velmo::IndexPath& source, const velmo::IndexPath& target, bool towardsRight)> onSlotDragEnter;
    std::function<void()> onSlotDragExit;
    std::function<void (const velmo::IndexPath& source, const velmo::IndexPath& target)> onSlotDropped;
    std::function<void (const velmo::IndexPath& target, bool towardsRight)> onDeviceDragEnter;
    std::function<void()> onDeviceDragExit;
    std::function<void (const State::DeviceDragAndDropData& data, const velmo::IndexPath& target)> onDeviceDropped;
    std::function<void (const velmo::IndexPath& position)> onDragEnded;

    // ---- the flags that decide what shows; each setter re-applies the rows it feeds ----
    void setHasModel (bool hasModel);
    bool hasModel() const noexcept { return occupied; }
    void setInteractive (bool canPress) noexcept { interactive = canPress; }
    bool isInteractive() const noexcept { return interactive; }
    void setLongPressEnabled (bool enabled) noexcept { longPressEnabled = enabled; }
    bool isLongPressEnabled() const noexcept { return longPressEnabled; }
    void setMultiSelectionEnabled (bool enabled) noexcept { multiSelectionEnabled = enabled; }
    bool isMultiSelectionEnabled() const noexcept { return multiSelectionEnabled; }
    void setDropMarkerVisible (bool visible);
    bool isDropMarkerVisible() const noexcept { return dropMarkerVisible; }
    /** Only block drags that started in this slot's chain are taken (the chain is full). */
    void setAcceptOwnChainOnly (bool ownOnly) noexcept { acceptOwnChainOnly = ownOnly; }
    bool isAcceptingOwnChainOnly() const noexcept { return acceptOwnChainOnly; }
    void setDragInProgress (bool active);
    bool isDragInProgress() const noexcept { return dragInProgress; }
    void setHovered (bool isHovered);
    bool isHovered() const noexcept { return hovered; }

    void setMissingVisible (bool visible);
    void setCpuErrorVisible (bool visible);
    void setCaptureVisible (bool visible);
    void setSwapVisible (bool visible);
    void setSidechainSourceVisible (bool visible);
    void setSidechainSinkVisible (bool visible);
    void setGloballyBypassed (bool bypassed);
    void setStompLetterVisible (bool visible);
    void setCpuLoadVisible (bool visible);
    void setCpuLabelEnabled (bool enabled);
    /** The opacity of the capture and sidechain icons, and a line through the sidechain ones. */
    void setSidechainIconsState (float opacity, bool bypassed);
    void setModelStyle (SlotModelStyle* style) noexcept { modelStyle = style; }
    SlotModelStyle* getModelStyle() const noexcept { return modelStyle; }
    /** Shows or hides every decoration from the flags. */
    void applyVisibility();

    /** The drag image: the block and its visible decorations, at scale 2. */
    juce::ScaledImage createDragImage();

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    juce::String getTooltip() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool waitsForLongPress (const juce::MouseEvent& e) const;
    void performMouseDown (juce::ModifierKeys mods);
    void longPress();
    /** Stops the long-press wait and, when asked, runs the press it held back. */
    void endLongPressWait (bool runPress);
    void endStaleDrag();
    void clearDropTarget();
    void applyRemoveAndLetter();

    velmo::layout::Grid& grid;
    Decorations decorations;
    velmo::IndexPath position;
    SlotContent* content = nullptr;
    bool interactive = true;
    bool multiSelectionEnabled = false;
    bool dropMarkerVisible = false;
    bool acceptOwnChainOnly = false;
    bool occupied = false;
    bool missingVisible = false, cpuErrorVisible = false, captureVisible = false, swapVisible = false;
    bool sidechainSourceVisible = false, sidechainSinkVisible = false, globallyBypassed = false;
    bool stompLetterVisible = false, cpuLoadVisible = false, cpuLabelEnabled = false;
    SlotModelStyle* modelStyle = nullptr;
    bool hovered = false;
    bool dragging = false;
    bool dropHighlighted = false;
    bool dragOver = false;
    bool pressPending = false;
    bool dragInProgress = false;
    std::unique_ptr<velmo::layout::MouseDoubleClickTaskChecker> doubleClickChecker;
    std::unique_ptr<velmo::layout::MouseEventTaskChecker> longPressChecker;
    bool longPressEnabled = true;
    juce::Rectangle<int> leftHalf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slot)
};
} // namespace velmo::layout::grid
