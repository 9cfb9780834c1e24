/*
 * Runs the press, drag and drop handling of one block place and shows or hides the decorations
 * around it. A press goes from mouseDown, perhaps through a long-press wait, to performMouseDown,
 * which selects an empty slot at once and an occupied one after the double-click time. A drag past
 * the threshold registers the slot as the state's draggedSlot, and the slot it enters reads that
 * back to tell a moved block from a device. The state is looked up anew in each handler and may be
 * null. The visibility flags are stored as given and combined with occupied and dragging when
 * applied.
 */
#include "app/ui/layout/grid/Slot.h"

#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/SlotContent.h"
#include "app/ui/layout/grid/SlotIcon.h"
#include "app/ui/layout/grid/SlotStompLetter.h"
#include "velmo_core/gui/TargetFocusStrategy.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/ListCell.h"
#include "velmo_layout/NodeComponent.h"

namespace velmo::layout::grid
{
Slot::Slot (velmo::layout::Grid& owner, const Decorations& slotDecorations, const velmo::IndexPath& slotPosition)
    : grid (owner), decorations (slotDecorations), position (slotPosition)
{
    decorations.removeButton.setWantsKeyboardFocus (false);
    // The state is fetched at the click, not captured, so the button works on whatever state the
    // grid holds by then and does nothing without one.
    decorations.removeButton.onClick = [this] {
        if (auto* state = grid.getState())
            state->clearSlot (position);
    };
    decorations.globalBypassButton.onClick = [this] {
        if (auto* state = grid.getState())
            state->showGlobalBypassSettings (position);
    };
    setRepaintsOnMouseActivity (true);
    setMouseClickGrabsKeyboardFocus (true);
    setWantsKeyboardFocus (false);
    decorations.cpuErrorIcon.setVisible (cpuErrorVisible);
}

Slot::~Slot()
{
    // Both checkers hold tasks that capture this, so they go first, while the members those tasks
    // use still exist.
    longPressChecker.reset();
    doubleClickChecker.reset();
}

// ---- visibility ----

void Slot::applyRemoveAndLetter()
{
    const bool enabled = isEnabled();
    // Unlike the stomp letter, the remove button also depends on hovering, which is why setHovered
    // has to come through here.
    decorations.removeButton.setVisible (enabled && occupied && hovered && ! dragging);
    decorations.stompLetter.setVisible (enabled && occupied && stompLetterVisible && ! dragging);
}

void Slot::applyVisibility()
{
    decorations.missingIcon.setVisible (occupied && missingVisible && ! dragging);
    // This icon follows its flag alone, so it also shows on an empty slot and during a drag.
    decorations.cpuErrorIcon.setVisible (cpuErrorVisible);
    decorations.captureIcon.setVisible (occupied && captureVisible && ! dragging);
    // The swap icon and the CPU label have no dragging condition: they stay up while the block is
    // dragged.
    decorations.swapIcon.setVisible (occupied && swapVisible);
    decorations.sidechainSourceIcon.setVisible (occupied && sidechainSourceVisible && ! dragging);
    decorations.sidechainSinkIcon.setVisible (occupied && sidechainSinkVisible && ! dragging);
    decorations.globalBypassButton.setVisible (occupied && globallyBypassed && ! dragging);
    decorations.cpuLabel.setVisible (cpuLoadVisible && occupied && cpuLabelEnabled);
    applyRemoveAndLetter();
}

void Slot::setHasModel (bool hasModel)
{
    // Nearly every row depends on occupied, so all are applied again. The flags outlive an empty
    // spell: a missing icon set earlier comes back with the next model.
    occupied = hasModel;
    applyVisibility();
    repaint();
}

void Slot::setMissingVisible (bool visible)
{
    missingVisible = visible;
    decorations.missingIcon.setVisible (occupied && missingVisible && ! dragging);
}

void Slot::setCpuErrorVisible (bool visible)
{
    cpuErrorVisible = visible;
    decorations.cpuErrorIcon.setVisible (cpuErrorVisible);
}

void Slot::setCaptureVisible (bool visible)
{
    captureVisible = visible;
    decorations.captureIcon.setVisible (occupied && captureVisible && ! dragging);
}

void Slot::setSwapVisible (bool visible)
{
    swapVisible = visible;
    decorations.swapIcon.setVisible (occupied && swapVisible);
}

void Slot::setSidechainSourceVisible (bool visible)
{
    sidechainSourceVisible = visible;
    decorations.sidechainSourceIcon.setVisible (occupied && sidechainSourceVisible && ! dragging);
}

void Slot::setSidechainSinkVisible (bool visible)
{
    sidechainSinkVisible = visible;
    decorations.sidechainSinkIcon.setVisible (occupied && sidechainSinkVisible && ! dragging);
}

void Slot::setGloballyBypassed (bool bypassed)
{
    globallyBypassed = bypassed;
    decorations.globalBypassButton.setVisible (occupied && globallyBypassed && ! dragging);
}

void Slot::setStompLetterVisible (bool visible)
{
    stompLetterVisible = visible;
    applyRemoveAndLetter();
}

void Slot::setCpuLoadVisible (bool visible)
{
    cpuLoadVisible = visible;
    decorations.cpuLabel.setVisible (cpuLoadVisible && occupied && cpuLabelEnabled);
}

void Slot::setCpuLabelEnabled (bool enabled)
{
    cpuLabelEnabled = enabled;
    decorations.cpuLabel.setVisible (cpuLoadVisible && occupied && cpuLabelEnabled);
}

void Slot::setSidechainIconsState (float opacity, bool bypassed)
{
    decorations.captureIcon.setOpacity (opacity);
    for (auto* icon : { &decorations.sidechainSourceIcon, &decorations.sidechainSinkIcon })
    {
        icon->setOpacity (opacity);
        icon->setThroughLine (bypassed);
    }
}

void Slot::setHovered (bool isHovered)
{
    // A repeated value stops here, so onHoverChanged fires only on a real change.
    if (hovered == isHovered)
        return;
    hovered = isHovered;
    applyRemoveAndLetter();
    if (onHoverChanged)
        onHoverChanged();
}

void Slot::setDropMarkerVisible (bool visible)
{
    dropMarkerVisible = visible;
    repaint();
    // A selected empty content drops its preview while the marker shows, so it has to be drawn
    // again too.
    if (content != nullptr)
        content->repaint();
}

void Slot::setDragInProgress (bool active)
{
    dragInProgress = active;
    repaint();
}

void Slot::enablementChanged()
{
    applyRemoveAndLetter();
}

// ---- the drag look ----

void Slot::setDragLook (bool dragged)
{
    if (! dragged && ! dragging)
        return; // left already, on the mouse up before the drop
    // Set before applyVisibility, which reads it to hide most of the decorations.
    dragging = dragged;
    auto* state = grid.getState();
    if (dragged)
    {
        if (state != nullptr)
        {
            state->selectSlot (position, false);
            state->beginDragAndDrop();
        }
        applyVisibility();
        if (onDraggingChanged)
            onDraggingChanged();
    }
    else
    {
        if (state != nullptr)
            state->endDragAndDrop();
        applyVisibility();
        if (onDraggingChanged)
            onDraggingChanged();
        // Only the way out tells the content. On the way in mouseDrag does that, once the drag
        // image is made.
        if (content != nullptr)
            content->setDragging (false);
    }
    repaint();
}

void Slot::setDropHighlighted (bool highlighted)
{
    dropHighlighted = highlighted;
    if (onDropHighlightChanged)
        onDropHighlightChanged();
}

void Slot::endStaleDrag()
{
    // Forgets a slot kept from an earlier drag, so that a new press or a device drag is not taken
    // for a move of that block.
    if (auto* state = grid.getState(); state != nullptr && state->draggedSlot.get() != nullptr)
        state->setDraggedSlot (nullptr, nullptr);
}

juce::ScaledImage Slot::createDragImage()
{
    // At scale 2 an 80 by 80 slot gives a 160 by 160 pixel image. The same factor on the Graphics
    // keeps the offsets below in component units.
    constexpr float scale = 2.0f;
    auto image = createComponentSnapshot (getLocalBounds(), true, scale);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // The saved state undoes the origin after each component, so the offsets count from the slot's
    // corner and do not add up.
    const auto paintAt = [&g] (juce::Component& c, int x, int y) {
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (x, y);
        c.paintEntireComponent (g, true);
    };
    if (content != nullptr)
        paintAt (*content, 7, 7);
    const int w = getWidth(), h = getHeight();
    // The plain flags decide here, without occupied; mouseDrag has already turned away an empty
    // slot.
    if (missingVisible)
        paintAt (decorations.missingIcon, w - 24, 0);
    if (stompLetterVisible)
        paintAt (decorations.stompLetter, 1, 1);
    if (captureVisible)
        paintAt (decorations.captureIcon, 0, w - 24);
    if (sidechainSourceVisible)
        paintAt (decorations.sidechainSourceIcon, w - 20, h / 2 - 8);
    if (sidechainSinkVisible)
        paintAt (decorations.sidechainSinkIcon, 4, h / 2 - 8);
    if (globallyBypassed)
        paintAt (decorations.globalBypassButton, w - 24, w - 24);
    return juce::ScaledImage (image, scale);
}

// ---- the mouse ----

bool Slot::waitsForLongPress (const juce::MouseEvent& e) const
{
    if (! longPressEnabled)
        return false;
    if (! occupied)
        return true;
    const int s = grid.styleInt ("slotContentSize");
    // With a content size of 60 in an 80 by 80 slot the square runs from 10 up to 70: a press at
    // (40, 40) acts at once, one at (5, 40) waits.
    const juce::Rectangle<int> body ((getWidth() - s) / 2, (getHeight() - s) / 2, s, s);
    return ! body.contains (e.getPosition());
}

void Slot::mouseDown (const juce::MouseEvent& e)
{
    // Lets mouseDrag try to start a block drag; it is cleared there once the state refuses one.
    pressPending = true;
    auto* state = grid.getState();
    // Set ahead of the checks below, so a press on a slot that is not interactive counts too.
    // mouseUp clears it in either case.
    if (state != nullptr)
        state->exchangeSlotPressActive (true);
    if (! interactive || state == nullptr)
        return;
    if (e.mods.isPopupMenu())
    {
        state->showSlotMenu (*this, position, occupied);
        return;
    }
    if (! waitsForLongPress (e))
    {
        performMouseDown (e.mods);
        return;
    }
    // The modifiers are copied because the event does not last until the wait ends.
    const auto mods = e.mods;
    // The first task is for a wait that runs its full time, the second for one that
    // endLongPressWait cuts short. So a 200 ms press on an empty slot selects it on release, while
    // one held for 500 ms selects the chain split instead.
    longPressChecker = std::make_unique<velmo::layout::MouseEventTaskChecker> ([this] { longPress(); },
                                                                               [this, mods] { performMouseDown (mods); }, grid.getClock());
    longPressChecker->startTimer (longPressMs);
}

void Slot::longPress()
{
    if (auto* state = grid.getState())
        state->selectChainSplit (static_cast<unsigned long> (position.first));
    // With the checker gone, the mouse up that follows finds no wait and does not run the ordinary
    // press on top.
    longPressChecker.reset();
}

void Slot::endLongPressWait (bool runPress)
{
    if (longPressChecker == nullptr)
        return;
    // Moved out of the member first, so a nested call finds no wait, while the local keeps the
    // task alive as it runs.
    auto checker = std::move (longPressChecker);
    checker->stopTimer();
    if (runPress)
        checker->runCancelTask();
}

void Slot::performMouseDown (juce::ModifierKeys mods)
{
    endStaleDrag();
    auto* state = grid.getState();
    if (state == nullptr)
        return;
    // A double click does nothing on an empty slot, so its selection need not wait. It also
    // ignores the command key.
    if (! occupied)
    {
        state->selectSlot (position, false);
        return;
    }
    const bool addToSelection = mods.isCommandDown() && multiSelectionEnabled;
    // Selecting waits out the double-click time, so a double click can toggle the bypass without
    // selecting. A second press replaces the checker; mouseDoubleClick or a starting drag drops
    // it.
    doubleClickChecker = std::make_unique<velmo::layout::MouseDoubleClickTaskChecker> (
        grid.getClock(), juce::MouseEvent::getDoubleClickTimeout(), [this, addToSelection] {
            if (auto* s = grid.getState())
                s->selectSlot (position, addToSelection);
            doubleClickChecker.reset();
        });
}

void Slot::mouseUp (const juce::MouseEvent&)
{
    endLongPressWait (true);
    auto* state = grid.getState();
    if (dragging)
    {
        // JUCE delivers this before the drop: the state keeps the dragged slot for the target
        setDragLook (false);
        if (onDragEnded)
            onDragEnded (position);
    }
    if (state != nullptr)
        state->exchangeSlotPressActive (false);
}

void Slot::mouseDoubleClick (const juce::MouseEvent& e)
{
    endLongPressWait (false);
    if (e.mods.isPopupMenu())
        return;
    endStaleDrag();
    if (! occupied)
        return;
    // JUCE sends the double click after the second mouse up, and that second press has queued a
    // selection of its own, which is dropped here.
    doubleClickChecker.reset();
    if (auto* state = grid.getState())
        state->toggleSlotBypass (position);
}

void Slot::mouseDrag (const juce::MouseEvent& e)
{
    // A move of 5 pixels still counts as a click; one of 6 may start a drag.
    if (e.getDistanceFromDragStart() < dragThreshold)
        return;
    auto* state = grid.getState();
    if (pressPending && state != nullptr)
    {
        if (state->canStartSlotDrag (position))
        {
            // The held press has to run before setDraggedSlot below, since performMouseDown clears
            // the state's dragged slot.
            endLongPressWait (true);
            // These exits leave pressPending set, so the next move tries again.
            if (e.mods.isPopupMenu() || ! e.mouseWasDraggedSinceMouseDown() || dragging || ! occupied)
                return;
            auto* container = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (this);
            if (container == nullptr)
                return;
            state->setDraggedSlot (this, modelStyle);
            // The queued selection would arrive in the middle of the drag; the slot is selected
            // directly instead.
            doubleClickChecker.reset();
            state->selectSlot (position, false);
            container->setFocusStrategy (std::make_unique<velmo::TargetFocusStrategy> (grid));
            // The image is made before the content is told of the drag: a dragging content paints
            // no block, and the image would lack it.
            State::DragAndDropData::startDrag (*container, State::DragAndDropData::slotKind, position, createDragImage().getImage(), *this, e);
            if (content != nullptr)
                content->setDragging (true);
            return;
        }
        // The state refused the drag, so the rest of this gesture goes to onMouseDragged alone
        // until the next mouse down.
        pressPending = false;
    }
    if (onMouseDragged)
        onMouseDragged();
}

// ---- drags over the slot ----

bool Slot::isInterestedInDragSource (const SourceDetails& details)
{
    auto* state = grid.getState();
    if (auto* device = dynamic_cast<State::DeviceDragAndDropData*> (details.description.getObject()))
        return state != nullptr && state->canDropDevice (position, *device);
    if (auto* data = dynamic_cast<State::DragAndDropData*> (details.description.getObject()))
    {
        if (data->kind != State::DragAndDropData::slotKind)
            return false;
        // The first index is the chain: with own chain only, slot (1, 3) takes a block from (1, 0)
        // but not one from (0, 3).
        return ! acceptOwnChainOnly || data->source.first == position.first;
    }
    return false;
}

void Slot::itemDragEnter (const SourceDetails& details)
{
    dragOver = true;
    if (onDragOverChanged)
        onDragOverChanged();
    // Entering through the left half counts as moving right: in a slot 80 wide, x = 10 gives true
    // and x = 60 gives false.
    const bool towardsRight = leftHalf.contains (details.localPosition);
    auto* state = grid.getState();
    if (state == nullptr)
        return;
    // a model from a browser: a block drag that ended on no slot is over, whatever the state kept
    if (dynamic_cast<State::DeviceDragAndDropData*> (details.description.getObject()) != nullptr)
        endStaleDrag();
    if (auto* dragged = state->draggedSlot.get())
    {
        // A block over its own slot and a block over an empty slot report nothing, yet the slot
        // still becomes the drop target below.
        if (dragged != this && occupied && onSlotDragEnter)
            onSlotDragEnter (dragged->getPosition(), position, towardsRight);
    }
    else if (occupied && onDeviceDragEnter)
    {
        onDeviceDragEnter (position, towardsRight);
    }
    state->setDropTargetSlot (this);
}

void Slot::clearDropTarget()
{
    // the same steps as the state's setDropTargetSlot (none)
    if (auto* state = grid.getState())
        state->setDropTargetSlot (nullptr);
}

void Slot::itemDragExit (const SourceDetails&)
{
    // Only the current target cleans up, so a slot that has been replaced as target does not clear
    // its successor.
    if (auto* state = grid.getState(); state != nullptr && state->dropTargetSlot.get() == this)
    {
        if (auto* dragged = state->draggedSlot.get())
        {
            // This comes for an empty slot too, where itemDragEnter reported nothing, so the
            // handler has to accept an exit without an enter.
            if (dragged != this && onSlotDragExit)
                onSlotDragExit();
        }
        else if (onDeviceDragExit)
        {
            onDeviceDragExit();
        }
        clearDropTarget();
    }
    dragOver = false;
    if (onDragOverChanged)
        onDragOverChanged();
}

void Slot::itemDropped (const SourceDetails& details)
{
    auto* state = grid.getState();
    if (dynamic_cast<State::DeviceDragAndDropData*> (details.description.getObject()) != nullptr)
        endStaleDrag();
    if (state != nullptr && state->dropTargetSlot.get() == this)
    {
        if (auto* dragged = state->draggedSlot.get())
        {
            const auto source = dragged->getPosition();
            if (dragged != this)
            {
                if (onSlotDropped)
                    onSlotDropped (source, position);
            }
            else if (onDragEnded)
            {
                // Dropped on itself: there is no move to report, only the end of the drag.
                onDragEnded (position);
            }
            // Ends the hold on the dragged slot that mouseUp left in place for this drop.
            state->setDraggedSlot (nullptr, nullptr);
        }
        else if (auto* device = dynamic_cast<State::DeviceDragAndDropData*> (details.description.getObject()))
        {
            // Holds a reference, so the data lasts through the callback even if the drag lets go
            // of it.
            const juce::ReferenceCountedObjectPtr<State::DeviceDragAndDropData> keep (device);
            if (onDeviceDropped)
                onDeviceDropped (*keep, position);
        }
        clearDropTarget();
    }
    else if (onDragEnded)
    {
        onDragEnded (position);
    }
    dragOver = false;
    if (onDragOverChanged)
        onDragOverChanged();
}

juce::String Slot::getTooltip()
{
    auto* state = grid.getState();
    return state != nullptr ? state->getSlotTooltip (position) : juce::String();
}

// ---- painting ----

void Slot::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    decorations.cpuLabel.setColour (juce::Label::textColourId, grid.styleColour ("cpuTextColour"));
    if (dropMarkerVisible)
    {
        const float side = grid.styleFloat ("slotDropMarkerSize");
        g.setColour (grid.styleColour ("slotContentDropColour"));
        g.fillRoundedRectangle (juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre()),
                                grid.styleFloat ("slotDropMarkerCornerSize"));
    }
}

void Slot::resized()
{
    // itemDragEnter tests against this. A width of 81 gives a left half of 40, so the middle pixel
    // counts as right.
    leftHalf = getLocalBounds().withWidth (juce::jmax (0, getWidth() / 2));
}
} // namespace velmo::layout::grid
