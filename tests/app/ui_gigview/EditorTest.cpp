// The footswitch grid from its layout element and the shipped style: rows, columns and the
// page strips by the page shown, the lines over the slots, single and multiple selection,
// recreating one slot, and the drag mode spread to every draggable slot with its fades.
#include "GigviewFixture.h"

namespace
{
using namespace malvor::test;

/** The panel's side of the grid: a size, the strips and a page, and the tiles it makes. */
struct GridState : Editor::State
{
    // Two rows of three give positions 0 to 5, counted row by row: position 4 is row 1, column 1.
    // The editor takes these values up when it rebuilds, so a test sets them before build or calls
    // rebuildSlots afterwards.
    size_t rows = 2, columns = 3;
    bool pages = false;
    int page = 0;
    // Needed by createSlot for the animation layer, so it must be set before the editor first
    // rebuilds its slots.
    Editor* editor = nullptr;
    std::vector<size_t> fixed; // tiles that cannot be dragged
    std::optional<size_t> missing; // a position the panel makes no tile for
    int made = 0;

    size_t getNumberOfRows (const Editor&) const override { return rows; }
    size_t getNumberOfColumns (const Editor&) const override { return columns; }
    bool arePagesVisible (const Editor&) const override { return pages; }
    int getSelectedPage (const Editor&) const override { return page; }
    // Makes a tile whose id is its position. The normal and selected colours set here are the ones
    // the picture checks look for, so the two must change together.
    std::unique_ptr<Slot> createSlot (const Editor&, size_t index) override
    {
        ++made;
        // An empty optional equals no index, so by default every position gets a tile. The null
        // pointer is the case the last test covers, where the editor has to fill the gap itself.
        if (missing == index)
            return {};
        auto slot = std::make_unique<EmptySlot> ((unsigned long) index, editor->getAnimationLayer());
        // Only positions listed in fixed refuse to be dragged; they still accept drops.
        slot->setSwapEnabled (std::find (fixed.begin(), fixed.end(), index) == fixed.end());
        slot->setDropTargetEnabled (true);
        slot->setBackgroundColour (juce::Colour (0xff1e1e1e), Slot::normalState);
        slot->setBackgroundColour (juce::Colour (0xff45f862), Slot::selectedState);
        return slot;
    }
    std::unique_ptr<PageSlot> createPageSlot (const Editor&, size_t) override { return std::make_unique<PageSlot>(); }
};

struct GigviewEditor : GigviewFixture
{
    // Loads a fresh editor of that size and fills it from state. Its fatal assertion leaves only
    // this helper, not the calling test.
    void build (int width, int height)
    {
        load ("<gigviewEditor name=\"gigviewEditor\" styleName=\"gigviewEditor\" bounds=\"rx:0px, ry:0px, w:" + juce::String (width)
              + "px, h:" + juce::String (height) + "px\"/>");
        editor = widget<Editor> ("gigviewEditor");
        ASSERT_NE (editor, nullptr) << loadLog.joinIntoString ("\n");
        EXPECT_TRUE (loadedCleanly()) << loadLog.joinIntoString ("\n");
        // Comes before setState and rebuildSlots because building the tiles calls back into
        // createSlot, which dereferences this pointer.
        state.editor = editor.get();
        editor->setState (&state);
        editor->rebuildSlots();
    }

    std::vector<juce::Rectangle<int>> slotBounds() const
    {
        std::vector<juce::Rectangle<int>> bounds;
        for (size_t i = 0; i < editor->getNumberOfSlots(); ++i)
            bounds.push_back (editor->getSlot (i).getBounds());
        return bounds;
    }

    GridState state;
    std::shared_ptr<Editor> editor;
};

TEST_F (GigviewEditor, TheGridTakesItsRowsAndColumnsWithThePageStripsUnderOrAboveByThePage)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        const char* name;
        int width;
        bool pages;
        int page;
        std::vector<R> slots, strips;
    };
    // The numbers come from whole-pixel division: 600 / 3 = 200 wide and 200 / 2 = 100 high. A
    // strip takes 23 of those 100 and leaves 77 for the tile. On page 0 the second row's tile
    // starts at 100 and its strip at 100 + 77 = 177; on page 1 the strip starts at 100 and the
    // tile at 123. At 601 wide, 601 / 3 is still 200 and the last pixel column belongs to no slot.
    const Case cases[] = {
        { "no strips", 600, false, 0, { R (0, 0, 200, 100), R (200, 0, 200, 100), R (400, 0, 200, 100), R (0, 100, 200, 100), R (200, 100, 200, 100), R (400, 100, 200, 100) }, {} },
        { "strips under the rows on page 0", 600, true, 0,
          { R (0, 0, 200, 77), R (200, 0, 200, 77), R (400, 0, 200, 77), R (0, 100, 200, 77), R (200, 100, 200, 77), R (400, 100, 200, 77) },
          { R (0, 77, 200, 23), R (200, 77, 200, 23), R (400, 77, 200, 23), R (0, 177, 200, 23), R (200, 177, 200, 23), R (400, 177, 200, 23) } },
        { "strips above the rows on page 1", 600, true, 1,
          { R (0, 23, 200, 77), R (200, 23, 200, 77), R (400, 23, 200, 77), R (0, 123, 200, 77), R (200, 123, 200, 77), R (400, 123, 200, 77) },
          { R (0, 0, 200, 23), R (200, 0, 200, 23), R (400, 0, 200, 23), R (0, 100, 200, 23), R (200, 100, 200, 23), R (400, 100, 200, 23) } },
        { "a pixel left over stays empty", 601, false, 0, { R (0, 0, 200, 100), R (200, 0, 200, 100), R (400, 0, 200, 100), R (0, 100, 200, 100), R (200, 100, 200, 100), R (400, 100, 200, 100) }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set ahead of build, since the strips and their side are decided while the slots are
        // built.
        state.pages = c.pages;
        state.page = c.page;
        build (c.width, 200);
        EXPECT_EQ (slotBounds(), c.slots);
        std::vector<R> strips;
        for (size_t i = 0; i < editor->getNumberOfPageSlots(); ++i)
            strips.push_back (editor->getPageSlot (i)->getBounds());
        EXPECT_EQ (strips, c.strips);
    }

    // No rows: no slot, and a new layout moves nothing.
    state.rows = 0;
    // The same state is handed over again with no rows; the rebuild has to drop the six slots of
    // the last case.
    editor->setState (&state);
    editor->rebuildSlots();
    EXPECT_EQ (editor->getNumberOfSlots(), 0u);
    EXPECT_EQ (editor->getNumberOfPageSlots(), 0u);
}

TEST_F (GigviewEditor, SelectionClearsTheOthersUnlessMultipleAndRecreatingReplacesOneSlot)
{
    // Strips are shown so that the test can mix both kinds of selection; they also make the tiles
    // 77 high instead of 100.
    state.pages = true;
    build (600, 200);
    editor->selectPageSlot (4);
    editor->selectSlot (0);
    EXPECT_FALSE (editor->getPageSlot (4)->isSelected()) << "a single selection clears the strips too";
    editor->selectSlot (2);
    EXPECT_FALSE (editor->getSlot (0).isSelected());
    EXPECT_TRUE (editor->getSlot (2).isSelected());

    // From here a selection adds to what is already selected: slot 2 stays on while slot 0 and
    // strip 1 join it.
    editor->setMultipleSelectionEnabled (true);
    editor->selectSlot (0);
    editor->selectPageSlot (1);
    EXPECT_TRUE (editor->getSlot (0).isSelected());
    EXPECT_TRUE (editor->getSlot (2).isSelected());
    EXPECT_TRUE (editor->getPageSlot (1)->isSelected());
    // Position 6 is one past the last. Selecting and deselecting it must pass without an
    // exception, unlike getSlot and recreateSlot, which throw for it at the end of this test.
    editor->selectSlot (6);
    editor->deselectSlot (6);
    editor->deselectSlot (2);
    EXPECT_FALSE (editor->getSlot (2).isSelected());
    EXPECT_EQ (paintedImage (editor->getSlot (0)).getPixelAt (50, 20), juce::Colour (0xff45f862)) << "refreshed in its selected look";
    editor->deselectAllSlots();
    EXPECT_FALSE (editor->getSlot (0).isSelected());
    EXPECT_FALSE (editor->getPageSlot (1)->isSelected());

    // The addresses tell the tiles apart: position 1 must hold another object afterwards, while
    // its neighbour must be the very same one.
    const auto* before = &editor->getSlot (1);
    const auto kept = &editor->getSlot (2);
    editor->recreateSlot (1);
    EXPECT_NE (&editor->getSlot (1), before);
    EXPECT_EQ (&editor->getSlot (2), kept);
    // The new tile has to take over the old place without a full rebuild: column 1 starts at 200,
    // and the height is 77 because of the strips.
    EXPECT_EQ (editor->getSlot (1).getBounds(), juce::Rectangle<int> (200, 0, 200, 77));
    EXPECT_EQ (editor->getSlot (1).getParentComponent(), editor.get());
    EXPECT_THROW (editor->recreateSlot (6), std::out_of_range);
    EXPECT_THROW (editor->getSlot (6), std::out_of_range);
}

TEST_F (GigviewEditor, ADragFadesTheDraggedSlotTo08AndTheOthersTo04ThenAllBackTo1)
{
    // createSlot reads the list while the tiles are made, so it has to be filled before build.
    state.fixed = { 5 };
    build (600, 200);
    auto& dragged = editor->getSlot (0);
    auto& other = editor->getSlot (1);
    auto& fixed = editor->getSlot (5);
    // The second point of mouseOn stays at the press position in every event, so the drag distance
    // is the difference between the two: 55 - 50 = 5 is too short, 56 - 50 = 6 starts the drag.
    dragged.mouseDown (mouseOn (dragged, { 50, 50 }, { 50, 50 }));
    dragged.mouseDrag (mouseOn (dragged, { 55, 50 }, { 50, 50 }));
    EXPECT_TRUE (container.started.empty()) << "5 pixels are not a drag";
    dragged.mouseDrag (mouseOn (dragged, { 56, 50 }, { 50, 50 }));
    ASSERT_EQ (container.started.size(), 1u);
    // The drag carries the slot's position as its description, 0 for the first tile.
    EXPECT_EQ (container.started[0].sourceDescription, juce::var (0));
    EXPECT_EQ (container.started[0].sourceComponent, &dragged);
    // The drag picture holds two image pixels for each logical one.
    EXPECT_EQ (container.started[0].dragImage.getScale(), 2.0);
    EXPECT_TRUE (dragged.isDragging());
    EXPECT_TRUE (editor->isDragModeEnabled());

    // The animation's name contains the slot's position, so this is the fade of other, slot 1.
    const juce::Identifier otherFade ("gigviewSlot1AlphaAnimation");
    // Stops part way through the fades, which is why the checks are ranges: the dragged tile lies
    // between 1 and 0.8 and the other one is on its way from 1 to 0.4.
    clock.advance (200);
    EXPECT_TRUE (editor->getAnimationLayer().hasAnimation (otherFade));
    EXPECT_GT (dragged.getAlpha(), 0.8f);
    EXPECT_LT (dragged.getAlpha(), 1.0f);
    EXPECT_GT (other.getAlpha(), 0.4f);
    EXPECT_LT (other.getAlpha(), 0.9f);
    // 200 + 250 = 450 ms after the start both fades have reached their targets, and the finished
    // animation has left the layer.
    clock.advance (250);
    EXPECT_NEAR (dragged.getAlpha(), 0.8f, 0.01f);
    EXPECT_NEAR (other.getAlpha(), 0.4f, 0.01f);
    EXPECT_EQ (fixed.getAlpha(), 1.0f) << "a tile that cannot be dragged stays as it is";
    EXPECT_FALSE (editor->getAnimationLayer().hasAnimation (otherFade));

    // A second report of the same mode changes nothing.
    other.onDragModeChanged (other, true);
    // A repeated report that restarted the fade would show up as a new animation under this name.
    EXPECT_FALSE (editor->getAnimationLayer().hasAnimation (otherFade));

    // The release ends the drag; the dragged tile brightens from where it stood.
    dragged.mouseUp (mouseOn (dragged, { 56, 50 }, { 50, 50 }));
    // The mode ends with the release itself, before any tile has brightened again.
    EXPECT_FALSE (editor->isDragModeEnabled());
    // Shortly after the release the tile must be at 0.8 or above: a fade that began from a lower
    // value would show as a dip here. The 0.01 allows for rounding.
    clock.advance (40);
    EXPECT_GE (dragged.getAlpha(), 0.8f - 0.01f);
    EXPECT_LT (dragged.getAlpha(), 1.0f);
    // 440 ms after the release the fades are over, and the alpha must be exactly 1, with no
    // remainder left.
    clock.advance (400);
    EXPECT_EQ (dragged.getAlpha(), 1.0f);
    EXPECT_EQ (other.getAlpha(), 1.0f);
}

// A line takes the last pixel of a row or column, on top of the tile that reaches there. The first
// row covers y 0 to 99, so the line is at 99 and y 100 shows the next tile again; the columns have
// theirs at x 199 and 399.
TEST_F (GigviewEditor, TheStyleFillsTheEditorAndDrawsTheLinesBetweenRowsAndColumnsOverTheSlots)
{
    build (600, 200);
    const auto picture = paintedImage (*editor);
    keepPicture (picture, "gigviewEditor.png");
    const juce::Colour tile (0xff1e1e1e), line (0xff000000);
    EXPECT_EQ (picture.getPixelAt (100, 50), tile);
    EXPECT_EQ (picture.getPixelAt (100, 99), line);
    EXPECT_EQ (picture.getPixelAt (100, 100), tile);
    EXPECT_EQ (picture.getPixelAt (199, 50), line);
    EXPECT_EQ (picture.getPixelAt (399, 150), line);
    EXPECT_EQ (picture.getPixelAt (200, 150), tile);
}
} // namespace

namespace
{
using namespace malvor::test;

TEST_F (GigviewEditor, APositionThePanelMakesNoTileForKeepsAnEmptyOneAndALogLine)
{
    // Builds a complete grid first. The gap is set and the log capture opened only afterwards, so
    // the single line counted at the end comes from the second rebuild.
    build (600, 200);
    state.missing = 3;
    LogCapture log;
    editor->rebuildSlots();
    ASSERT_EQ (editor->getNumberOfSlots(), 6u);
    EXPECT_NE (dynamic_cast<EmptySlot*> (&editor->getSlot (3)), nullptr);
    EXPECT_EQ (editor->getSlot (3).getBounds(), juce::Rectangle<int> (0, 100, 200, 100));
    // Had the gap been skipped, the tile made for position 5 would have moved up to index 4.
    EXPECT_EQ (editor->getSlot (4).getId(), 4u) << "the positions hold";
    EXPECT_EQ (log.linesWith ("GIGVIEW EDITOR: NO SLOT FOR POSITION 3").size(), 1);
}
} // namespace
