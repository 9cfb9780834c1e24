// The mode editor and its tiles from the layout element and the shipped style: tiles,
// buttons and the add button by the list, the list operations with their callbacks, the
// exchange of two tiles sliding on the layout clock, a tile's areas, buttons and dots, the
// combining preview and drop, crossing, and where a drag starts.
#include "GigviewFixture.h"

namespace
{
using namespace malvor::test;
using Mode = GigviewMode;

// Joining the modes into one string such as "Preset, Stomp" lets a single comparison check order
// and length, and a failure shows both lists readably.
juce::String listText (const std::vector<Mode>& modes)
{
    // The mode's numeric value is the index here, so these nine names must stand in the enum's
    // order, and a mode passed in must lie between 0 and 8.
    static const char* const names[] = { "Preset", "Scene", "Stomp", "PresetScene", "PresetStomp", "ScenePreset", "SceneStomp", "StompPreset", "StompScene" };
    juce::StringArray parts;
    for (const auto mode : modes)
        parts.add (names[(size_t) mode]);
    return parts.joinIntoString (", ");
}

// Gives the tests one editor made through the layout. They call its mouse, drag and button
// handlers directly and compare the resulting list, the geometry and the recorded callbacks.
struct GigviewModeEditor : GigviewFixture
{
    void SetUp() override
    {
        // At 612 wide the editor leaves equal margins around its centred tiles, and 133 high is a
        // 33 pixel strip above tiles 100 high. The positions in the tests below depend on these
        // two numbers.
        load ("<gigviewModeEditor name=\"gigviewModeEditor\" styleName=\"gigviewModeEditor\" bounds=\"rx:0px, ry:0px, w:612px, h:133px\"/>");
        editor = widget<ModeEditor> ("gigviewModeEditor");
        // A fatal failure in SetUp skips the test body, so no test goes on to dereference a null
        // editor.
        ASSERT_NE (editor, nullptr) << loadLog.joinIntoString ("\n");
        EXPECT_TRUE (loadedCleanly()) << loadLog.joinIntoString ("\n");
        // Both callbacks write to the same array, so the tests can check their order as well as
        // their number. They are attached after the load and so record nothing from it.
        editor->onModesChanged = [this] (const ModeEditor&) { calls.add ("changed"); };
        editor->onPartsSwapped = [this] (const ModeEditor&) { calls.add ("parts"); };
    }

    // The three accessors look the entry up on each call, so after an exchange the same index
    // gives another tile. The index must be below getNumberOfEntries(), since the result is
    // dereferenced unchecked.
    ModeSlot& tile (size_t index) const { return *editor->getEntry (index)->slot; }
    juce::DrawableButton& removeOf (size_t index) const { return *editor->getEntry (index)->removeButton; }
    juce::DrawableButton& splitOf (size_t index) const { return *editor->getEntry (index)->splitButton; }

    // Imitates the pointer going from the editor into a tile: first the exit, then the enter, as
    // no real mouse sends them. The default point is the middle of a 142 by 100 tile.
    void hover (ModeSlot& slot, juce::Point<float> at = { 71.0f, 50.0f })
    {
        editor->mouseExit (mouseOn (*editor, at));
        slot.mouseEnter (mouseOn (slot, at, at));
    }

    static juce::DragAndDropTarget::SourceDetails dragOf (ModeSlot& source, int x, int y)
    {
        // The description is the source's mode as an int64, the same value a tile passes when it
        // starts a drag itself. The position is in the target's coordinates, so a y of 80 means
        // the lower half of the tile under the pointer.
        return { juce::var ((juce::int64) source.content.mode), &source, { x, y } };
    }

    // Shared with the tree. As a member of the derived fixture it is released before the base
    // destructor resets the tree, so it does not keep the editor alive beyond the layer and
    // factory.
    std::shared_ptr<ModeEditor> editor;
    juce::StringArray calls;
};

TEST_F (GigviewModeEditor, TilesTheirButtonsAndTheAddButtonFollowTheList)
{
    struct Case
    {
        const char* name;
        std::vector<Mode> modes;
        std::vector<int> tileX;
        std::vector<int> removeY, splitY;
        std::optional<juce::Rectangle<int>> add;
    };
    // Tiles are 142 wide with gaps of 16 and centred as a group: two take 300, so the first starts
    // at (612 - 300) / 2 = 156 and the second at 156 + 158 = 314. A hybrid's buttons stand 16
    // further out, at 31 and 111 instead of 47 and 95. The add button exists while the list has
    // fewer than three parts, a hybrid counting as two.
    const Case cases[] = {
        { "three single modes", { Mode::Preset, Mode::Scene, Mode::Stomp }, { 77, 235, 393 }, { 47, 47, 47 }, { 95, 95, 95 }, std::nullopt },
        { "two single modes", { Mode::Preset, Mode::Scene }, { 156, 314 }, { 47, 47 }, { 95, 95 }, juce::Rectangle<int> (496, 63, 40, 40) },
        { "one mode", { Mode::Scene }, { 235 }, { 47 }, { 95 }, juce::Rectangle<int> (401, 63, 40, 40) },
        { "a hybrid and a single mode", { Mode::PresetScene, Mode::Stomp }, { 156, 314 }, { 31, 47 }, { 111, 95 }, std::nullopt },
        { "one hybrid mode", { Mode::StompScene }, { 235 }, { 31 }, { 111 }, juce::Rectangle<int> (401, 63, 40, 40) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor->setAvailableModes (c.modes);
        // The array is not cleared between the cases, so one unwanted callback also fails the
        // cases after it.
        EXPECT_TRUE (calls.isEmpty()) << "filling the editor is no change";
        // Fatal, because the loop below indexes the entries by the expected count.
        ASSERT_EQ (editor->getNumberOfEntries(), c.modes.size());
        for (size_t i = 0; i < c.modes.size(); ++i)
        {
            EXPECT_EQ (tile (i).getBounds(), juce::Rectangle<int> (c.tileX[i], 33, 142, 100));
            EXPECT_EQ (removeOf (i).getBounds(), juce::Rectangle<int> (c.tileX[i] + 125, c.removeY[i], 24, 24));
            EXPECT_EQ (splitOf (i).getBounds(), juce::Rectangle<int> (c.tileX[i] + 125, c.splitY[i], 24, 24));
        }
        EXPECT_EQ (editor->getAddButton() != nullptr, c.add.has_value());
        if (c.add && editor->getAddButton() != nullptr)
        {
            EXPECT_EQ (editor->getAddButton()->getBounds(), *c.add);
        }
        // Looks at the first mode alone, so a hybrid in the table has to stand first. The
        // comparison relies on the hybrid values following the three single ones in the enum.
        EXPECT_EQ (editor->hasHybridMode(), c.modes.front() >= Mode::PresetScene);

        // Hovering a tile shows its remove button (with more than one mode) and, on a hybrid
        // tile, its split button; entering the editor's own area hides them again.
        hover (tile (0));
        EXPECT_EQ (removeOf (0).isVisible(), c.modes.size() > 1);
        EXPECT_EQ (splitOf (0).isVisible(), c.modes.front() >= Mode::PresetScene);
        editor->mouseEnter (mouseOn (*editor, { 5, 5 }));
        EXPECT_FALSE (removeOf (0).isVisible());
        // The buttons stand partly outside the tile: the mouse over them keeps them.
        hover (tile (0));
        // The button covers x 125 to 149 of the tile's coordinates and the tile ends at 142, so x
        // 148 is off the tile but on the button. The y is the button's middle: 47 - 33 + 12 = 26
        // for a single mode.
        tile (0).mouseExit (mouseOn (tile (0), { 148.0f, (float) (c.removeY[0] - 33 + 12) }));
        EXPECT_EQ (removeOf (0).isVisible(), c.modes.size() > 1);
    }
}

TEST_F (GigviewModeEditor, TheListOperationsGiveTheNewListThenTheirCallbacks)
{
    using Op = std::function<void (GigviewModeEditor&)>;
    // These helpers return the press for later, when the case's start list is in the editor and
    // the button can be looked up. The index is captured by value because the helper has returned
    // by then. Calling onClick directly runs the handler at once, whereas triggerClick would wait
    // for the message loop.
    const auto removeButton = [] (size_t i) { return Op ([i] (GigviewModeEditor& t) { t.removeOf (i).onClick(); }); };
    const auto splitButton = [] (size_t i) { return Op ([i] (GigviewModeEditor& t) { t.splitOf (i).onClick(); }); };
    // Dereferences the add button unchecked, so it suits start lists with fewer than three parts.
    const Op addButton = [] (GigviewModeEditor& t) { t.editor->getAddButton()->onClick(); };
    const auto swapButton = [] (size_t i) { return Op ([i] (GigviewModeEditor& t) { t.tile (i).getSwapButton().onClick(); }); };
    struct Case
    {
        const char* name;
        std::vector<Mode> start;
        Op operation;
        const char* list;
        juce::StringArray heard;
        bool addButtonAfter;
    };
    // The add rows show the rule for the new mode: the first of Preset, Scene and Stomp that no
    // entry contains, appended at the end. After Stomp and Scene that is Preset; after the hybrid
    // ScenePreset it is Stomp. A combination takes the target's place, and the dragged mode's own
    // entry goes. In the last row Preset is listed twice, and the press must leave both entries
    // and report nothing.
    const Case cases[] = {
        { "remove Scene", { Mode::Preset, Mode::Scene, Mode::Stomp }, removeButton (1), "Preset, Stomp", { "changed" }, true },
        { "add after Preset and Stomp", { Mode::Preset, Mode::Stomp }, addButton, "Preset, Stomp, Scene", { "changed" }, false },
        { "add after Scene", { Mode::Scene }, addButton, "Scene, Preset", { "changed" }, true },
        { "add after Stomp and Scene", { Mode::Stomp, Mode::Scene }, addButton, "Stomp, Scene, Preset", { "changed" }, false },
        { "add after a Preset-Stomp hybrid", { Mode::StompPreset }, addButton, "StompPreset, Scene", { "changed" }, false },
        { "add after a Preset-Scene hybrid", { Mode::ScenePreset }, addButton, "ScenePreset, Stomp", { "changed" }, false },
        { "Scene on Preset's lower half", { Mode::Preset, Mode::Scene, Mode::Stomp },
          [] (GigviewModeEditor& t) { t.editor->combineModes (Mode::Scene, Mode::Preset, Mode::PresetScene); }, "PresetScene, Stomp", { "changed" }, false },
        { "split", { Mode::PresetScene, Mode::Stomp }, splitButton (0), "Preset, Scene, Stomp", { "changed" }, false },
        { "swap the parts", { Mode::ScenePreset }, swapButton (0), "PresetScene", { "changed", "parts" }, true },
        { "the last mode stays", { Mode::Preset, Mode::Preset }, removeButton (0), "Preset, Preset", {}, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor->setAvailableModes (c.start);
        // Cleared after the filling, so that what is compared below comes from the operation
        // alone.
        calls.clear();
        c.operation (*this);
        EXPECT_EQ (listText (editor->getAvailableModes()), c.list);
        EXPECT_EQ (calls, c.heard);
        EXPECT_EQ (editor->getAddButton() != nullptr, c.addButtonAfter);
        EXPECT_EQ (editor->getNumberOfEntries(), editor->getAvailableModes().size());
    }

    // A part swap keeps the tile and rebinds its buttons to the mode it now shows.
    editor->setAvailableModes ({ Mode::StompScene, Mode::Preset });
    // Kept to compare identity: the swap must change this tile in place, not build a new one.
    auto* swapped = &tile (0);
    tile (0).getSwapButton().onClick();
    EXPECT_EQ (&tile (0), swapped);
    EXPECT_EQ (tile (0).assignedMode, Mode::SceneStomp);
    EXPECT_TRUE (tile (0).isSwapped());
    // The parts must come out in the new order, Scene before Stomp. A split button still bound to
    // StompScene would not give this list.
    splitOf (0).onClick();
    EXPECT_EQ (listText (editor->getAvailableModes()), "Scene, Stomp, Preset");
}

TEST_F (GigviewModeEditor, ExchangingTwoTilesMovesOneAtOnceAndSlidesTheOtherIn200Ms)
{
    editor->setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::Stomp });
    auto* presetTile = &tile (0);
    auto* stompTile = &tile (2);
    // The first argument's tile jumps to its new place and the second's slides. The list and the
    // callback do not wait for the slide.
    editor->swapModePositions (Mode::Preset, Mode::Stomp);
    EXPECT_EQ (listText (editor->getAvailableModes()), "Stomp, Scene, Preset");
    EXPECT_EQ (calls, juce::StringArray { "changed" });
    EXPECT_EQ (&tile (0), stompTile) << "the tiles are kept";
    EXPECT_EQ (&tile (2), presetTile);
    EXPECT_EQ (presetTile->getX(), 393);
    // Buttons go straight to the final places, 393 + 125 = 518 and 77 + 125 = 202, although the
    // Stomp tile is still at 393.
    EXPECT_EQ (removeOf (2).getX(), 518);
    EXPECT_EQ (removeOf (0).getX(), 202);
    EXPECT_EQ (stompTile->getX(), 393) << "the slide starts where the tile was";
    clock.advance (100);
    // Halfway through, the test asks only for a place strictly between the ends, which leaves the
    // easing curve free.
    EXPECT_GT (stompTile->getX(), 77);
    EXPECT_LT (stompTile->getX(), 393);
    // Brings the total to 220 ms, past the 200 ms slide, so the tile must be exactly in place and
    // its animation gone from the layer.
    clock.advance (120);
    EXPECT_EQ (stompTile->getBounds(), juce::Rectangle<int> (77, 33, 142, 100));
    EXPECT_FALSE (editor->getAnimationLayer().hasAnimation (ModeEditor::slideAnimationId));

    // A hybrid tile keeps its own buttons' spacing in its new place.
    editor->setAvailableModes ({ Mode::PresetScene, Mode::Stomp });
    // Here the single tile is the one that jumps and the hybrid slides from 156 to 314.
    editor->swapModePositions (Mode::Stomp, Mode::PresetScene);
    EXPECT_EQ (listText (editor->getAvailableModes()), "Stomp, PresetScene");
    EXPECT_EQ (removeOf (1).getBounds(), juce::Rectangle<int> (314 + 125, 31, 24, 24));
    EXPECT_EQ (splitOf (1).getBounds(), juce::Rectangle<int> (314 + 125, 111, 24, 24));
    EXPECT_EQ (removeOf (0).getBounds(), juce::Rectangle<int> (156 + 125, 47, 24, 24));
    clock.advance (220);
    EXPECT_EQ (tile (1).getX(), 314);
}

TEST_F (GigviewModeEditor, ATilesAreasSwapButtonAndDotsFollowItsSize)
{
    editor->setAvailableModes ({ Mode::PresetStomp, Mode::Stomp });
    auto& hybrid = tile (0);
    EXPECT_EQ (hybrid.getSwapButton().getBounds(), juce::Rectangle<int> (114, 42, 16, 16));
    EXPECT_TRUE (hybrid.getSwapButton().isVisible());
    EXPECT_FALSE (tile (1).getSwapButton().isVisible());
    // A quarter of 142 is 35.5, cut to 35, so the right area starts at 142 - 35 = 107. The
    // exchange by dragging depends on these two edges.
    EXPECT_EQ (hybrid.getLeftArea(), juce::Rectangle<int> (0, 0, 35, 100));
    EXPECT_EQ (hybrid.getRightArea(), juce::Rectangle<int> (107, 0, 35, 100));
    EXPECT_EQ (hybrid.getLowerArea(), juce::Rectangle<int> (0, 50, 142, 50));

    const juce::Colour violet (0xff6954ff), yellow (0xffffd236), n50 (0xff404040);
    auto picture = paintedImage (*editor);
    keepPicture (picture, "gigviewModeEditor.png");
    // The picture shows the whole editor, so the first of two tiles has its corner at (156, 33)
    // and tile coordinates need this offset. The dots lie 17 above and below the tile's middle at
    // y 50, clear of the swap button, which spans 42 to 58.
    const juce::Point<int> origin (156, 33);
    EXPECT_EQ (picture.getPixelAt (origin.x + 122, origin.y + 33), violet) << "the upper dot";
    EXPECT_EQ (picture.getPixelAt (origin.x + 122, origin.y + 67), yellow) << "the lower dot";
    EXPECT_EQ (picture.getPixelAt (origin.x + 60, origin.y + 2), n50) << "the tile";
    // The image starts transparent, so a corner pixel that is not opaque shows that the tile left
    // it at least partly uncovered.
    EXPECT_EQ (picture.getPixelAt (origin.x + 1, origin.y + 1).getAlpha() < 255, true) << "a rounded corner";
    // Rows 33.3 high from y 11 and 50.3: the icons at x 18, white.
    const juce::Colour white (0xffffffff);
    // A 24 pixel icon centred in a 33.3 high row starts about 4.7 below the row's top: 11 + 4.7
    // gives 16, and 50.3 + 4.7 gives 55. The tolerance of 40 admits slightly blended pixels, and a
    // count above 5 proves a drawing without fixing its shape.
    EXPECT_GT (countPixels (picture, { origin.x + 18, origin.y + 16, 24, 24 }, [&] (juce::Colour c) { return near (c, white, 40); }), 5);
    EXPECT_GT (countPixels (picture, { origin.x + 18, origin.y + 55, 24, 24 }, [&] (juce::Colour c) { return near (c, white, 40); }), 5);
    // The second row ends near 50.3 + 33.3 = 83.6, so nothing white may appear from y 88 down.
    EXPECT_EQ (countPixels (picture, { origin.x + 18, origin.y + 88, 24, 12 }, [&] (juce::Colour c) { return near (c, white, 40); }), 0);

    // The swap button turns the mode upside down and exchanges the dots' colours.
    juce::StringArray reported;
    // Assigning replaces the handler the tile had, so from here the test looks at the tile itself
    // and not at the editor's list. The handler receives the old mode first, then the new one.
    hybrid.onPartsSwapped = [&reported] (Mode from, Mode to) { reported.add (listText ({ from, to })); };
    hybrid.getSwapButton().onClick();
    EXPECT_EQ (reported, juce::StringArray { "PresetStomp, StompPreset" });
    EXPECT_EQ (hybrid.content.mode, Mode::StompPreset);
    picture = paintedImage (*editor);
    EXPECT_EQ (picture.getPixelAt (origin.x + 122, origin.y + 33), yellow);
    EXPECT_EQ (picture.getPixelAt (origin.x + 122, origin.y + 67), violet);
}

TEST_F (GigviewModeEditor, ASingleModeOverASingleTilePreviewsTheHybridAndTheDropCombinesThem)
{
    editor->setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::Stomp });
    auto& preset = tile (0);
    auto& scene = tile (1);
    EXPECT_TRUE (preset.isInterestedInDragSource (dragOf (scene, 71, 20)));
    EXPECT_FALSE (preset.isInterestedInDragSource (dragOf (preset, 71, 20))) << "not itself";

    // The pointer's half decides where the dragged part goes: y 20 is above the middle at 50, so
    // Scene comes first and gives ScenePreset. Moving to y 80 below turns it into PresetScene.
    preset.itemDragEnter (dragOf (scene, 71, 20));
    EXPECT_TRUE (preset.isPreviewing());
    EXPECT_EQ (preset.content.mode, Mode::ScenePreset);
    // The incoming Scene part (the upper row) in the disabled grey, Preset in white.
    const juce::Colour grey (0xff616161), white (0xffffffff);
    // Painted from the tile alone, so the areas need no offset, unlike in a picture of the whole
    // editor.
    auto picture = paintedImage (preset);
    EXPECT_GT (countPixels (picture, { 18, 16, 24, 24 }, [&] (juce::Colour c) { return near (c, grey, 20); }), 5);
    EXPECT_EQ (countPixels (picture, { 18, 16, 24, 24 }, [&] (juce::Colour c) { return near (c, white, 20); }), 0);
    EXPECT_GT (countPixels (picture, { 18, 55, 24, 24 }, [&] (juce::Colour c) { return near (c, white, 20); }), 5);

    preset.itemDragMove (dragOf (scene, 71, 80));
    EXPECT_EQ (preset.content.mode, Mode::PresetScene);
    preset.itemDragExit (dragOf (scene, 71, 80));
    EXPECT_FALSE (preset.isPreviewing());
    EXPECT_EQ (preset.content.mode, Mode::Preset);

    // Dropping without a new combination reports nothing; after one it combines.
    preset.itemDropped (dragOf (scene, 71, 20));
    EXPECT_TRUE (calls.isEmpty());
    preset.itemDragEnter (dragOf (scene, 71, 20));
    preset.itemDropped (dragOf (scene, 71, 20));
    EXPECT_EQ (listText (editor->getAvailableModes()), "ScenePreset, Stomp");
    EXPECT_EQ (calls, juce::StringArray { "changed" });

    // Onto a hybrid tile, or with a hybrid dragged: no preview, no drop.
    calls.clear();
    // Fetched again because the combination changed the list: index 0 is now ScenePreset and index
    // 1 is Stomp.
    auto& hybrid = tile (0);
    auto& stomp = tile (1);
    hybrid.itemDragEnter (dragOf (stomp, 71, 80));
    EXPECT_FALSE (hybrid.isPreviewing());
    hybrid.itemDropped (dragOf (stomp, 71, 80));
    stomp.itemDragEnter (dragOf (hybrid, 71, 20));
    EXPECT_FALSE (stomp.isPreviewing());
    stomp.itemDropped (dragOf (hybrid, 71, 20));
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");
}

TEST_F (GigviewModeEditor, ADragAcrossATileThroughBothOuterQuartersReportsTheExchangeOnce)
{
    struct Case
    {
        const char* name;
        std::vector<Mode> modes;
        int enterX, moveX;
        const char* list;
    };
    // The pointer must enter in one outer quarter and reach the other. An x of 35 still counts as
    // left and 36 does not, so the same move to 107 exchanges the tiles in the first case and
    // leaves them in the second. A dragged hybrid can be exchanged, although it cannot be
    // combined.
    const Case cases[] = {
        { "in at the left quarter's edge, out through the right", { Mode::Preset, Mode::Scene, Mode::Stomp }, 35, 107, "Scene, Preset, Stomp" },
        { "in one pixel past the left quarter", { Mode::Preset, Mode::Scene, Mode::Stomp }, 36, 107, "Preset, Scene, Stomp" },
        { "in from the right", { Mode::Preset, Mode::Scene, Mode::Stomp }, 120, 20, "Scene, Preset, Stomp" },
        { "a hybrid across a single tile", { Mode::PresetStomp, Mode::Scene }, 10, 120, "Scene, PresetStomp" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor->setAvailableModes (c.modes);
        calls.clear();
        auto& dragged = tile (0);
        auto& target = tile (1);
        target.itemDragEnter (dragOf (dragged, c.enterX, 50));
        target.itemDragMove (dragOf (dragged, c.moveX, 50));
        // Goes two pixels further the same way, 107 to 109 or 20 to 18. The first crossing must
        // have cleared the entry side, or this move would report a second exchange.
        target.itemDragMove (dragOf (dragged, c.moveX + (c.moveX > c.enterX ? 2 : -2), 50));
        EXPECT_EQ (listText (editor->getAvailableModes()), c.list);
        // An expected list equal to the start list means no exchange, hence no callback.
        EXPECT_EQ (calls.size(), juce::String (c.list) == listText (c.modes) ? 0 : 1);
        EXPECT_FALSE (target.isEnteredFromLeft() || target.isEnteredFromRight());
        target.itemDragExit (dragOf (dragged, c.moveX, 50));
        // Lets the 200 ms slide finish before the next case fills the editor again.
        clock.advance (220);
    }
}

TEST_F (GigviewModeEditor, ADragStartsAfterSixPixelsWithTheLeftButtonAndMarksItsTile)
{
    editor->setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::Stomp });
    auto& scene = tile (1);
    // The buttons must be showing first, or their absence during the drag would prove nothing.
    hover (scene);
    EXPECT_TRUE (removeOf (1).isVisible());
    const juce::Point<float> from (50.0f, 50.0f);
    scene.mouseDown (mouseOn (scene, from, from));
    // Five pixels are below the threshold. The next event is ten pixels away, far enough, so there
    // it is the right button that prevents the drag.
    scene.mouseDrag (mouseOn (scene, from + juce::Point<float> (5.0f, 0.0f), from));
    scene.mouseDrag (mouseOn (scene, from + juce::Point<float> (10.0f, 0.0f), from, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_TRUE (container.started.empty());
    scene.mouseDrag (mouseOn (scene, from + juce::Point<float> (6.0f, 0.0f), from));
    // Fatal, because the request is indexed next. The container just records it, so the tile stays
    // in its dragging state until the mouseUp below.
    ASSERT_EQ (container.started.size(), 1u);
    EXPECT_EQ (container.started[0].sourceDescription, juce::var ((juce::int64) Mode::Scene));
    EXPECT_EQ (container.started[0].sourceComponent, &scene);
    EXPECT_TRUE (scene.isDragging());
    EXPECT_TRUE (scene.showsDragMarker());
    EXPECT_FALSE (removeOf (1).isVisible()) << "no buttons while dragged";
    // The source is marked dark with its texts hidden.
    const auto picture = paintedImage (scene);
    // This is the tile's middle. The area checked next is the single row, 24 high and centred at
    // (100 - 24) / 2 = 38, where a bright pixel would mean that icon or caption still shows.
    EXPECT_EQ (picture.getPixelAt (71, 50), juce::Colour (0xff121212));
    EXPECT_EQ (countPixels (picture, { 18, 38, 100, 24 }, [] (juce::Colour c) { return c.getBrightness() > 0.5f; }), 0);
    scene.mouseUp (mouseOn (scene, from, from));
    EXPECT_FALSE (scene.isDragging());
    EXPECT_FALSE (scene.showsDragMarker());
}
} // namespace
