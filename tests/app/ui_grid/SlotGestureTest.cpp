// Gestures on a slot, driven by the stepped clock: clicks that wait for the double-click
// time, long presses in the margin, double clicks, popup clicks, the drag threshold, the
// command-click, block and model drags over slots, and the decorations each flag shows.
#include "GridFixture.h"

#include "app/ui/layout/grid/SlotIcon.h"
#include "app/ui/layout/grid/SlotStompLetter.h"

namespace
{
using malvor::test::GridFixture;
using velmo::layout::grid::Slot;
using velmo::layout::grid::State;

const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys ctrlLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };
// Both points are relative to a slot of 84 by 84 whose content is inset by 7 pixels: (40, 40) lies
// on the content and (3, 3) in the margin around it, where a filled slot takes long presses.
const juce::Point<float> body { 40.0f, 40.0f }, margin { 3.0f, 3.0f };

// Starts each test with slots 0 to 2 of the top chain filled, slot 3 empty and multi-selection on.
// The helpers call the slot's mouse handlers directly, so nothing depends on a real pointer, and
// time passes only when a test advances the clock.
struct SlotGestures : GridFixture
{
    SlotGestures()
    {
        setup (2, 4);
        grid->setMultiSelectionEnabled (true);
        for (int i : { 0, 1, 2 })
            grid->setSlotHasModel ({ 0, i }, true);
    }

    // Takes the slot first and the chain second, because most tests stay on the top chain; the
    // path it builds has the opposite order.
    Slot& slot (int i, int chain = 0) { return *grid->getSlot ({ chain, i }); }

    void press (Slot& s, juce::Point<float> at, juce::ModifierKeys mods = leftButton) { s.mouseDown (mouse (s, at, at, mods)); }
    void release (Slot& s, juce::Point<float> at, juce::ModifierKeys mods = leftButton) { s.mouseUp (mouse (s, at, at, mods)); }
    void click (Slot& s, juce::Point<float> at, juce::ModifierKeys mods = leftButton)
    {
        press (s, at, mods);
        release (s, at, mods);
    }
    // The mouse helper takes the current position before the position of the press, so the two
    // arguments are swapped on the way.
    void dragTo (Slot& s, juce::Point<float> from, juce::Point<float> to) { s.mouseDrag (mouse (s, to, from)); }

    /** Starts a block drag of slot i, as six pixels of movement do. */
    void startBlockDrag (Slot& s)
    {
        press (s, body);
        dragTo (s, body, body + juce::Point<float> (6.0f, 0.0f));
    }

    // The var shares ownership of the new data object through its reference count, so no test has
    // to delete it.
    static juce::var blockDrag (const velmo::IndexPath& from) { return juce::var (new State::DragAndDropData (State::DragAndDropData::slotKind, from)); }

    // Read from JUCE instead of written as a number, so the waits below follow the timeout in
    // force.
    const int doubleClickMs = juce::MouseEvent::getDoubleClickTimeout();
};

TEST_F (SlotGestures, APressOnAFilledBodySelectsAfterTheDoubleClickTimeAndAMarginPressWaitsForTheLongPress)
{
    click (slot (1), body);
    EXPECT_TRUE (state.calls.isEmpty()) << "a double click may still follow";
    // One millisecond short of the timeout nothing may be selected, and the next millisecond
    // selects: the two steps pin the boundary itself.
    clock.advance (doubleClickMs - 1);
    EXPECT_TRUE (state.calls.isEmpty());
    clock.advance (1);
    EXPECT_EQ (state.calls, juce::StringArray ("selectSlot (0,1)"));

    // held 500 ms in the margin: the pair's split, and no selection ever
    state.calls.clear();
    press (slot (1), margin);
    clock.advance (499);
    EXPECT_TRUE (state.calls.isEmpty());
    clock.advance (1);
    EXPECT_EQ (state.calls, juce::StringArray ("selectChainSplit 0"));
    release (slot (1), margin);
    // Long enough for any pending click to fire, so the unchanged list shows that the release
    // after a long press was swallowed.
    clock.advance (2000);
    EXPECT_EQ (state.calls, juce::StringArray ("selectChainSplit 0"));

    // released earlier, the margin press is an ordinary click
    state.calls.clear();
    click (slot (1), margin);
    clock.advance (doubleClickMs);
    EXPECT_EQ (state.calls, juce::StringArray ("selectSlot (0,1)"));
}

TEST_F (SlotGestures, AnEmptySlotSelectsOnReleaseOrBecomesALongPressThatSelectsNothing)
{
    press (slot (3), body);
    EXPECT_TRUE (state.calls.isEmpty());
    // No double click has to be waited for on an empty slot, so the release selects at once,
    // without the clock moving.
    release (slot (3), body);
    EXPECT_EQ (state.calls, juce::StringArray ("selectSlot (0,3)"));

    state.calls.clear();
    press (slot (3), body);
    // On an empty slot the body takes the long press too, not just the margin. Once it has fired
    // at 500 ms, the release must not select the slot as well.
    clock.advance (500);
    release (slot (3), body);
    EXPECT_EQ (state.calls, juce::StringArray ("selectChainSplit 0"));

    // while a point is selected there is no long press: the press acts at once
    state.calls.clear();
    // With no long press to wait for, the press itself selects. There is no release in this part,
    // which proves it.
    slot (3).setLongPressEnabled (false);
    press (slot (3), margin);
    EXPECT_EQ (state.calls, juce::StringArray ("selectSlot (0,3)"));
}

TEST_F (SlotGestures, ADoubleClickTogglesTheBypassWithoutSelectingAndDoesNothingOnAnEmptySlot)
{
    auto& s = slot (2);
    click (s, body);
    click (s, body);
    // JUCE reports a double click after the second release, and the calls keep that order. Both
    // clicks have a selection waiting, and the double click has to drop it, or selectSlot would
    // follow the bypass during the 2000 ms.
    s.mouseDoubleClick (mouse (s, body, body));
    clock.advance (2000);
    EXPECT_EQ (state.calls, juce::StringArray ("toggleSlotBypass (0,2)"));

    state.calls.clear();
    auto& empty = slot (3);
    click (empty, body);
    // The single click on an empty slot selects it right away; that call is cleared so that the
    // double click is judged alone.
    state.calls.clear();
    empty.mouseDoubleClick (mouse (empty, body, body));
    clock.advance (2000);
    EXPECT_TRUE (state.calls.isEmpty()) << state.calls.joinIntoString ("; ");
}

TEST_F (SlotGestures, APopupClickAsksForTheMenuAndASlotThatCannotTakeAPressTakesNone)
{
    click (slot (3), body, rightButton);
    click (slot (0), margin, rightButton);
    // The right-button press in the margin must not turn into a long press or a late selection, so
    // the clock runs well past both times before the calls are compared.
    clock.advance (2000);
    EXPECT_EQ (state.calls, juce::StringArray ({ "showSlotMenu (0,3) empty", "showSlotMenu (0,0) occupied" }));

    // a slot that cannot take the auditioned model takes no press at all
    state.calls.clear();
    grid->setAuditioningMode (true);
    // Only slot 0 is marked as not fitting; slot 1 stays interactive, so auditioning alone does
    // not block a slot.
    grid->setSlotFits ({ 0, 0 }, false);
    click (slot (0), body, rightButton);
    click (slot (0), body);
    clock.advance (2000);
    EXPECT_TRUE (state.calls.isEmpty());
    EXPECT_FALSE (slot (0).isInteractive());
    EXPECT_TRUE (slot (1).isInteractive());

    // nor does any slot while a split or mix point is selected
    grid->setAuditioningMode (false);
    grid->setSelectedPoint ({ 0, 2 });
    click (slot (1), body);
    click (slot (3), margin);
    clock.advance (2000);
    EXPECT_TRUE (state.calls.isEmpty()) << state.calls.joinIntoString ("; ");
    grid->setSelectedPoint (velmo::layout::grid::noPosition);
    EXPECT_TRUE (slot (1).isInteractive());
}

TEST_F (SlotGestures, FivePixelsNeverDragSixStartABlockDragOnlyWhenTheEditorAllowsIt)
{
    auto& s = slot (1);
    int dragged = 0;
    s.onMouseDragged = [&dragged] { ++dragged; };
    press (s, body);
    dragTo (s, body, body + juce::Point<float> (5.0f, 0.0f));
    // The threshold is on the straight-line distance: 3 across and 4 down is 5 pixels, still too
    // short, although the two add up to 7.
    dragTo (s, body, body + juce::Point<float> (3.0f, 4.0f));
    EXPECT_TRUE (container.started.empty());
    EXPECT_EQ (dragged, 0);

    dragTo (s, body, body + juce::Point<float> (6.0f, 0.0f));
    ASSERT_EQ (container.started.size(), 1u);
    const auto& request = container.started[0];
    auto* data = dynamic_cast<State::DragAndDropData*> (request.sourceDescription.getObject());
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->kind, State::DragAndDropData::slotKind);
    EXPECT_EQ (data->source, (velmo::IndexPath { 0, 1 }));
    EXPECT_EQ (request.sourceComponent, &s);
    // The image is drawn at twice the size, so 84 pixels become 168. Pixel (84, 40) is (42, 20) in
    // the slot, on the content and opaque; pixel (4, 84) is (2, 42), in the margin and
    // transparent.
    EXPECT_EQ (request.dragImage.getScale(), 2.0);
    EXPECT_EQ (request.dragImage.getImage().getWidth(), 168);
    EXPECT_EQ (request.dragImage.getImage().getPixelAt (84, 40).getAlpha(), 255) << "the block is in the image";
    EXPECT_EQ (request.dragImage.getImage().getPixelAt (4, 84).getAlpha(), 0) << "the slot's margin is not";
    EXPECT_EQ (state.draggedSlot.get(), &s);
    EXPECT_TRUE (s.isDragging());
    EXPECT_TRUE (s.getContent()->isDragging());
    EXPECT_TRUE (state.calls.contains ("selectSlot (0,1)"));
    // Starting the drag has to cancel the selection the press left waiting. Were it still pending,
    // it would fire in these 2000 ms and add a fourth call.
    clock.advance (2000);
    EXPECT_EQ (state.calls.size(), 3) << state.calls.joinIntoString ("; ") << ": the pending click was dropped";

    // a mouse up on the slot ends the drag look; the state keeps the slot for the drop that
    // follows, and a drag that found no target is cleared by the next press on a slot
    release (s, body);
    EXPECT_FALSE (s.isDragging());
    EXPECT_FALSE (s.getContent()->isDragging());
    EXPECT_EQ (state.draggedSlot.get(), &s);
    // The press on another slot is what clears the leftover drag; the release on the dragged slot
    // did not.
    click (slot (2), body);
    EXPECT_EQ (state.draggedSlot.get(), nullptr);

    // forbidden: every drag event of the press reports a mouse drag, and none starts a drag
    container.started.clear();
    state.allowSlotDrag = false;
    press (s, body);
    dragTo (s, body, body + juce::Point<float> (6.0f, 0.0f));
    dragTo (s, body, body + juce::Point<float> (12.0f, 0.0f));
    // Exactly 2 also shows that the permitted drag further up did not report itself through this
    // callback: it counts the two forbidden events alone.
    EXPECT_EQ (dragged, 2);
    EXPECT_TRUE (container.started.empty());

    // an empty slot does nothing at all, even when allowed
    state.allowSlotDrag = true;
    auto& empty = slot (3);
    int emptyDragged = 0;
    empty.onMouseDragged = [&emptyDragged] { ++emptyDragged; };
    press (empty, body);
    dragTo (empty, body, body + juce::Point<float> (8.0f, 0.0f));
    EXPECT_TRUE (container.started.empty());
    EXPECT_EQ (emptyDragged, 0);
}

TEST_F (SlotGestures, ACtrlClickTogglesTheMultiSelectionOnlyWhileItIsEnabled)
{
    // The control click waits for the double-click time like a plain one, then asks for a toggle.
    // With multi-selection off the same click becomes an ordinary selection.
    click (slot (2), body, ctrlLeft);
    clock.advance (doubleClickMs);
    grid->setMultiSelectionEnabled (false);
    click (slot (2), body, ctrlLeft);
    clock.advance (doubleClickMs);
    EXPECT_EQ (state.calls, juce::StringArray ({ "selectSlot (0,2) toggle", "selectSlot (0,2)" }));
}

TEST_F (SlotGestures, TargetsTakeBlocksByChainAndModelsByTheEditorsAnswer)
{
    auto& target = slot (3);
    const auto fromOtherChain = dragOf (blockDrag ({ 1, 0 }), nullptr, {});
    const auto fromOwnChain = dragOf (blockDrag ({ 0, 1 }), nullptr, {});
    EXPECT_TRUE (target.isInterestedInDragSource (fromOtherChain));
    // Slot 3 itself is still empty; the refusal comes from the occupancy set for the whole chain.
    // A block from the same chain is still welcome because moving it adds nothing to the chain.
    grid->setChainOccupancy (0, true, true);
    EXPECT_FALSE (target.isInterestedInDragSource (fromOtherChain)) << "a full chain refuses blocks of other chains, even on an empty slot";
    EXPECT_TRUE (target.isInterestedInDragSource (fromOwnChain));

    const auto point = dragOf (juce::var (new State::DragAndDropData (State::DragAndDropData::pointKind, { 0, 2 })), nullptr, {});
    const auto port = dragOf (State::PortDragAndDropData::build (3, "In 3", 1), nullptr, {});
    // Split or mix points and ports are turned down by the kind of their data, before the state is
    // asked, so no call is recorded.
    EXPECT_FALSE (target.isInterestedInDragSource (point));
    EXPECT_FALSE (target.isInterestedInDragSource (port));
    EXPECT_TRUE (state.calls.isEmpty());

    const auto model = dragOf (State::DeviceDragAndDropData::build (401, {}), nullptr, {});
    EXPECT_TRUE (target.isInterestedInDragSource (model));
    state.allowDrops = false;
    EXPECT_FALSE (target.isInterestedInDragSource (model));
    // Both questions are recorded alike, with the slot and the model number; what changed between
    // them is only the state's answer.
    EXPECT_EQ (state.calls, juce::StringArray ({ "canDropDevice (0,3) 401", "canDropDevice (0,3) 401" }));
}

TEST_F (SlotGestures, ABlockDraggedOverSlotsOpensRoomAndDropsItsMovesAndOnItselfEndsWithNoMove)
{
    // Fills the last slot, so the chain has no free place and room can come only from the slot the
    // dragged block leaves.
    grid->setSlotHasModel ({ 0, 3 }, true);
    auto& source = slot (0);
    startBlockDrag (source);
    ASSERT_EQ (state.draggedSlot.get(), &source);
    state.calls.clear();

    // over slot 2 in its left half: towards the right, which fails in a full chain, then left
    auto& target = slot (2);
    // The x of 10 is well inside the left half of the 84-pixel slot. With slot 3 filled, nothing
    // can shift right, so blocks 1 and 2 move one step left into the place of block 0, which frees
    // slot 2.
    const auto over = dragOf (blockDrag ({ 0, 0 }), &source, { 10, 40 });
    target.itemDragEnter (over);
    // Ending the drag look at this point must not forget the dragged slot, since the drop that
    // follows still needs it.
    release (source, body); // the source's mouse up comes before the drop
    EXPECT_TRUE (target.isDragOver());
    EXPECT_EQ (state.dropTargetSlot.get(), &target);
    EXPECT_EQ (malvor::test::movesText (grid->getChain (0)->getPendingMoves()), "1->0, 2->1");
    target.itemDropped (over);
    // The drop hands over the pending moves and the dragged block's own move in one call, then
    // clears the dragged slot and the target. The source goes last, after the blocks that make
    // room for it.
    EXPECT_EQ (state.calls, juce::StringArray ("moveSlots [1->0, 2->1, 0->2 drop] (0,2)"));
    EXPECT_EQ (state.draggedSlot.get(), nullptr);
    EXPECT_EQ (state.dropTargetSlot.get(), nullptr);
    EXPECT_FALSE (source.isDragging());
    EXPECT_FALSE (target.isDragOver());

    // dropped where it started
    state.calls.clear();
    auto& own = slot (1);
    startBlockDrag (own);
    state.calls.clear();
    const auto onItself = dragOf (blockDrag ({ 0, 1 }), &own, { 40, 40 });
    // Over its own slot the block needs no room, so the drop reports nothing to the state but
    // still has to undo the drag look and forget the slot.
    own.itemDragEnter (onItself);
    own.itemDropped (onItself);
    EXPECT_TRUE (state.calls.isEmpty()) << state.calls.joinIntoString ("; ");
    EXPECT_EQ (state.draggedSlot.get(), nullptr);
    EXPECT_FALSE (own.getContent()->isDragging());
    EXPECT_TRUE (grid->getChain (0)->getPendingMoves().empty());
}

TEST_F (SlotGestures, AModelDraggedOverAFilledSlotOpensRoomLeavingSlidesBackAndTheDropCallsDropDeviceEvenAfterAStaleBlockDrag)
{
    auto& target = slot (1);
    const auto model = dragOf (State::DeviceDragAndDropData::build (77, "key"), nullptr, { 60, 40 });
    target.itemDragEnter (model);
    // A model comes from outside and leaves no gap in the chain, so the filled slots shift towards
    // the empty slot 3. The move 2->3 comes before 1->2, so each block enters a place that has
    // already been vacated.
    EXPECT_EQ (malvor::test::movesText (grid->getChain (0)->getPendingMoves()), "2->3, 1->2");
    target.itemDragExit (model);
    EXPECT_TRUE (grid->getChain (0)->getPendingMoves().empty());
    EXPECT_EQ (state.dropTargetSlot.get(), nullptr);

    target.itemDragEnter (model);
    target.itemDropped (model);
    // The call carries the moves that made room, the model number and the slot that takes the
    // model.
    EXPECT_EQ (state.calls, juce::StringArray ("dropDevice [2->3, 1->2 drop] 77 (0,1)"));

    // a block drag that ended on no slot leaves the state's dragged slot behind; a model
    // dragged in next is still a model, never taken for that block
    startBlockDrag (slot (0));
    release (slot (0), body);
    ASSERT_EQ (state.draggedSlot.get(), &slot (0));
    state.calls.clear();
    auto& empty = slot (3);
    // The kind of drag has to be read from the incoming data, not from the state's leftover slot.
    // Entering clears that leftover, and since slot 3 is empty the drop needs no moves.
    empty.itemDragEnter (model);
    EXPECT_EQ (state.draggedSlot.get(), nullptr);
    empty.itemDropped (model);
    EXPECT_EQ (state.calls, juce::StringArray ("dropDevice [] 77 (0,3)"));
}

TEST_F (SlotGestures, EachFlagShowsItsDecorationOnlyWhereTheTableSaysAndTheButtonsCallTheState)
{
    auto& s = slot (1);
    const auto& d = s.getDecorations();
    grid->setSlotModelMissing ({ 0, 1 }, true);
    grid->setSlotIsCapture ({ 0, 1 }, true);
    grid->setSlotGloballyBypassed ({ 0, 1 }, true);
    grid->setSlotSidechainSource ({ 0, 1 }, true);
    // Slot 3 is empty, which separates the two rules: a CPU error shows without a model, while the
    // missing mark set on it further down stays hidden.
    grid->setSlotCpuError ({ 0, 3 }, true);
    EXPECT_TRUE (d.missingIcon.isVisible());
    EXPECT_TRUE (d.captureIcon.isVisible());
    EXPECT_TRUE (d.globalBypassButton.isVisible());
    EXPECT_TRUE (d.sidechainSourceIcon.isVisible());
    EXPECT_FALSE (d.sidechainSinkIcon.isVisible());
    EXPECT_TRUE (slot (3).getDecorations().cpuErrorIcon.isVisible()) << "the CPU error shows on an empty slot too";
    grid->setSlotModelMissing ({ 0, 3 }, true);
    EXPECT_FALSE (slot (3).getDecorations().missingIcon.isVisible());

    // the remove button follows the hover of an enabled, filled slot
    EXPECT_FALSE (d.removeButton.isVisible());
    s.setHovered (true);
    EXPECT_TRUE (d.removeButton.isVisible());
    d.removeButton.triggerClick();
    d.globalBypassButton.triggerClick();
    // In JUCE triggerClick posts the click as a message instead of running it at once. The message
    // loop has to run for a moment, or neither call would be recorded yet; advancing the stepped
    // clock would not deliver it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (state.calls.contains ("clearSlot (0,1)"));
    EXPECT_TRUE (state.calls.contains ("showGlobalBypassSettings (0,1)"));

    // the drag look hides everything that needs "not dragging"
    state.setDraggedSlot (&s, nullptr);
    EXPECT_FALSE (d.missingIcon.isVisible());
    EXPECT_FALSE (d.captureIcon.isVisible());
    EXPECT_FALSE (d.globalBypassButton.isVisible());
    EXPECT_FALSE (d.removeButton.isVisible());
    // Ending the drag must bring the icons back from flags that are still set; nothing sets the
    // missing flag again here.
    state.setDraggedSlot (nullptr, nullptr);
    EXPECT_TRUE (d.missingIcon.isVisible());

    // the stomp letter: gig view, a letter, and an occupied slot
    grid->setSlotStompLabel ({ 0, 1 }, "A", "");
    EXPECT_FALSE (d.stompLetter.isVisible());
    grid->setGigviewMode (true);
    EXPECT_TRUE (d.stompLetter.isVisible());
    // The first text is the one that decides: with it empty the letter is hidden, even though the
    // second text is given and gig view is on.
    grid->setSlotStompLabel ({ 0, 1 }, "", "2");
    EXPECT_FALSE (d.stompLetter.isVisible());

    // audition: the swap icon where the model fits
    grid->setAuditioningMode (true);
    EXPECT_TRUE (d.swapIcon.isVisible());
    grid->setSlotFits ({ 0, 1 }, false);
    EXPECT_FALSE (d.swapIcon.isVisible());

    // per-slot updates naming a slot the grid lacks do nothing
    grid->setSlotBypassed ({ 0, 9 }, true);
    grid->setSlotCpuError ({ 7, 0 }, true);
    grid->setSlotIcon ({ -1, -1 }, velmo::layout::grid::SlotModelStyle::withColour (juce::Colours::red));
    // The bottom chain has slots 0 to 3, so slot 4 is the first index past its end.
    grid->setSlotDropMarkerVisible ({ 1, 4 }, true);

    state.tooltip = "Amp - GLOBALLY BYPASSED";
    // The slot passes on the state's text unchanged and does not build a tooltip from its own
    // flags.
    EXPECT_EQ (s.getTooltip(), state.tooltip);
}

TEST_F (SlotGestures, TheLoadLabelShowsWithItsMeterAndReadsTheTruncatedPercentage)
{
    auto& label = slot (1).getDecorations().cpuLabel;
    // A load of 0.456 is 45.6 percent and reads "45%"; rounding would give 46. The text is updated
    // even while the label is hidden.
    grid->setSlotCpuLoad ({ 0, 1 }, 0.456f);
    EXPECT_EQ (label.getText(), "45%");
    EXPECT_FALSE (label.isVisible());
    grid->setSlotCpuLoadVisible ({ 0, 1 }, true);
    EXPECT_TRUE (label.isVisible()) << "the label could never show before: nothing enabled it";
    EXPECT_TRUE (grid->getSlotContent ({ 0, 1 })->getMeter().isVisible());
    EXPECT_EQ (label.getParentComponent(), grid->getContainer (0)) << "the labels live in the pair's container";
    // The label needs both a model and the load display switched on. Removing the model hides it
    // while the display is still on, and the last step hides it the other way round, with a model
    // present.
    grid->setSlotHasModel ({ 0, 1 }, false);
    EXPECT_FALSE (label.isVisible());
    grid->setSlotHasModel ({ 0, 1 }, true);
    grid->setSlotCpuLoadVisible ({ 0, 1 }, false);
    EXPECT_FALSE (label.isVisible());
}
} // namespace

namespace
{
TEST_F (SlotGestures, ThePointerOverASlotHoversItShowsItsRemoveButtonAndHidesTheSidechainIconOverTheSplit)
{
    auto* chain = grid->getChain (0);
    const auto& remove = slot (2).getDecorations().removeButton;
    const auto over = [&] (juce::Component& c, juce::Point<float> p) { return mouse (c, p, p); };
    // The event comes from the slot, but the chain decides what is hovered, so moving to slot 3
    // has to switch slot 2 off in the same call.
    chain->updateHover (over (slot (2), body));
    EXPECT_TRUE (slot (2).isHovered());
    EXPECT_TRUE (remove.isVisible());
    EXPECT_FALSE (slot (1).isHovered());
    chain->updateHover (over (slot (3), body));
    EXPECT_FALSE (slot (2).isHovered());
    EXPECT_FALSE (remove.isVisible());
    EXPECT_FALSE (slot (3).getDecorations().removeButton.isVisible()) << "an empty slot has nothing to remove";

    auto* bottom = grid->getChain (1);
    grid->setSidechainSourceActive (1, true);
    EXPECT_TRUE (bottom->getSidechainIcon().isVisible());
    // The point (15, 15) is the middle of the 30-pixel split home. While it is hovered the
    // sidechain icon gives way, although its source stays active.
    bottom->updateHover (over (*bottom->getSplitHome(), { 15.0f, 15.0f }));
    EXPECT_TRUE (bottom->getSplitHome()->isHovered());
    EXPECT_FALSE (bottom->getSidechainIcon().isVisible());
    // A place far to the right of the split home ends that hover, and the icon returns without the
    // source being set again.
    bottom->updateHover (over (*bottom, { 400.0f, 43.0f }));
    EXPECT_TRUE (bottom->getSidechainIcon().isVisible());
}
} // namespace
