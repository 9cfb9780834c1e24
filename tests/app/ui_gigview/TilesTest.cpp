// The three tiles and the page strip: the names each tile lets be typed, the preset tile's
// bank label colours, the empty tile's drop preview box, the page strip's tab, caption and
// cross-out line, and the scene tile's colour row with its animation.
#include "GigviewFixture.h"

#include "app/ui/layout/gigview/PageSlot.h"
#include "app/ui/layout/gigview/PresetSlot.h"
#include "app/ui/layout/gigview/SceneSlot.h"
#include "velmo_core/data/FontResources.h"

namespace
{
using namespace malvor::test;

// Adds two helpers that drive the name editor as a user would, so a test sees the effect of each
// tile's own input rules and not just the text it was given.
struct GigviewTiles : GigviewFixture
{
    /** Opens the tile's name editor with a double click. */
    static void openEditor (Slot& slot)
    {
        // Set before the double click, because the tests count on that click opening the editor
        // with these options.
        slot.setEditOptions ({ true, true, false });
        const juce::Point<float> at (10.0f, 50.0f);
        const auto second = mouseOn (slot, at, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2);
        slot.mouseDoubleClick (second);
        slot.mouseUp (second);
    }

    // Replaces the whole name with text, one key press per character, and returns what the editor
    // let through. Setting the text in one call would not exercise the keyboard path.
    static juce::String typed (Slot& slot, const juce::String& text)
    {
        auto& editor = slot.getNameEditor();
        // With the old name selected, the first accepted key replaces it, so leftovers from an
        // earlier case count neither in the result nor towards the length limit.
        editor.setHighlightedRegion ({ 0, editor.getTotalNumChars() });
        // Key code 0 with a text character makes each press plain typing and not a command key
        // such as Escape.
        for (auto c : text)
            editor.keyPressed (juce::KeyPress (0, juce::ModifierKeys(), c));
        return editor.getText();
    }
};

TEST_F (GigviewTiles, EachTileLetsItsOwnCharactersAndLengthBeTyped)
{
    auto& preset = makeSlot<PresetSlot> (0, { 0, 0, 200, 100 });
    auto& empty = makeSlot<EmptySlot> (1, { 200, 0, 200, 100 });
    auto& scene = makeSlot<SceneSlot> (2, { 400, 0, 200, 140 });
    struct Case
    {
        // A reference to the base class, so one loop can drive all three kinds of tile and use the
        // same preset tile for several cases.
        Slot& slot;
        juce::String typed, shown;
    };
    // The last sign lies outside ASCII and takes three bytes, so the string has to be built with
    // fromUTF8; a plain literal passed to juce::String is expected to be ASCII.
    const juce::String euro = juce::String::fromUTF8 ("Solo \xe2\x82\xac");
    // The preset tile drops the comma and the full stop and stops at 20 characters: of the 21
    // letters A to U, the U is lost. The empty tile keeps the punctuation but stops at 16, so A to
    // Q loses its Q. The scene tile takes signs outside ASCII as well as + = [ ].
    const Case cases[] = {
        { preset, "Clean, Lead.", "Clean Lead" },
        { preset, "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST" },
        { preset, "Amp #1 (crunch)", "Amp #1 (crunch)" },
        { empty, "Clean, Lead.", "Clean, Lead." },
        { empty, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP" },
        { scene, euro, euro },
        { scene, "A+B=[C]", "A+B=[C]" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        openEditor (c.slot);
        ASSERT_TRUE (c.slot.isEditing());
        EXPECT_EQ (typed (c.slot, c.typed), c.shown);
        // Escape ends the edit through the message queue, so the queue is drained before the next
        // case opens an editor, often on the same tile.
        c.slot.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (drainMessageQueue());
    }
}

TEST_F (GigviewTiles, APresetTileLaysOutItsLetterAndBankAndColoursTheBankByState)
{
    auto& preset = makeSlot<PresetSlot> (0, { 0, 0, 300, 104 });
    // The letter ends 2 pixels before the right edge (268 + 30 = 298 of 300). The bank box ends at
    // 228 + 49 = 277 and so overlaps the letter's box by 9 pixels.
    EXPECT_EQ (preset.getLetterLabel().getBounds(), juce::Rectangle<int> (268, 0, 30, 40));
    EXPECT_EQ (preset.getBankLabel().getBounds(), juce::Rectangle<int> (228, 0, 49, 40));
    EXPECT_EQ (preset.getNameEditor().getBounds(), juce::Rectangle<int> (8, 6, 110, 92));
    EXPECT_TRUE (preset.getNameEditor().isMultiLine());

    const juce::Colour grey (0xff959595), white (0xffffffff), green (0xff45f862);
    // The single-state setter recolours the label immediately when it names the current state. The
    // setter for several states below only stores the colour until refresh() is called.
    preset.setBankColour (grey, Slot::normalState);
    EXPECT_EQ (preset.getBankLabel().findColour (juce::Label::textColourId), grey) << "at once";
    preset.setBankColours (white, { Slot::normalState, Slot::hoveredState });
    EXPECT_EQ (preset.getBankLabel().findColour (juce::Label::textColourId), grey) << "not before the refresh";
    preset.refresh();
    EXPECT_EQ (preset.getBankLabel().findColour (juce::Label::textColourId), white);
    // The tile is still in its normal state here, so green can show only after it is selected and
    // refreshed.
    preset.setBankColour (green, Slot::selectedState);
    preset.setSelected (true);
    preset.refresh();
    EXPECT_EQ (preset.getBankLabel().findColour (juce::Label::textColourId), green);
    // The states run from 0 to 2, and an index past them throws. The page strip differs: it
    // ignores an index it has no colour for.
    EXPECT_THROW (preset.setBankColour (green, 3), std::out_of_range);
}

TEST_F (GigviewTiles, AnEmptyTilesDropPreviewKeepsItsBoxEvenWhileEditing)
{
    auto& empty = makeSlot<EmptySlot> (0, { 0, 0, 200, 120 });
    auto& editor = empty.getNameEditor();
    // The idle box is one line, 80 pixels wide and centred: 60 + 80 + 60 = 200.
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (60, 72, 80, 29));
    EXPECT_FALSE (editor.isMultiLine());
    EXPECT_EQ (empty.getLetterLabel().getBounds(), juce::Rectangle<int> (3, 1, 30, 30));

    openEditor (empty);
    // Editing enlarges the box to leave 30 pixels at the left and right and 21 at the top and
    // bottom of the 200 by 120 tile.
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (30, 21, 140, 78));
    EXPECT_TRUE (editor.isMultiLine());

    // Switched on while the editor is open: the preview box takes precedence over the edit box. It
    // is 124 wide and centred, from 38 to 162, and keeps the edit box's bottom at 36 + 63 = 99.
    empty.setDropPreview (true);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (200 / 2 - 62, 36, 124, 63));
    EXPECT_TRUE (editor.isMultiLine());
    EXPECT_EQ (editor.getJustificationType(), juce::Justification::centredBottom);
    editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_FALSE (empty.isEditing());
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (38, 36, 124, 63)) << "the preview outlasts the edit";
    EXPECT_TRUE (editor.isMultiLine());

    // Only now does the idle layout come back, and the line mode and justification have to return
    // along with the bounds.
    empty.setDropPreview (false);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (60, 72, 80, 29));
    EXPECT_FALSE (editor.isMultiLine());
    EXPECT_EQ (editor.getJustificationType(), juce::Justification::centred);
}

TEST_F (GigviewTiles, APageStripPaintsItsTabCaptionAndACrossOutOnlyWhileNotSelected)
{
    PageSlot page;
    const juce::Colour dark (0xff2a1b10), bright (0xffffd236), grey (0xff959595), black (0xff000000);
    page.setBackgroundColour (dark, 0);
    page.setBackgroundColour (bright, 1);
    page.setTextColour (grey, 0);
    page.setTextColour (black, 1);
    page.setBackgroundColour (juce::Colours::red, 2); // ignored
    // The strip has two colour states, 0 for not selected and 1 for selected. The ignored index
    // must not spill over into the last valid one.
    EXPECT_EQ (page.getBackgroundColour (1), bright);
    page.setText ("A");
    page.setBounds (0, 0, 120, 23);

    // Below its row (rounded bottom): the tab from y 1, 112 wide, the caption in it.
    auto picture = paintedImage (page);
    keepPicture (picture, "gigviewPageStrip.png");
    EXPECT_EQ (page.getTabBounds(), juce::Rectangle<int> (4, 1, 112, 22));
    EXPECT_EQ (picture.getPixelAt (1, 10), black) << "the black frame around the tab";
    EXPECT_EQ (picture.getPixelAt (60, 2), dark) << "square top corners";
    EXPECT_EQ (picture.getPixelAt (6, 2), dark);
    // One pixel in from the tab's left edge and one row above its last, this point falls outside
    // the rounding, whereas the matching area at the top is still filled.
    EXPECT_NE (picture.getPixelAt (5, 21), dark) << "a rounded bottom corner";
    // Text is antialiased, so the caption is recognised by a handful of pixels close to grey and
    // not by exact matches.
    EXPECT_GT (countPixels (picture, { 50, 4, 20, 16 }, [&] (juce::Colour c) { return near (c, grey, 40); }), 4) << "the caption";

    // Crossed out: a line as long as the caption plus 8, centred, through the caption.
    page.setCrossedOut (true);
    picture = paintedImage (page);
    const auto font = PageSlot::getCaptionFont();
    // The caption's baseline is the tab's centre minus half the font height plus the ascent, and
    // the line lies a fifth of the height above it. With the centre at 12, a height of 10 and an
    // ascent of 8, that gives 12 - 5 + 8 - 2 = 13.
    const int lineY = juce::roundToInt ((float) page.getTabBounds().getCentreY() - font.getHeight() / 2.0f + font.getAscent() - 0.2f * font.getHeight());
    // Counts grey along a single pixel row. The caption's width depends on the font, so the length
    // is checked as a range; even at 24 pixels, a line centred on 60 would not reach x = 40, which
    // has to stay dark.
    const auto lineWidth = countPixels (picture, { 0, lineY, 120, 1 }, [&] (juce::Colour c) { return near (c, grey, 60); });
    EXPECT_GE (lineWidth, 10);
    EXPECT_LE (lineWidth, 24);
    EXPECT_TRUE (near (picture.getPixelAt (60, lineY), grey, 60)) << "centred";
    EXPECT_EQ (picture.getPixelAt (40, lineY), dark);

    // Selected: the bright tab, and never the line.
    page.setSelected (true);
    picture = paintedImage (page);
    EXPECT_EQ (picture.getPixelAt (40, lineY), bright);
    page.setCrossedOut (false);
    const auto plain = paintedImage (page);
    EXPECT_TRUE (samePixels (picture, plain)) << "the same picture crossed out or not";
    // Crossed out again so that the narrow strip below can show its line once it is no longer
    // selected.
    page.setCrossedOut (true);

    // Under 9 pixels: the black fill only, and the line while crossed out and not selected.
    page.setSelected (false);
    // The tab keeps 4 pixels free on either side, which leaves no width at all here. The strip's
    // height is unchanged, so lineY still names the row of the line.
    page.setBounds (0, 0, 8, 23);
    EXPECT_TRUE (page.getTabBounds().isEmpty());
    picture = paintedImage (page);
    EXPECT_EQ (countPixels (picture, picture.getBounds(), [&] (juce::Colour c) { return c == dark; }), 0);
    EXPECT_GT (countPixels (picture, { 0, lineY, 8, 1 }, [&] (juce::Colour c) { return near (c, grey, 60); }), 0);
    page.setCrossedOut (false);
    EXPECT_EQ (countPixels (paintedImage (page), { 0, 0, 8, 23 }, [&] (juce::Colour c) { return c != black; }), 0);
}

TEST_F (GigviewTiles, ASceneTilesColourRowPicksTheSwatchUnderTheClickAndAnimatesTheChange)
{
    auto& scene = makeSlot<SceneSlot> (3, { 0, 0, 200, 140 });
    juce::StringArray clicks;
    scene.onClick = [&clicks] (const Slot&, Slot::SlotSelectionType type) { clicks.add (type == Slot::SlotSelectionType::Pressed ? "Pressed" : "Released"); };
    scene.setSceneColour (0xFFFF7000u);
    const auto row = scene.getColourRowBounds();
    // Eight swatches of 16 pixels at a step of 18 make 7 * 18 + 16 = 142, centred in the tile with
    // 29 pixels on either side.
    EXPECT_EQ (row, juce::Rectangle<float> (29.0f, 120.0f, 142.0f, 16.0f));
    const juce::Identifier animation ("colorSelectorAnimation");
    const auto at = [&] (float dx) { return juce::Point<float> (row.getX() + dx, row.getY() + 8.0f); };
    // Press and release share one point, so the tile sees a click and not a drag. The swatch is dx
    // / 18 rounded down: 0 is the first, 18 the second and 141 the eighth.
    const auto press = [&] (float dx) {
        scene.mouseDown (mouseOn (scene, at (dx), at (dx)));
        scene.mouseUp (mouseOn (scene, at (dx), at (dx)));
    };

    // Not editing: an ordinary click of the tile.
    press (141.0f);
    EXPECT_EQ (scene.getSceneColour(), 0xFFFF7000u);
    EXPECT_EQ (clicks, juce::StringArray { "Released" });

    scene.setEditOptions ({ true, true, false });
    scene.mouseDoubleClick (mouseOn (scene, { 100.0f, 40.0f }, { 100.0f, 40.0f }));
    ASSERT_TRUE (scene.isEditing());
    EXPECT_EQ (scene.getNameEditor().getBounds(), juce::Rectangle<int> (30, 0, 140, 118));
    // Forgets the earlier click and whatever the double click reported, so the empty list checked
    // at the end speaks only for the clicks on swatches.
    clicks.clear();

    // The already chosen swatch: nothing starts.
    press (18.0f);
    EXPECT_FALSE (slotLayer().hasAnimation (animation));

    // The row's right edge is the eighth swatch; the change animates over 200 ms.
    press (141.0f);
    EXPECT_EQ (scene.getSceneColour(), 0xFF45F862u);
    EXPECT_EQ (scene.getPreviousColour(), 0xFFFF7000u);
    EXPECT_TRUE (slotLayer().hasAnimation (animation));
    clock.advance (100.0);
    // Half of the 200 ms has passed. The wide range checks that the animation is under way without
    // fixing its curve.
    EXPECT_GT (scene.getSelectorProgress(), 0.2f);
    EXPECT_LT (scene.getSelectorProgress(), 0.8f);

    // Another swatch meanwhile starts over for the new and the just-chosen swatches.
    press (0.0f);
    EXPECT_EQ (scene.getSceneColour(), 0xFFFFD236u);
    // The previous colour is the one chosen a moment ago, even though its own animation had not
    // finished, and not the colour from before that.
    EXPECT_EQ (scene.getPreviousColour(), 0xFF45F862u);
    EXPECT_LT (scene.getSelectorProgress(), 0.2f);
    // Runs past the 200 ms. Once finished, progress rests at 1 and the previous colour is 0, so no
    // swatch is left shrinking.
    clock.advance (260.0);
    EXPECT_EQ (scene.getSelectorProgress(), 1.0f);
    EXPECT_EQ (scene.getPreviousColour(), 0u);
    EXPECT_TRUE (clicks.isEmpty()) << "a colour click reports nothing";

    // The picture: the chosen swatch a 16-pixel dot, the others bars in their bright colours.
    const auto picture = paintedImage (scene);
    keepPicture (picture, "gigviewSceneColourRow.png");
    // Two pixels below the row's top only the full-height dot is filled. The bars are checked at
    // mid height, and the second swatch also at this upper row, where its colour must be absent.
    EXPECT_EQ (picture.getPixelAt ((int) row.getX() + 8, (int) row.getY() + 2), juce::Colour (0xffffd236));
    EXPECT_EQ (picture.getPixelAt ((int) row.getX() + 18 + 8, (int) row.getY() + 8), juce::Colour (0xffff7000));
    EXPECT_NE (picture.getPixelAt ((int) row.getX() + 18 + 8, (int) row.getY() + 2), juce::Colour (0xffff7000)) << "a bar";
    EXPECT_EQ (picture.getPixelAt ((int) row.getX() + 7 * 18 + 8, (int) row.getY() + 8), juce::Colour (0xff45f862));
}
} // namespace

namespace
{
using namespace malvor::test;

TEST_F (GigviewTiles, HoverIconsAndTheLetterAreDrawnInTheirColoursOverTheTile)
{
    auto& scene = makeSlot<SceneSlot> (1, { 0, 0, 200, 140 });
    const juce::Colour n30 (0xff1e1e1e), grey (0xff959595), white (0xffffffff), violet (0xff6954ff);
    // Background, text and letter look the same in all three states, so a difference between the
    // pictures comes from the icons and not from a state colour.
    scene.setBackgroundColours (n30, { 0, 1, 2 });
    scene.setTextColours (white, { 0, 1, 2 });
    scene.setLetterColours (violet, { 0, 1, 2 });
    for (size_t state = 0; state < 3; ++state)
    {
        scene.setSwapIconColour (grey, state);
        scene.setReplaceIconColour (grey, state);
        scene.setEditIconColour (grey, state);
    }
    scene.setLetter ("B");
    scene.setLetterFont (velmo::font::FontResources::getInstance()->getFont ("IBMPlexSans-Medium.ttf"));
    scene.setSwapEnabled (true);
    scene.setReplaceEnabled (true);
    scene.setEditOptions ({ true, false, true });
    // Lays the tile out again after the icons were enabled, before their boxes are read.
    scene.resized();
    const auto swapBox = scene.getSwapIconBounds(), editBox = scene.getEditIconBounds();
    EXPECT_EQ (swapBox, juce::Rectangle<int> (176, 8, 16, 16));
    EXPECT_EQ (editBox, juce::Rectangle<int> (8, 8, 16, 16));
    const auto countIn = [] (const juce::Image& picture, juce::Rectangle<int> box, juce::Colour colour) {
        return countPixels (picture, box, [colour] (juce::Colour c) { return near (c, colour, 40); });
    };
    // The icons' strokes are antialiased: their brightest pixel tells their colour.
    const auto brightest = [] (const juce::Image& picture, juce::Rectangle<int> box) {
        int most = 0;
        countPixels (picture, box, [&most] (juce::Colour c) {
            most = juce::jmax (most, (int) c.getRed());
            return false;
        });
        return most;
    };

    // Not hovered: the letter across the tile and no icon.
    auto picture = paintedImage (scene);
    EXPECT_GT (countIn (picture, { 70, 20, 60, 100 }, violet), 100) << "the large scene letter";
    // 0x1e is the background's own level, so nothing brighter has been drawn where the icon would
    // be.
    EXPECT_EQ (brightest (picture, swapBox), 0x1e);

    // Hovered: the swap and edit icons in their colours; the one under the mouse in the text colour.
    const auto centre = juce::Point<float> (100.0f, 70.0f);
    scene.mouseEnter (mouseOn (scene, centre, centre));
    picture = paintedImage (scene);
    keepPicture (picture, "gigviewSceneTileHovered.png");
    EXPECT_NEAR (brightest (picture, swapBox), 0x95, 4);
    EXPECT_NEAR (brightest (picture, editBox), 0x95, 4);
    const auto overSwap = swapBox.getCentre().toFloat();
    scene.mouseMove (mouseOn (scene, overSwap, overSwap));
    picture = paintedImage (scene);
    EXPECT_GE (brightest (picture, swapBox), 0xf8);
    EXPECT_NEAR (brightest (picture, editBox), 0x95, 4);

    // With Option the replace icon takes the swap icon's place.
    const auto swapPicture = picture;
    // Only the modifier changes and the mouse stays over the box, so the new icon is also in the
    // text colour. Brightness cannot tell the two icons apart, hence the pixel comparison.
    scene.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::altModifier));
    picture = paintedImage (scene);
    EXPECT_GE (brightest (picture, swapBox), 0xf8);
    EXPECT_FALSE (samePixels (picture.getClippedImage (swapBox), swapPicture.getClippedImage (swapBox)));
}
} // namespace
