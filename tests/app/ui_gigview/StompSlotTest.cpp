// The stomp tile: click phases of momentary and latching stomps, the hover's trash icon, the
// icon row and underline by the number of icons, the inactive mark, the outlined name, the
// name editor's commits (untouched default, spaces, a shortened name, the grey default name,
// Escape), the mode selector's switch and the refusal of icon positions above 2.
#include "GigviewFixture.h"

#include "app/ui/layout/gigview/ContourLookAndFeel.h"
#include "app/ui/layout/gigview/StompSlot.h"

namespace
{
using namespace malvor::test;

// Tests build one or more tiles with makeStomp, send them mouse and key events, and compare the
// strings left in calls. The entries carry no slot id, so only one tile should be worked at a
// time, with the list cleared between steps.
struct GigviewStompSlot : GigviewFixture
{
    juce::StringArray calls;

    // The returned reference stays good because standalone owns the tile from then on and moving
    // the unique_ptr does not move the object. Tiles made in a loop therefore pile up at the same
    // bounds until the fixture goes, but each test paints and clicks its own tile directly.
    StompSlot& makeStomp (bool withSelector = true, bool compact = false)
    {
        auto slot = std::make_unique<StompSlot> (5, slotLayer(), withSelector, compact);
        auto& made = *slot;
        // Editing starts from the icon only, not from a double click, so clicks are reported
        // without the double-click wait.
        made.setEditOptions ({ true, false, true });
        container.addAndMakeVisible (made);
        // The positions in these tests rest on this size: the tile's centre is (100, 70) and its
        // right edge is 200.
        made.setBounds (0, 0, 200, 140);
        // The resting and hovered states share one colour and the selected state has another, so a
        // test can tell from the colour whether the selection was applied.
        made.setBackgroundColours (juce::Colour (0xFF2A1414), { Slot::normalState, Slot::hoveredState });
        made.setBackgroundColour (juce::Colour (0xFFFF2727), Slot::selectedState);
        made.setTextColours (juce::Colours::white, { Slot::normalState, Slot::hoveredState, Slot::selectedState });
        made.setEditIconColour (juce::Colours::white, Slot::hoveredState);
        made.onClick = [this] (const Slot&, Slot::SlotSelectionType type) {
            calls.add (type == Slot::SlotSelectionType::Pressed ? "Pressed" : "Released");
        };
        made.onTrashClicked = [this] { calls.add ("trash"); };
        made.onNameChanged = [this] (const Slot& s) { calls.add ("name '" + s.getText() + "'"); };
        made.onEditingFinished = [this] (const Slot&) { calls.add ("finished"); };
        made.refresh();
        standalone.push_back (std::move (slot));
        return made;
    }

    // The events carry no mouse button, as for a pointer that only passes over the tile.
    static void hover (StompSlot& slot, juce::Point<float> at)
    {
        slot.mouseEnter (mouseOn (slot, at, at, {}));
        slot.mouseMove (mouseOn (slot, at, at, {}));
    }

    /** Opens the name editor with the edit icon, as the user's hover and click do. */
    static void openEditor (StompSlot& slot)
    {
        // This point lies on the edit icon. The hover comes before the press, so the icon is
        // already under the mouse when it is clicked.
        const juce::Point<float> icon (16.0f, 16.0f);
        hover (slot, icon);
        slot.mouseDown (mouseOn (slot, icon, icon));
        slot.mouseUp (mouseOn (slot, icon, icon));
        // Off the desktop the editor takes no focus by itself.
        slot.getStompNameEditor().focusGained (juce::Component::focusChangedDirectly);
    }

    // Text typed right after openEditor replaces the old name: "Solo" typed over "Lead" gives
    // "Solo". The tests therefore select nothing first.
    static void type (juce::TextEditor& editor, const juce::String& text)
    {
        for (auto c : text)
            editor.keyPressed (juce::KeyPress (0, juce::ModifierKeys(), c));
    }

    /** The columns of rows 39 and 40 that the white line covers. */
    static int underlineColumns (const juce::Image& picture)
    {
        int columns = 0;
        // The line is one pixel high but starts at 39.5, so it covers half of row 39 and half of
        // row 40 and is never pure white. Over the tile's 2A1414 a half-covered pixel is about
        // (148, 137, 137), with brightness 0.58 and saturation 0.07, which is inside both limits.
        for (int x = 0; x < picture.getWidth(); ++x)
            if (countPixels (picture, { x, 39, 1, 2 }, [] (juce::Colour p) { return p.getBrightness() > 0.45f && p.getSaturation() < 0.1f; }) > 0)
                ++columns;
        return columns;
    }

    // The square is 48 wide, the width of one icon, so its middle lies 24 pixels from its left
    // edge.
    static std::unique_ptr<juce::Drawable> square (juce::Colour colour)
    {
        auto drawable = std::make_unique<juce::DrawablePath>();
        juce::Path path;
        path.addRectangle (0.0f, 0.0f, 48.0f, 48.0f);
        drawable->setPath (path);
        drawable->setFill (colour);
        return drawable;
    }
};

TEST_F (GigviewStompSlot, AMomentaryClickReportsPressAndReleaseALatchingOneTheReleaseAndTheTrashOnlyItself)
{
    struct Case
    {
        bool momentary;
        juce::StringArray afterDown, afterUp;
    };
    // A momentary stomp has to act while the button is held, so its press is reported before the
    // release; a latching one reports nothing until the release.
    for (const auto& c : { Case { true, { "Pressed" }, { "Pressed", "Released" } }, Case { false, {}, { "Released" } } })
    {
        SCOPED_TRACE (c.momentary ? "momentary" : "latching");
        calls.clear();
        auto& slot = makeStomp();
        slot.setMomentary (c.momentary);
        const juce::Point<float> middle (100.0f, 70.0f);
        hover (slot, middle);
        slot.mouseDown (mouseOn (slot, middle, middle));
        EXPECT_EQ (calls, c.afterDown);
        slot.mouseUp (mouseOn (slot, middle, middle));
        EXPECT_EQ (calls, c.afterUp);

        // Under the mouse the letter gives way to the trash icon; a press on it is a clear only.
        EXPECT_TRUE (slot.isTrashShown());
        EXPECT_FALSE (slot.getLetterLabel().isVisible());
        calls.clear();
        // The bounds are read while the trash icon is shown, and the second hover moves the
        // pointer from the middle of the tile onto the icon before the press.
        const auto trash = slot.getTrashIconBounds().getCentre().toFloat();
        hover (slot, trash);
        EXPECT_TRUE (slot.isTrashHovered());
        slot.mouseDown (mouseOn (slot, trash, trash));
        slot.mouseUp (mouseOn (slot, trash, trash));
        // This holds for the momentary tile too, whose press elsewhere would have been reported at
        // once.
        EXPECT_EQ (calls, juce::StringArray ({ "trash" }));

        // The point lies outside the 200 x 140 tile, so the hover ends and the letter comes back.
        slot.mouseExit (mouseOn (slot, { 300.0f, 300.0f }, { 300.0f, 300.0f }, {}));
        EXPECT_FALSE (slot.isTrashShown());
        EXPECT_TRUE (slot.getLetterLabel().isVisible());
    }
}

TEST_F (GigviewStompSlot, TheIconRowAndTheUnderlineFollowTheNumberOfIcons)
{
    struct Case
    {
        const char* name;
        int icons; // filled from position 0, or only position 1 for one block
        bool multiple;
        // A position without an icon has an offset too: 0 for position 2 with two blocks, and for
        // all three positions with one block.
        std::vector<float> offsets; // from x0, by position
        float underline;
    };
    // With x0 at 76, two icons start at 60 and 92 and three at 44, 76 and 108. Neighbours are 32
    // apart but 48 wide, so they overlap by 16. The underline is wider than the icons together: 52
    // against 48, 90 against 80, and 118 against 112.
    const Case cases[] = {
        { "one block", 1, false, { 0.0f, 0.0f, 0.0f }, 52.0f },
        { "two blocks", 2, true, { -16.0f, 16.0f, 0.0f }, 90.0f },
        { "three blocks", 3, true, { -32.0f, 0.0f, 32.0f }, 118.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& slot = makeStomp();
        slot.setMultipleModels (c.multiple);
        // A single block uses the middle position, so positions 0 and 2 stay empty.
        if (c.icons == 1)
            slot.setIcon (1, square (juce::Colours::blue));
        for (int i = 0; c.icons > 1 && i < c.icons; ++i)
            slot.setIcon ((size_t) i, square (juce::Colours::blue));
        const auto x0 = slot.getIconRowX();
        // An icon 48 wide is centred in a tile 200 wide: (200 - 48) / 2 = 76.
        EXPECT_FLOAT_EQ (x0, 76.0f);
        const auto xs = slot.getIconPositions();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ (xs[i], x0 + c.offsets[i]) << "position " << i;
        // The line is centred on x 100 for each width; at 52 it runs from 74 to 126.
        EXPECT_EQ (slot.getUnderlineBounds(), juce::Rectangle<float> (100.0f - c.underline / 2.0f, 39.5f, c.underline, 1.0f));

        // Painted: blue where the icons are, the white line across the icons' row below them.
        const auto picture = paintedImage (slot);
        for (int i = 0; i < c.icons; ++i)
        {
            const auto index = c.icons == 1 ? 1 : i;
            // The middle of an icon is clear of its neighbours. Two icons overlap from 92 to 108,
            // while the points tested are 84 and 116.
            const auto centre = juce::Point<int> ((int) (x0 + c.offsets[(size_t) index]) + 24, 26);
            EXPECT_TRUE (near (picture.getPixelAt (centre.x, centre.y), juce::Colours::blue)) << "icon at " << index;
        }
        // The underline runs across the icons: measured with icons that draw nothing.
        for (int i = 0; i < 3; ++i)
            if (slot.getIcon ((size_t) i) != nullptr)
                slot.setIcon ((size_t) i, square (juce::Colours::transparentBlack));
        // Three columns either way are allowed for the ends of the line.
        EXPECT_NEAR (underlineColumns (paintedImage (slot)), (int) c.underline, 3);
        // A count of 0 with the line off also shows that nothing else on these two rows was
        // counted as part of it.
        slot.setUnderlineShown (false);
        EXPECT_EQ (underlineColumns (paintedImage (slot)), 0);
    }
}

TEST_F (GigviewStompSlot, TheInactiveMarkShowsOnlyOnAnUnselectedSingleBlock)
{
    const juce::Colour red (0xFFFF2727);
    struct Case
    {
        bool selected, multiple, expected;
    };
    for (const auto& c : { Case { false, false, true }, Case { true, false, false }, Case { false, true, false } })
    {
        SCOPED_TRACE (juce::String ((int) c.selected) + " " + juce::String ((int) c.multiple));
        auto& slot = makeStomp();
        // The fixture's selected colour is the same red as the mark, so without black in all three
        // states a selected tile would count as full of marks.
        slot.setBackgroundColours (juce::Colours::black, { Slot::normalState, Slot::hoveredState, Slot::selectedState });
        slot.setInactiveMarkColour (red);
        slot.setInactiveMarkShown (true);
        // The mark is switched on in each case; whether it is drawn then depends on the two flags
        // set here.
        slot.setMultipleModels (c.multiple);
        slot.setSelected (c.selected);
        slot.refresh();
        // The searched strip runs from 76 + 17 = 93 to 106, 14 pixels wide and centred on x 100.
        // It is two rows high, so it holds 28 pixels, of which more than 10 must be red.
        const int x = (int) slot.getIconRowX() + 17;
        const auto reds = countPixels (paintedImage (slot), { x, 53, 14, 2 }, [&] (juce::Colour p) { return near (p, red, 40); });
        EXPECT_EQ (reds > 10, c.expected) << reds;
    }
}

TEST_F (GigviewStompSlot, TheNameShowsTheDefaultWhileEmptyInOutlinedText)
{
    auto& slot = makeStomp();
    slot.setDefaultName ("Multiple (4)");
    slot.setText ({});
    EXPECT_EQ (slot.getNameLabel().getText(), "Multiple (4)");
    slot.setText ("Lead");
    EXPECT_EQ (slot.getNameLabel().getText(), "Lead");
    // An empty displayed name falls back to the default name, not to the tile's own name "Lead".
    slot.setDisplayedName ({});
    EXPECT_EQ (slot.getNameLabel().getText(), "Multiple (4)");
    EXPECT_EQ (slot.getText(), "Lead") << "the displayed name leaves the name alone";
    // The label starts at row 73 and ends at 136, 4 pixels above the bottom edge, with 20 pixels
    // free on either side.
    EXPECT_EQ (slot.getNameLabel().getBounds(), juce::Rectangle<int> (20, 140 - 67, 160, 63));
    EXPECT_EQ (slot.getLetterBounds(), juce::Rectangle<int> (168, 0, 30, 30));
    // A suffix moves the letter's box 8 pixels to the left and leaves its size alone.
    slot.setLetterSuffix ("II");
    EXPECT_EQ (slot.getLetterBounds(), juce::Rectangle<int> (160, 0, 30, 30));
    // The contour takes the tile's colour of the display state.
    EXPECT_EQ (slot.getNameLabel().findColour (juce::Label::backgroundColourId), juce::Colour (0xFF2A1414));
    // The contour around the text has to match the tile behind it, so a change of the display
    // state must reach the label's colour as well.
    slot.setSelected (true);
    slot.refresh();
    EXPECT_EQ (slot.getNameLabel().findColour (juce::Label::backgroundColourId), juce::Colour (0xFFFF2727));
}

TEST_F (GigviewStompSlot, NameEditingCommitsByItsRules)
{
    struct Case
    {
        const char* name;
        juce::String text, defaultName;
        // This runs with the editor already open and also has to close it, because the checks
        // afterwards expect editing to be over.
        std::function<void (StompSlot&)> edit;
        // The fixture records the end of editing as well, so these lists also state that a stomp
        // tile does not report "finished", either after a commit or after Escape.
        juce::StringArray expectedCalls;
        juce::String committed;
    };
    // Return alone commits what the editor shows, so this serves both as a whole edit and as the
    // last step of others.
    const auto pressReturn = [] (StompSlot& slot) { slot.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); };
    // An empty stored name means that the tile shows its default name. Committing the untouched
    // default, committing only spaces and double-clicking the grey default name all store an empty
    // text instead of a copy of "Plexi", so a later default name would still show through.
    const Case cases[] = {
        { "Return on the untouched default name", "", "Plexi", pressReturn, { "name ''" }, "" },
        { "typed over the name", "Lead", "Plexi",
          [&] (StompSlot& slot) {
              type (slot.getNameEditor(), "Solo");
              pressReturn (slot);
          },
          { "name 'Solo'" }, "Solo" },
        { "spaces only", "Lead", "Plexi",
          [&] (StompSlot& slot) {
              // The second argument makes the editor announce the change, as it does for typed
              // text, so the spaces count as an edit and not as an untouched name.
              slot.getNameEditor().setText ("   ", true);
              pressReturn (slot);
          },
          { "name ''" }, "" },
        { "a shortened name committed untouched", "ABCDEFGHIJKLMNOPQRST", "Plexi", pressReturn, { "name 'ABCDEFGHIJKLMNOPQRST'" },
          "ABCDEFGHIJKLMNOPQRST" },
        { "focus lost after typing", "Lead", "Plexi",
          [&] (StompSlot& slot) {
              // Losing the focus keeps the typed name just as Return does.
              type (slot.getNameEditor(), "Crunch");
              slot.getNameEditor().focusLost (juce::Component::focusChangedDirectly);
          },
          { "name 'Crunch'" }, "Crunch" },
        { "a double click on the grey default name", "Lead", "Plexi",
          [] (StompSlot& slot) {
              // The grey label takes the mouse events itself, so they are sent to it and not to
              // the tile. The double click both drops "Lead" and closes the editor, with no key
              // pressed.
              auto& grey = slot.getDefaultNameLabel();
              grey.mouseDown (mouseOn (grey, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
              grey.mouseDoubleClick (mouseOn (grey, { 5.0f, 5.0f }, { 5.0f, 5.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2));
          },
          { "name ''" }, "" },
        { "Escape", "Lead", "Plexi",
          [&] (StompSlot& slot) {
              // Something is typed before Escape, so the case shows that a changed text is dropped
              // and the owner hears nothing of it.
              type (slot.getNameEditor(), "Other");
              slot.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
          },
          {}, "Lead" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        calls.clear();
        auto& slot = makeStomp();
        // The default name is set first and the tile's own name second; the expected label text
        // below depends on both.
        slot.setDefaultName (c.defaultName);
        slot.setText (c.text);
        openEditor (slot);
        ASSERT_TRUE (slot.isEditing());
        EXPECT_FALSE (slot.getNameLabel().isVisible());
        EXPECT_TRUE (slot.getModeSelector()->isVisible()) << "the selector shows while editing";
        EXPECT_EQ (slot.getDefaultNameLabel().isVisible(), c.text.isNotEmpty()) << "the grey default name under a name of its own";
        // A name over the limit is cut for the editor and gets three dots. The shortened text is
        // for display only: Return without typing must commit all 20 letters, not the cut text
        // with its dots.
        if (c.text.length() > StompSlot::maxNameLength)
            EXPECT_EQ (slot.getNameEditor().getText(), c.text.substring (0, StompSlot::maxNameLength) + "...");
        c.edit (slot);
        // The editor passes Return and Escape on through the message loop, so the edit is not over
        // until the queue has been drained.
        ASSERT_TRUE (drainMessageQueue());
        EXPECT_FALSE (slot.isEditing());
        EXPECT_EQ (calls, c.expectedCalls);
        EXPECT_EQ (slot.getText(), c.committed);
        // The label follows the same fallback rule after a commit: an empty result shows "Plexi".
        EXPECT_EQ (slot.getNameLabel().getText(), c.committed.isEmpty() ? c.defaultName : c.committed);
        EXPECT_TRUE (slot.getNameLabel().isVisible());
        EXPECT_FALSE (slot.getModeSelector()->isVisible());
    }
}

TEST_F (GigviewStompSlot, TheSelectorSwitchShowsTheModeAndAsksTheOwner)
{
    auto& slot = makeStomp();
    int asked = 0;
    slot.setOnModeSelectorClicked ([&] { ++asked; });
    auto* selector = slot.getModeSelector();
    ASSERT_NE (selector, nullptr);
    // The selector is centred in the tile: (200 - 140) / 2 = 30.
    EXPECT_EQ (selector->getBounds(), juce::Rectangle<int> (30, 72, 140, 24));
    // These bounds are relative to the selector, not to the tile. The switch is centred in the
    // height of 24 and ends at 136, 4 pixels from the selector's right edge.
    EXPECT_EQ (selector->selectorSwitch.getBounds(), juce::Rectangle<int> (114, 6, 22, 12));
    for (bool momentary : { false, true })
    {
        slot.setMomentary (momentary);
        EXPECT_EQ (selector->selectorSwitch.momentary, momentary);
        // The two pictures are checked with ASSERT because the next lines use the pointers.
        ASSERT_NE (selector->latchingPicture, nullptr);
        ASSERT_NE (selector->momentaryPicture, nullptr);
        EXPECT_EQ (selector->latchingPicture->isVisible(), ! momentary);
        EXPECT_EQ (selector->momentaryPicture->isVisible(), momentary);
        // The knob: left for latching, right for momentary.
        juce::Image knob (juce::Image::ARGB, 22, 12, true, juce::SoftwareImageType());
        juce::Graphics g (knob);
        // The switch paints straight into an image of its own size, 22 x 12, so the coordinates
        // below are its own. The two false values mean neither hovered nor pressed.
        selector->selectorSwitch.paintButton (g, false, false);
        const auto dark = [] (juce::Colour p) { return near (p, juce::Colour (0xFF1E1E1E), 20); };
        // Each half is searched in a box of 8 x 8, so more than 20 of 64 pixels must be dark. Both
        // halves are checked, since the knob must also have left the other side.
        EXPECT_EQ (countPixels (knob, { 2, 2, 8, 8 }, dark) > 20, ! momentary);
        EXPECT_EQ (countPixels (knob, { 12, 2, 8, 8 }, dark) > 20, momentary);
    }
    // The click is only posted here; the count rises when the queue is drained.
    selector->selectorSwitch.triggerClick();
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (asked, 1);

    // A tile made without a selector has none, and its setters do nothing.
    auto& plain = makeStomp (false);
    EXPECT_EQ (plain.getModeSelector(), nullptr);
    // This setter and the next have no selector to work on and must cope with the null pointer.
    // The tile still keeps the momentary flag itself, as the last check shows.
    plain.setModeSelectorEnabled (false);
    plain.setMomentary (true);
    EXPECT_TRUE (plain.isMomentary());
}

TEST_F (GigviewStompSlot, AnIconPositionAbove2IsRefusedAndChangesNothing)
{
    auto& slot = makeStomp();
    // Position 2 is the last valid one. It is filled first so that a refused call has something
    // next to it that it could damage.
    slot.setIcon (2, square (juce::Colours::red));
    // The pointer is kept to compare identity: the same icon object must still be in place after
    // the refused calls.
    const auto* before = slot.getIcon (2);
    EXPECT_THROW (slot.setIcon (3, square (juce::Colours::blue)), std::out_of_range);
    EXPECT_THROW (slot.setSelectedIcon (3, square (juce::Colours::blue)), std::out_of_range);
    EXPECT_THROW (slot.setBadge (3, { "GRT", juce::Colours::white, juce::Colours::black }), std::out_of_range);
    EXPECT_EQ (slot.getIcon (2), before);
    // No badge was set at position 2, so an empty text shows that the refused badge did not land
    // on the last valid position.
    EXPECT_TRUE (slot.getBadge (2).text.isEmpty());
}

TEST(GigviewContourLook, TheContourTakesTheBackgroundColourAndADisabledLabelIsHalfAlpha)
{
    // The look is declared outside the loop and so outlives each label that points to it.
    velmo::malvor::common::layout::gigview::ContourLookAndFeel look;
    struct Case
    {
        const char* name;
        juce::Colour contour;
        bool enabled;
        float textAlpha;
    };
    // The contour colour is passed as the label's background colour; a transparent one means that
    // no contour is drawn. The alpha is compared only in the cases without a contour, so the value
    // in the red case is not used.
    const Case cases[] = {
        { "a transparent contour", juce::Colours::transparentBlack, true, 1.0f },
        { "a red contour", juce::Colours::red, true, 1.0f },
        { "disabled", juce::Colours::transparentBlack, false, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label ({}, "WWWW");
        // The label is given the look although drawLabel is called directly below, so anything the
        // label asks of its look gets the same answer.
        label.setLookAndFeel (&look);
        label.setBounds (0, 0, 120, 40);
        label.setFont (juce::Font (28.0f, juce::Font::bold));
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, c.contour);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setEnabled (c.enabled);
        juce::Image picture (juce::Image::ARGB, 120, 40, true, juce::SoftwareImageType());
        {
            // The inner block ends the Graphics object before the pixels are read, so the drawing
            // is finished by then.
            juce::Graphics g (picture);
            look.drawLabel (g, label);
        }
        // White text has a high green value and is left out, so only solid pixels of the red
        // contour are counted.
        const auto reds = countPixels (picture, picture.getBounds(), [] (juce::Colour p) { return p.getAlpha() > 200 && p.getRed() > 200 && p.getGreen() < 60; });
        EXPECT_EQ (reds > 50, ! c.contour.isTransparent()) << reds;
        // With the red contour this shows that the background colour goes around the letters and
        // not into the label's area.
        EXPECT_EQ (picture.getPixelAt (1, 1).getAlpha(), 0) << "the background is not filled";
        // The brightest text pixel carries the label's alpha.
        float brightest = 0.0f;
        // getPixelAt returns colours without the alpha multiplied in, so white text at half alpha
        // still has a green value above 200 and is found here, with an alpha near 0.5. Pixels at
        // the edges of the letters have less, which is why the highest value is taken.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                if (const auto p = picture.getPixelAt (x, y); p.getGreen() > 200)
                    brightest = juce::jmax (brightest, p.getFloatAlpha());
        if (c.contour.isTransparent())
            EXPECT_NEAR (brightest, c.textAlpha, 0.05f);
        // The label lets go of the look before either is destroyed, as JUCE expects of a component
        // with a look of its own.
        label.setLookAndFeel (nullptr);
    }
}
} // namespace
