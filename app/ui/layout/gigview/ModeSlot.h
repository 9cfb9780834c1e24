#pragma once

#include "app/ui/layout/gigview/ModeContent.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common::layout::gigview
{
/** One tile of the modes configuration's cycle (inside the mode editor): it shows one
    available mode and takes the drags of the other tiles. A single mode dragged onto a
    single tile previews the hybrid mode it would make (dragged above when it hovers over the
    upper half, below over the lower half; the incoming part drawn in the disabled colour),
    and dropping it reports the combination; a tile dragged across this one (in through one
    outer quarter, out through the other) reports an exchange of places. The swap button,
    on a hybrid tile, turns the mode upside down. The remove and split buttons belong to the
    mode editor; the tile shows them while the mouse is over it or them. The tile changes
    no list itself: the editor turns the callbacks into a new list.

    The owner sets `content` (its mode, then ModeContent::rebuildItems), `assignedMode`,
    `isHybrid`, `isRemovable` and the callbacks, then calls updateButtonVisibility.
    Painted only inside a ModeEditor, with the editor's style. Message thread only. */
class ModeSlot : public juce::Component,
                 public juce::DragAndDropTarget
{
public:
    using Mode = IGigViewModeStateController::Mode;

    /** The distance in pixels the mouse moves with the button down before a drag starts. */
    static constexpr int dragThreshold = 6;

    /** Keeps references to the editor's two buttons, which must outlive the tile. */
    ModeSlot (juce::DrawableButton& removeButton, juce::DrawableButton& splitButton);
    ~ModeSlot() override;

    /** A single mode was dropped onto this tile: the dragged mode, this tile's mode and the
        hybrid mode they make. */
    std::function<void (Mode dragged, Mode target, Mode result)> onModeDropped;
    /** The swap button turned this hybrid mode upside down. */
    std::function<void (Mode from, Mode to)> onPartsSwapped;
    /** A tile was dragged across this one. */
    std::function<void (Mode dragged, Mode target)> onPositionsSwapped;

    /** The remove button shows while the mouse is over the tile (or its buttons), no drag of
        it runs and it is removable; the split button the same for a hybrid mode shown; the
        swap button while no drag runs and the mode shown is hybrid. Then a repaint. */
    void updateButtonVisibility();
    /** Whether the event lies in the tile or one of its three buttons, then
        updateButtonVisibility. */
    void updateMouseOver (const juce::MouseEvent& e);
    /** The owner's reset of the hover when the mouse enters or leaves the editor's own area. */
    void clearMouseOver() noexcept { mouseOver = false; }

    /** The mode shown (possibly the preview of a drop) and its rows. */
    ModeContent content;
    /** The mode this tile stands for. */
    Mode assignedMode = Mode::Preset;
    bool isHybrid = false;
    /** Whether the remove button may show. */
    bool isRemovable = true;

    juce::DrawableButton& getRemoveButton() const noexcept { return removeButton; }
    juce::DrawableButton& getSplitButton() const noexcept { return splitButton; }
    juce::DrawableButton& getSwapButton() const noexcept { return *swapButton; }
    bool isMouseOverTile() const noexcept { return mouseOver; }
    bool isMousePressed() const noexcept { return mousePressed; }
    bool isDragging() const noexcept { return dragging; }
    bool isPreviewing() const noexcept { return previewing; }
    bool isDropOnLowerHalf() const noexcept { return dropOnLowerHalf; }
    bool isEnteredFromLeft() const noexcept { return enteredFromLeft; }
    bool isEnteredFromRight() const noexcept { return enteredFromRight; }
    bool showsDragMarker() const noexcept { return dragMarkerShown; }
    bool isSwapped() const noexcept { return swapped; }
    juce::Rectangle<int> getLeftArea() const noexcept { return leftArea; }
    juce::Rectangle<int> getRightArea() const noexcept { return rightArea; }
    juce::Rectangle<int> getLowerArea() const noexcept { return lowerArea; }

    /** The hybrid mode with `upper` above and `lower` below; `upper` itself when the two are
        equal or not both single modes. */
    static Mode combine (Mode upper, Mode lower) noexcept;
    /** The hybrid mode with its parts exchanged; a single mode is its own mirror. */
    static Mode mirror (Mode mode) noexcept;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    /** The tile being dragged over this one, when it is another mode tile. */
    ModeSlot* sourceOf (const SourceDetails& details) const;
    void endPreview();
    void show (Mode mode);
    void swapParts();

    juce::DrawableButton& removeButton;
    juce::DrawableButton& splitButton;
    std::unique_ptr<juce::DrawableButton> swapButton;
    bool dropOnLowerHalf = false;
    bool mousePressed = false;
    bool mouseOver = false;
    bool dragging = false;
    bool previewing = false;
    bool enteredFromLeft = false;
    bool enteredFromRight = false;
    juce::Rectangle<int> leftArea, rightArea, lowerArea;
    bool dragMarkerShown = false;
    bool swapped = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeSlot)
};
} // namespace velmo::malvor::common::layout::gigview
