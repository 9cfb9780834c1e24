// The gig view tile's gestures: the click phases by the edit options and the double-click
// wait on the layout clock, the swap icon's release, Option's replace icon, hint and drop,
// drops on itself, the name editor's Return, Escape and focus loss, and the background by
// display state.
#include "GigviewFixture.h"

#include "app/ui/layout/gigview/SceneSlot.h"

namespace
{
using namespace malvor::test;

/** A tile that reports its clicks on the mouse down, as a momentary stomp does. */
struct PressingSlot : Slot
{
    PressingSlot (unsigned long id, velmo::layout::AnimationLayer& layer) : Slot (id, layer) {}
    bool clicksOnMouseDown() const override { return true; }
    // The flag is read when the slot asks, so a test can set it after construction.
    bool reportsReleaseAfterPress() const override { return releaseToo; }
    bool releaseToo = false;
};

// Tests call the mouse, key and drag handlers directly and read the result from one list of
// strings, so a single comparison covers which callbacks ran, how often and in what order.
struct GigviewSlot : GigviewFixture
{
    // All recorded slots write to this list, so a test clears it before each new step.
    juce::StringArray calls;

    // The handlers capture the fixture and write the slot's id into most entries, so two slots can
    // share the list. For swaps and replacements the dragged slot comes first: "swap 1>2" is slot
    // 1 dropped on slot 2.
    void record (Slot& slot)
    {
        slot.onClick = [this] (const Slot& s, Slot::SlotSelectionType type) {
            calls.add (juce::String ((int) s.getId()) + (type == Slot::SlotSelectionType::Pressed ? " Pressed" : " Released"));
        };
        slot.onSwapIconClicked = [this] (const Slot& s) { calls.add ("swapIcon " + juce::String ((int) s.getId())); };
        slot.onNameChanged = [this] (const Slot& s) { calls.add ("name " + s.getText()); };
        slot.onEditingFinished = [this] (const Slot& s) { calls.add ("finished " + s.getText()); };
        slot.onSwap = [this] (const Slot& a, const Slot& b) { calls.add ("swap " + juce::String ((int) a.getId()) + ">" + juce::String ((int) b.getId())); };
        slot.onReplace = [this] (const Slot& a, const Slot& b) {
            calls.add ("replace " + juce::String ((int) a.getId()) + ">" + juce::String ((int) b.getId()));
        };
    }

    // Press and release happen at one point, with no hover sent first; a test that needs the hover
    // state has to send mouseEnter itself.
    static void click (Slot& slot, juce::Point<float> at = { 20.0f, 20.0f })
    {
        slot.mouseDown (mouseOn (slot, at, at));
        slot.mouseUp (mouseOn (slot, at, at));
    }

    static void doubleClick (Slot& slot, juce::Point<float> at = { 20.0f, 20.0f })
    {
        click (slot, at);
        // The last argument is the click count. The release after the double click carries it too,
        // and must not be reported as a click of its own.
        const auto second = mouseOn (slot, at, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2);
        slot.mouseDown (second);
        slot.mouseDoubleClick (second);
        slot.mouseUp (second);
    }

    // The key code is 0 and only the text character is set, so the editor takes each key as typed
    // text and not as a shortcut.
    static void type (juce::TextEditor& editor, const juce::String& text)
    {
        for (auto c : text)
            editor.keyPressed (juce::KeyPress (0, juce::ModifierKeys(), c));
    }

    static juce::Point<float> centreOf (juce::Rectangle<int> r) { return r.getCentre().toFloat(); }
};

TEST_F (GigviewSlot, AClickReportsItsPhaseByTheEditOptionsAndNothingWhileEditing)
{
    struct Case
    {
        const char* name;
        // The flags work in combination: { true, false, true } allows editing by the icon only, {
        // true, true, false } by double click, and {} keeps the defaults, which report a click at
        // once.
        Slot::EditOptions options;
        bool pressing, releaseToo;
        bool twice;
        // The first list is compared straight after the gesture and again just before the
        // double-click time-out; the second is compared once the time-out has passed.
        juce::StringArray beforeWait, afterWait;
        bool editing;
    };
    // Where a double click opens the editor, a first click may be the start of one. It is
    // therefore held back, and reported as Pressed only when the time-out passes without a second
    // click. The other options have nothing to wait for, so their two lists are equal.
    const Case cases[] = {
        { "plain click", {}, false, false, false, { "0 Released" }, { "0 Released" }, false },
        { "editable by icon only", { true, false, true }, false, false, false, { "0 Released" }, { "0 Released" }, false },
        { "double-click editing, one click", { true, true, false }, false, false, false, {}, { "0 Pressed" }, false },
        { "double-click editing, a double click", { true, true, false }, false, false, true, {}, {}, true },
        { "reported on the press", {}, true, false, false, { "0 Pressed" }, { "0 Pressed" }, false },
        { "on the press and the release", {}, true, true, false, { "0 Pressed", "0 Released" }, { "0 Pressed", "0 Released" }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        calls.clear();
        // Each case has its own slot, destroyed at the end of the pass, so no editing state or
        // held click reaches the next case.
        std::unique_ptr<Slot> slot;
        if (c.pressing)
        {
            // The concrete type is kept until releaseToo is set, since the base pointer does not
            // offer that field.
            auto pressing = std::make_unique<PressingSlot> (0, slotLayer());
            pressing->releaseToo = c.releaseToo;
            slot = std::move (pressing);
        }
        else
        {
            slot = std::make_unique<EmptySlot> (0, slotLayer());
        }
        container.addAndMakeVisible (*slot);
        slot->setBounds (0, 0, 200, 100);
        slot->setEditOptions (c.options);
        record (*slot);
        if (c.twice)
            doubleClick (*slot);
        else
            click (*slot);
        EXPECT_EQ (calls, c.beforeWait);
        // The clock moves only when told to, so the test can stop one millisecond before the
        // time-out without real waiting. The next step of 1000 ends 999 milliseconds past it.
        clock.advance (juce::MouseEvent::getDoubleClickTimeout() - 1);
        EXPECT_EQ (calls, c.beforeWait) << "nothing more before the double-click time-out";
        clock.advance (1000);
        EXPECT_EQ (calls, c.afterWait);
        EXPECT_EQ (slot->isEditing(), c.editing);
        EXPECT_FALSE (slot->isClickPending());

        // While the name is edited no click is reported.
        if (c.editing)
        {
            // The wait after this click matters: a click held back during editing would show up
            // only after the time-out.
            calls.clear();
            click (*slot);
            clock.advance (1000);
            EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");
        }
    }
}

TEST_F (GigviewSlot, OnlyAReleaseOverTheSwapIconCallsAndOnlyItsCallback)
{
    auto& slot = makeSlot<SceneSlot> (4, { 0, 0, 200, 100 });
    slot.setSwapEnabled (true);
    slot.setReplaceEnabled (true);
    slot.setEditOptions ({ true, false, true });
    // The slot got its bounds before its icons were switched on, so the layout runs again before
    // the icon bounds are read.
    slot.resized();
    record (slot);
    const auto swapAt = centreOf (slot.getSwapIconBounds());
    const auto plain = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // The swap icon counts as hovered once the mouse events place the pointer on it, and the hint
    // takes the name's place for as long as that holds.
    slot.mouseEnter (mouseOn (slot, swapAt, swapAt, plain));
    slot.mouseMove (mouseOn (slot, swapAt, swapAt, plain));
    EXPECT_TRUE (slot.isSwapIconHovered());
    EXPECT_TRUE (slot.getHintEditor().isVisible()) << "the hint stands in for the name";
    EXPECT_FALSE (slot.getNameEditor().isVisible());
    EXPECT_EQ (slot.getHintEditor().getText(), "Drag and drop to swap, hold Option to replace");
    click (slot, swapAt);
    // The list has no "4 Released" beside this entry, so a release on the icon does not count as a
    // click on the tile as well.
    EXPECT_EQ (calls, juce::StringArray { "swapIcon 4" });
    // The name is back although the pointer has not moved, so the release itself ends the hint.
    EXPECT_TRUE (slot.getNameEditor().isVisible());

    // With Option held the replace icon stands in the same place: its release calls nothing.
    calls.clear();
    // withFlags adds Option to the left button, so the events still count as a left click.
    const auto option = plain.withFlags (juce::ModifierKeys::altModifier);
    slot.mouseEnter (mouseOn (slot, swapAt, swapAt, option));
    // Pressing Option moves no mouse, so the change of the hint has to come through this call.
    slot.modifierKeysChanged (option);
    EXPECT_TRUE (slot.isReplaceModifierDown());
    EXPECT_EQ (slot.getHintEditor().getText(), "Drag and drop to replace");
    slot.mouseDown (mouseOn (slot, swapAt, swapAt, option));
    slot.mouseUp (mouseOn (slot, swapAt, swapAt, option));
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");

    // The edit icon's press opens the editor; its release reports nothing.
    slot.modifierKeysChanged (plain);
    const auto editAt = centreOf (slot.getEditIconBounds());
    click (slot, editAt);
    EXPECT_TRUE (slot.isEditing());
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");
}

TEST_F (GigviewSlot, OptionReplacesOnDropWithoutAPreviewAndASlotDroppedOnItselfCallsNothing)
{
    auto& source = makeSlot<EmptySlot> (1, { 0, 0, 200, 100 });
    auto& target = makeSlot<EmptySlot> (2, { 200, 0, 200, 100 });
    // Both slots get the same rights and handlers, so the results below depend on the direction of
    // the drag and the state of Option, not on how the slots differ.
    for (auto* slot : { &source, &target })
    {
        slot->setSwapEnabled (true);
        slot->setReplaceEnabled (true);
        slot->setDropTargetEnabled (true);
        record (*slot);
    }
    source.setText ("Clean");
    target.setText ("Lead");
    // The source component is what tells the target which slot is being dragged; the same details
    // serve for each drag between the two slots.
    const juce::DragAndDropTarget::SourceDetails details (juce::var (1), &source, { 50, 50 });

    // Without Option: the names swap places while the drag hovers, and the drop swaps.
    EXPECT_TRUE (target.isInterestedInDragSource (details));
    target.itemDragEnter (details);
    EXPECT_EQ (target.getNameEditor().getText(), "Clean");
    EXPECT_EQ (source.getNameEditor().getText(), "Lead");
    EXPECT_EQ (target.getText(), "Lead") << "a preview only";
    // Only the target hears that the drag has left, yet it must put the name back in the source's
    // editor too.
    target.itemDragExit (details);
    EXPECT_EQ (target.getNameEditor().getText(), "Lead");
    EXPECT_EQ (source.getNameEditor().getText(), "Clean");
    // The preview has already been taken back here, so the drop reports a swap without relying on
    // a preview being shown.
    target.itemDropped (details);
    EXPECT_EQ (calls, juce::StringArray { "swap 1>2" });

    // With Option held over the dragged slot: no preview, and the drop replaces.
    calls.clear();
    // Option is made known to the dragged slot only. The target gets no mouse event, so its choice
    // between swap and replace has to come from the source.
    source.mouseEnter (mouseOn (source, { 10, 10 }, { 10, 10 }, juce::ModifierKeys (juce::ModifierKeys::altModifier)));
    target.itemDragEnter (details);
    EXPECT_EQ (target.getNameEditor().getText(), "Lead");
    target.itemDropped (details);
    EXPECT_EQ (calls, juce::StringArray { "replace 1>2" });

    // Onto itself, or onto a slot that takes no drops: nothing.
    calls.clear();
    // The source still accepts drops and still has Option held, so only the fact that it is its
    // own target can stop the callback.
    source.itemDropped (details);
    target.setDropTargetEnabled (false);
    EXPECT_FALSE (target.isInterestedInDragSource (details));
    // The drop is sent although the slot has just declined the drag, because itemDropped has to
    // refuse by itself as well.
    target.itemDropped (details);
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");

    // A drag from outside the editor is the owner's when it installs its handlers.
    juce::Component outsider;
    const juce::DragAndDropTarget::SourceDetails fromOutside (juce::var ("file"), &outsider, { 5, 5 });
    // Without a handler a source that is not a slot is declined, although this slot still accepts
    // drops from other slots.
    EXPECT_FALSE (source.isInterestedInDragSource (fromOutside));
    source.onIsInterestedInDragSource = [] (const juce::DragAndDropTarget::SourceDetails& d) { return d.description == juce::var ("file"); };
    EXPECT_TRUE (source.isInterestedInDragSource (fromOutside));
}

TEST_F (GigviewSlot, EscapeRestoresTheNameReturnAndFocusLossKeepTheTypedOne)
{
    auto& slot = makeSlot<SceneSlot> (0, { 0, 0, 200, 140 });
    slot.setEditOptions ({ true, true, false });
    slot.setText ("Verse");
    record (slot);
    // The same editor shows the name and edits it; being read-only is what separates the two
    // states.
    auto& editor = slot.getNameEditor();
    EXPECT_TRUE (editor.isReadOnly());

    doubleClick (slot);
    ASSERT_TRUE (slot.isEditing());
    EXPECT_FALSE (editor.isReadOnly());
    EXPECT_FALSE (slot.getLetterLabel().isVisible()) << "the scene letter gives way to the name";
    // The whole name is selected so that the typed text replaces it. The last part of this test
    // types " 2" without a selection and gets "Bridge 2", so the caret stands at the end when the
    // editor opens.
    editor.setHighlightedRegion ({ 0, editor.getTotalNumChars() });
    type (editor, "Bridge");
    EXPECT_EQ (editor.getText(), "Bridge");
    editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (drainMessageQueue()); // the editor hands its keys on through the message loop
    EXPECT_FALSE (slot.isEditing());
    EXPECT_EQ (editor.getText(), "Verse");
    EXPECT_EQ (slot.getText(), "Verse");
    // Escape reports neither a name nor the end of editing, so an owner waiting for "finished"
    // hears nothing after it.
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");

    doubleClick (slot);
    editor.setHighlightedRegion ({ 0, editor.getTotalNumChars() });
    type (editor, "Bridge");
    // The focus loss is sent by hand, with no real focus change behind it.
    editor.focusLost (juce::Component::focusChangedDirectly);
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_FALSE (slot.isEditing());
    EXPECT_EQ (slot.getText(), "Bridge");
    // The owner hears the new name before it hears that editing has finished, and the slot already
    // returns the new text in both calls.
    EXPECT_EQ (calls, (juce::StringArray { "name Bridge", "finished Bridge" }));

    calls.clear();
    doubleClick (slot);
    type (editor, " 2");
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    editor.focusLost (juce::Component::focusChangedDirectly); // Return gives the focus away
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_FALSE (slot.isEditing());
    EXPECT_EQ (calls, (juce::StringArray { "name Bridge 2", "finished Bridge 2" })) << "once, though the focus goes as well";
}

TEST_F (GigviewSlot, TheBackgroundFollowsTheDisplayStateSelectedOverHovered)
{
    auto& slot = makeSlot<EmptySlot> (0, { 0, 0, 100, 100 });
    const juce::Colour normal (0xff101010), hovered (0xff202020), selected (0xff303030);
    slot.setBackgroundColour (normal, Slot::normalState);
    slot.setBackgroundColours (hovered, { Slot::hoveredState });
    slot.setBackgroundColour (selected, Slot::selectedState);
    // The valid states are 0 to 2, so 3 is the first value refused.
    EXPECT_THROW (slot.setBackgroundColour (juce::Colours::red, 3), std::out_of_range);
    // The valid state comes first in the list. A setter that wrote while it checked would have
    // turned state 0 red before it threw, so the whole list has to be checked before the first
    // write.
    EXPECT_THROW (slot.setBackgroundColours (juce::Colours::red, { 0, 3 }), std::out_of_range);
    EXPECT_EQ (slot.getBackgroundColour (0), normal) << "a refused list changes no state";
    EXPECT_THROW (slot.setTextAlpha (5, 0.5f), std::out_of_range);

    EXPECT_EQ (paintedImage (slot).getPixelAt (5, 5), normal);
    slot.mouseEnter (mouseOn (slot, { 5, 5 }, { 5, 5 }));
    EXPECT_EQ (slot.getDisplayState(), Slot::hoveredState);
    EXPECT_EQ (paintedImage (slot).getPixelAt (5, 5), hovered);
    slot.setSelected (true);
    slot.refresh();
    // The mouse is still over the slot, so both states apply and the selected one wins.
    EXPECT_EQ (slot.getDisplayState(), Slot::selectedState);
    EXPECT_EQ (paintedImage (slot).getPixelAt (5, 5), selected);
    // The position 150 lies outside the slot, which is 100 wide. Losing the hover must leave the
    // selected colour in place.
    slot.mouseExit (mouseOn (slot, { 150, 5 }, { 5, 5 }));
    EXPECT_FALSE (slot.isHovered());
    EXPECT_EQ (paintedImage (slot).getPixelAt (5, 5), selected);

    // The name's text takes the state's colour with the state's alpha; editing its own.
    slot.setTextColour (juce::Colour (0xffffffff), Slot::selectedState);
    // Colour and alpha are set separately and joined for the editor: opaque white with 0.5 becomes
    // half-transparent white.
    slot.setTextAlpha (Slot::selectedState, 0.5f);
    EXPECT_EQ (slot.getNameEditor().findColour (juce::TextEditor::textColourId), juce::Colour (0xffffffff).withAlpha (0.5f));
}
} // namespace
