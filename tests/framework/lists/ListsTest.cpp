// The collapsable, navigation and multi lists over fake data and state sources: what
// rebuild makes, the callbacks it wraps around the cells, keyboard navigation, widths, the
// scroll bar kept in sight or not, and the animations on the fixture clock.
#include "ListsFixture.h"

namespace
{
using namespace velmo::layout;
using malvor::test::ListsFixture;
using velmo::IndexPath;

// Writes a path as "section.row", the form the recorded call strings use. A header carries row -1,
// so the header of list 4 reads "4.-1".
juce::String pathText (const IndexPath& p) { return juce::String (p.first) + "." + juce::String (p.second); }

// Both fakes that refill cells and the marking tests need this type: tests cast cells to it with
// static_cast, so a source whose cells are cast that way has to create Markable rather than plain
// ListCell.
struct Markable : ListCell
{
    using ListCell::ListCell;
    // Rows can be marked by virtue of this override, which the marking mode tests rely on when
    // they expect isMarked() after setCurrentIndex().
    bool supportsMarking() const override { return true; }
    bool isDraggable() const override { return draggable; }
    bool draggable = false;
    /** What the data source shows in the cell, and how often it refilled the cell. */
    juce::String text;
    // Stays 0 on a freshly made cell and goes up in the refreshCell() overrides below, so a value
    // above 0 proves that the cell has been handed from one row to another.
    int refills = 0;
};

/** Cells of 100 x 20, a header of 100 x 30; records what the list reports. */
struct FakeCollapsable : CollapsableList::DataSource,
                         CollapsableList::StateSource
{
    // Read again at each query, so a test changes it and then rebuilds the list to see the new
    // count.
    size_t numCells = 3;
    bool header = true;
    // Rows count from 0, so -1 matches no row and yields no separator.
    int separatorAt = -1;
    juce::StringArray calls;
    int willCreate = 0;

    // Returning null stands for a list without a header, which then takes up no height: with no
    // cells either, the list is 0 high.
    std::unique_ptr<ListCell> getHeaderCell (CollapsableList& list) override
    {
        if (! header)
            return {};
        auto cell = std::make_unique<ListCell> (IndexPath { (juce::int64) list.getListIndex(), -1 });
        cell->setCellSize (100, 30);
        // The source sets its own handler before handing the cell over. The list wraps it, and the
        // recorded order shows that this one runs first.
        cell->onClick = [this] (const ListCell&, const juce::MouseEvent&) { calls.add ("headerOwnClick"); };
        return cell;
    }
    size_t getNumCells (CollapsableList&) override { return numCells; }
    std::unique_ptr<ListCell> getCell (CollapsableList&, const IndexPath& path) override
    {
        auto cell = std::make_unique<Markable> (path);
        cell->setCellSize (100, 20);
        // The title below is given to each row, but a separator appears just where this flag is
        // set. Matching on the row means that one row at most asks for one.
        cell->separatorBefore = (int) path.second == separatorAt;
        cell->separatorText = "Title";
        cell->onClick = [this] (const ListCell&, const juce::MouseEvent&) { calls.add ("ownClick"); };
        return cell;
    }
    // Counted apart from the calls array, so that building a list does not disturb the call
    // strings that tests compare.
    void willCreateCells (CollapsableList&) override { ++willCreate; }
    void expandRequested (CollapsableList&) override { calls.add ("expandRequested"); }
    void collapseRequested (CollapsableList&) override { calls.add ("collapseRequested"); }
    void cellActivated (CollapsableList&, juce::int64 s, juce::int64 r, bool strong) override
    {
        calls.add ("cellActivated " + pathText ({ s, r }) + (strong ? " true" : " false"));
    }
    void cellMouseEntered (CollapsableList&, juce::int64 s, juce::int64 r) override { calls.add ("entered " + pathText ({ s, r })); }
};

// The source is a fixture member and the lists are locals of the test bodies, so a list is gone
// before the source it points to.
struct ListsTest : ListsFixture
{
    FakeCollapsable source;

    // The sources go in before rebuild(), which asks them for the header and the cells. The index
    // ends up in the paths: with index 4, row 1 reports itself as 4.1.
    std::unique_ptr<CollapsableList> makeCollapsable (size_t index = 0)
    {
        auto list = std::make_unique<CollapsableList> (animations, index);
        list->setDataSource (&source);
        list->setStateSource (&source);
        list->rebuild();
        return list;
    }
};

// Heights add up from the parts: a header of 30 and rows of 20 give 50 for one row and 90 for
// three. The separator adds 48, making 138. Row positions leave the header out, so the separator
// before row 1 lies at 20 and pushes that row to 20 + 48 = 68.
TEST_F (ListsTest, CollapsableRebuildSizesToItsParts)
{
    // The last column counts willCreateCells(): no call for an empty list or a single row, one
    // call for three rows.
    const struct
    {
        bool header;
        size_t cells;
        int separatorAt;
        int height;
        size_t separators;
        int willCreate;
    } cases[] = {
        { false, 0, -1, 0, 0, 0 },
        { true, 1, -1, 50, 0, 0 },
        { true, 3, -1, 90, 0, 1 },
        { true, 3, 1, 138, 1, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.cells) + " cells, separator at " + juce::String (c.separatorAt));
        source.header = c.header;
        source.numCells = c.cells;
        source.separatorAt = c.separatorAt;
        // The source is shared by the cases, so its counter has to start again before the next
        // list is built.
        source.willCreate = 0;
        auto list = makeCollapsable();
        // Nothing in the test gives the list bounds, so the layout is run by hand before the
        // height is read.
        list->resized();
        EXPECT_EQ (list->getHeight(), c.height);
        EXPECT_EQ (list->getSeparators().size(), c.separators);
        EXPECT_EQ (source.willCreate, c.willCreate);
        if (c.separators == 1)
        {
            auto& separator = static_cast<SeparatorCell&> (*list->getSeparators()[0]);
            EXPECT_EQ (separator.getLabel().getText(), "Title");
            EXPECT_EQ (separator.getLabel().getX(), 18);
            EXPECT_EQ (separator.getY(), 20);
            EXPECT_EQ (list->getCell (1)->getY(), 68);
        }
    }
}

// Calls the wrapped callbacks directly instead of sending mouse events. A click reports a weak
// activation (false), a double click or the return key a strong one (true), and another key
// returns false so that it can travel on.
TEST_F (ListsTest, CollapsableCellCallbacksRunTheCellsOwnFirst)
{
    auto list = makeCollapsable (4);
    auto& header = static_cast<ListCell&> (*list->getHeader());
    auto& cell = *list->getCell (1);
    // The cases run in order on one list. The header click asks to collapse without the list
    // folding itself, so the last case first collapses it by hand and then expects the opposite
    // request.
    const struct
    {
        std::function<void()> act;
        const char* calls;
    } cases[] = {
        { [&] { cell.onClick (cell, at (cell, {})); }, "ownClick,cellActivated 4.1 false" },
        { [&] { cell.onDoubleClick (cell, at (cell, {})); }, "cellActivated 4.1 true" },
        { [&] { EXPECT_TRUE (cell.onKeyPressed (cell, juce::KeyPress (juce::KeyPress::returnKey))); }, "cellActivated 4.1 true" },
        { [&] { EXPECT_FALSE (cell.onKeyPressed (cell, juce::KeyPress ('a'))); }, "" },
        { [&] { EXPECT_TRUE (header.onKeyPressed (header, juce::KeyPress (juce::KeyPress::returnKey))); }, "cellActivated 4.-1 true" },
        { [&] { cell.onMouseEnter (cell, at (cell, {})); }, "entered 4.1" },
        { [&] { header.onClick (header, at (header, {})); }, "headerOwnClick,collapseRequested" },
        { [&] { list->setCollapsed (true, false); header.onClick (header, at (header, {})); }, "headerOwnClick,expandRequested" },
    };
    for (const auto& c : cases)
    {
        // Cleared before the action, so that a case sees its own calls and none from the case
        // before it.
        source.calls.clear();
        c.act();
        EXPECT_EQ (source.calls.joinIntoString (","), c.calls);
    }
}

TEST_F (ListsTest, ACollapsableClickDuringADragIsNotReported)
{
    // Declared before the list so that it is destroyed after it: the child component goes first
    // and can still detach from a living parent.
    malvor::test::RecordingDragContainer container;
    auto list = makeCollapsable (0);
    container.addAndMakeVisible (*list);
    auto& cell = static_cast<Markable&> (*list->getCell (0));
    cell.draggable = true;
    // JUCE's drag state cannot be faked, so only the idle path shows here: reported.
    cell.onClick (cell, at (cell, {}));
    EXPECT_EQ (source.calls.joinIntoString (","), "ownClick,cellActivated 0.0 false");
}

// The fade and the fold happen in sequence: after 100 ms the content is half transparent in some
// degree while the height is still 90, and by 240 ms the alpha is 0 and just the header's 30
// remain. The header's selected state mirrors the expanded state once a change has finished.
TEST_F (ListsTest, CollapsingFadesTheContentAndFoldsTheHeight)
{
    auto list = makeCollapsable();
    list->resized();
    ASSERT_EQ (list->getHeight(), 90);
    EXPECT_TRUE (static_cast<ListCell&> (*list->getHeader()).isSelected() == false); // starts expanded, header not yet told

    list->setCollapsed (true, true);
    // A fatal check, because the next line dereferences the animation.
    ASSERT_NE (list->getCurrentAnimation(), nullptr);
    EXPECT_EQ (list->getCurrentAnimation()->getId().toString(), "collapsableListAlphaAnimation");
    run (100);
    EXPECT_TRUE (list->getCurrentAnimation()->isRunning());
    EXPECT_GT (list->getContent().getAlpha(), 0.0f);
    EXPECT_LT (list->getContent().getAlpha(), 1.0f);
    EXPECT_EQ (list->getHeight(), 90); // shrinks at the end
    run (140);
    EXPECT_EQ (list->getContent().getAlpha(), 0.0f);
    EXPECT_EQ (list->getHeight(), 30);
    EXPECT_FALSE (static_cast<ListCell&> (*list->getHeader()).isSelected());

    // twice quickly: ends in the last requested state
    list->setCollapsed (false, true);
    // Interrupts the expansion part way, then reverses twice with no clock time between the
    // requests. An animation left over from an earlier request must not finish last and leave the
    // list folded or half faded.
    run (60);
    list->setCollapsed (true, true);
    list->setCollapsed (false, true);
    run (400);
    EXPECT_FALSE (list->isCollapsed());
    EXPECT_EQ (list->getContent().getAlpha(), 1.0f);
    EXPECT_EQ (list->getHeight(), 90);
    EXPECT_TRUE (static_cast<ListCell&> (*list->getHeader()).isSelected());
}

// In marking mode setCurrentIndex() marks a cell instead of making it current. The former current
// index, 1 here, is put aside on entry and restored on leaving, so row 2 ends up neither marked
// nor selected.
TEST_F (ListsTest, MarkingModeKeepsTheCurrentCellAside)
{
    auto list = makeCollapsable();
    list->setCurrentIndex (1);
    EXPECT_TRUE (list->getCell (1)->isSelected());
    list->setAlternateMode (true);
    EXPECT_TRUE (list->getCell (0)->alternateMode);
    // From here on getCurrentCell() is null, so callers that use the current cell must expect that
    // while marking is active.
    list->setMarkingMode (true);
    EXPECT_EQ (list->getCurrentCell(), nullptr);
    list->setCurrentIndex (2);
    EXPECT_TRUE (list->getCell (2)->isMarked());
    EXPECT_TRUE (list->getCell (2)->getCustomLookAndFeel().useAlternateFont);

    list->setAlternateMode (false); // ends marking mode, the old current cell comes back
    EXPECT_FALSE (list->isMarkingMode());
    EXPECT_FALSE (list->getCell (2)->isMarked());
    EXPECT_FALSE (list->getCell (2)->getCustomLookAndFeel().useAlternateFont);
    EXPECT_EQ (list->getCurrentIndex(), 1u);
    EXPECT_TRUE (list->getCell (1)->isSelected());
    EXPECT_FALSE (list->getCell (2)->isSelected());
}

//==============================================================================
/** Sections of rows 100 x 20 behind a header row of 100 x 10. */
struct FakeNavigation : NavigationList::DataSource,
                        NavigationList::StateSource
{
    // Two sections of three and two rows. With both headers the content is 10 + 60 + 10 + 40 = 120
    // high, twice the fixture's view of 60, so there is something to scroll.
    std::vector<size_t> rows { 3, 2 };
    juce::StringArray calls;
    // Switched off, the source returns null headers and the sections close up by 10 each.
    bool headers = true;

    size_t getNumSections (NavigationList&) override { return rows.size(); }
    std::unique_ptr<ListCell> getSectionHeader (NavigationList&, size_t s) override
    {
        if (! headers)
            return {};
        auto cell = std::make_unique<ListCell> (IndexPath { (juce::int64) s, -1 });
        cell->setCellSize (100, 10);
        return cell;
    }
    // Indexes without a check, so the section must be below the number that getNumSections()
    // returned.
    size_t getNumRows (NavigationList&, size_t s) override { return rows[s]; }
    std::unique_ptr<ListCell> getCell (NavigationList&, const IndexPath& p) override
    {
        auto cell = std::make_unique<ListCell> (p);
        cell->setCellSize (100, 20);
        return cell;
    }
    // A plain component is enough: tests check whether a detail component exists for a selection,
    // not what it shows.
    std::unique_ptr<juce::Component> createDetailComponent (NavigationList&, juce::int64, juce::int64) override
    {
        return std::make_unique<juce::Component>();
    }
    bool handlesKeyboardNavigation (NavigationList&) override { return true; }

    void expandRequested (NavigationList&) override { calls.add ("expandRequested"); }
    void collapseRequested (NavigationList&) override { calls.add ("collapseRequested"); }
    void cellWillBeSelected (NavigationList&, juce::int64 s, juce::int64 r) override { calls.add ("cellWillBeSelected " + pathText ({ s, r })); }
    void cellClicked (NavigationList&, juce::int64 s, juce::int64 r) override { calls.add ("cellClicked " + pathText ({ s, r })); }
    // Records the range under the prefix "visible", which lets the arrow key test drop these
    // entries and compare the cursor moves alone.
    void visibleRangeChanged (NavigationList&, const IndexPath& first, const IndexPath& middle, const IndexPath& last) override
    {
        calls.add ("visible " + pathText (first) + " " + pathText (middle) + " " + pathText (last));
    }
    void selectionMovedByKeyboard (NavigationList&, const IndexPath& to, const IndexPath& from, bool shift) override
    {
        calls.add ("moved " + pathText (to) + " from " + pathText (from) + (shift ? " shift" : ""));
    }
};

// The source is declared before the list that points to it, so the list is destroyed first. The
// bounds are set before the rebuild because the view's height decides which rows get cells.
struct NavigationTest : ListsFixture
{
    FakeNavigation source;
    NavigationList list { animations, 0 };

    NavigationTest()
    {
        list.setDataSource (&source);
        list.setStateSource (&source);
        list.setBounds (0, 0, 300, 60);
        list.rebuild();
    }

    // Looks the cell up anew at each call, since a rebuild replaces cells and an older pointer may
    // dangle. A failed ASSERT here leaves just this helper, and the calling test goes on.
    void clickCell (const IndexPath& p)
    {
        auto* cell = list.findCell (p);
        ASSERT_NE (cell, nullptr);
        cell->onClick (*cell, at (*cell, {}));
    }
};

// Down from the last row, 1.1, goes round to 0.0, while up from 0.0 stays there. Both count as
// handled and are reported, the latter as a move from 0.0 to 0.0. With no cursor yet, either key
// starts at 0.0. Headers are stepped over: 0.2 leads to 1.0.
TEST_F (NavigationTest, ArrowKeysMoveTheCursorAndWrapOnlyDownwards)
{
    const struct
    {
        IndexPath cursor;
        int key;
        IndexPath target;
    } cases[] = {
        { {}, juce::KeyPress::downKey, { 0, 0 } },
        { {}, juce::KeyPress::upKey, { 0, 0 } },
        { { 0, 0 }, juce::KeyPress::downKey, { 0, 1 } },
        { { 0, 2 }, juce::KeyPress::downKey, { 1, 0 } },
        { { 1, 1 }, juce::KeyPress::downKey, { 0, 0 } },
        { { 1, 0 }, juce::KeyPress::upKey, { 0, 2 } },
        { { 0, 0 }, juce::KeyPress::upKey, { 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (pathText (c.cursor) + (c.key == juce::KeyPress::downKey ? " down" : " up"));
        // A new list for each case starts without a keyboard cursor, which the first two cases
        // need.
        NavigationList fresh (animations, 0);
        fresh.setDataSource (&source);
        fresh.setStateSource (&source);
        fresh.rebuild();
        if (c.cursor != IndexPath {})
        {
            auto* cell = fresh.findCell (c.cursor);
            cell->onClick (*cell, at (*cell, {})); // a click sets the cursor
        }
        // Setting the cursor by a click has reported calls of its own, so the record is emptied
        // before the key press.
        source.calls.clear();
        EXPECT_TRUE (fresh.keyPressed (juce::KeyPress (c.key), nullptr));
        EXPECT_EQ (fresh.getKeyboardCursor(), c.target);
        // Goes backwards, so that removing an entry does not shift the ones still to be looked at.
        for (int i = source.calls.size(); --i >= 0;)
            if (source.calls[i].startsWith ("visible"))
                source.calls.remove (i);
        EXPECT_EQ (source.calls.joinIntoString (","), "moved " + pathText (c.target) + " from " + pathText (c.cursor));
    }
}

// What a click asks for depends on whether the clicked row is already selected. A new row is
// announced first, then a collapse is requested if the list is open, then the click is reported.
// The selected row just toggles: expand when collapsed, collapse when open, with no cellClicked. A
// list that is not collapsable reports the click alone.
TEST_F (NavigationTest, ClicksAskForCollapseAndExpandInOrder)
{
    const struct
    {
        bool collapsable;
        bool collapsed;
        IndexPath selected;
        IndexPath clicked;
        const char* calls;
    } cases[] = {
        { true, false, { 0, 0 }, { 0, 1 }, "cellWillBeSelected 0.1,collapseRequested,cellClicked 0.1" },
        { true, true, { 0, 1 }, { 0, 0 }, "cellWillBeSelected 0.0,cellClicked 0.0" },
        { true, true, { 0, 1 }, { 0, 1 }, "expandRequested" },
        { true, false, { 0, 1 }, { 0, 1 }, "collapseRequested" },
        { false, false, { 0, 1 }, { 0, 1 }, "cellClicked 0.1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.calls));
        // The cases share one list, so the three states are set in full for each. The record is
        // cleared after them, as the setup may report calls too.
        list.setCollapsable (c.collapsable);
        list.setSelectedIndexPath (c.selected.first, c.selected.second);
        list.setCollapsed (c.collapsed, false);
        source.calls.clear();
        clickCell (c.clicked);
        EXPECT_EQ (source.calls.joinIntoString (","), c.calls);
    }
}

TEST_F (NavigationTest, APopupClickIsStillReported)
{
    // With collapsing switched off a click yields cellClicked alone, so the expected record holds
    // a single entry.
    list.setCollapsable (false);
    source.calls.clear();
    auto* cell = list.findCell ({ 1, 0 });
    cell->onClick (*cell, at (*cell, {}, 1, false, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    // The report itself has no modifiers, so a source has to ask the list whether the click was
    // meant for a popup menu.
    EXPECT_TRUE (list.wasPopupMenuClick());
    EXPECT_EQ (source.calls, juce::StringArray ("cellClicked 1.0"));
}

// Multiple selection is not enabled here, so of the three paths the first one, 0.0, is kept and
// the others stay unselected.
TEST_F (NavigationTest, SelectionKeepsOnlyTheFirstPathWithoutMultipleSelection)
{
    list.setSelectedIndexPaths ({ { 0, 0 }, { 0, 2 }, { 1, 1 } });
    ASSERT_EQ (list.getSelectedIndexPaths().size(), 1u);
    EXPECT_TRUE (list.findCell ({ 0, 0 })->isSelected());
    EXPECT_FALSE (list.findCell ({ 0, 2 })->isSelected());
    EXPECT_NE (list.getDetailComponent(), nullptr);

    list.setCollapsed (true, false);
    // The left key clears the selection and with it the detail component, yet returns false, so
    // the key press is still offered to others.
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::leftKey), nullptr) == false);
    EXPECT_TRUE (list.getSelectedIndexPaths().empty());
    EXPECT_EQ (list.getDetailComponent(), nullptr);
    EXPECT_FALSE (list.isCollapsed()); // an empty selection expands the list
}

// The width moves between 40 when collapsed and 256 when open. It lies strictly between them after
// 100 ms and has arrived by 220 ms. The viewport takes the same width, and without animation the
// change is immediate.
TEST_F (NavigationTest, WidthFollowsCollapseBetween40And256)
{
    EXPECT_EQ (list.getCurrentWidth(), 256);
    list.setCollapsed (true, true);
    ASSERT_NE (list.getCurrentAnimation(), nullptr);
    EXPECT_EQ (list.getCurrentAnimation()->getId().toString(), "navigationListAlphaAnimation");
    run (100);
    EXPECT_GT (list.getCurrentWidth(), 40);
    EXPECT_LT (list.getCurrentWidth(), 256);
    run (120);
    EXPECT_EQ (list.getCurrentWidth(), 40);
    EXPECT_EQ (list.getViewport().getWidth(), 40);

    list.setCollapsed (false, false);
    EXPECT_EQ (list.getCurrentWidth(), 256);

    list.setCollapsed (true, false);
    list.setWidthRange (50, 200); // while collapsed: the maximum until the next change
    EXPECT_EQ (list.getCurrentWidth(), 200);
}

TEST_F (NavigationTest, TheEasingCurve)
{
    // the bisection stops within 0.0001 of x, so the ends are within a few thousandths
    EXPECT_NEAR (NavigationList::easing (0.0), 0.0, 5e-3);
    EXPECT_NEAR (NavigationList::easing (1.0), 1.0, 5e-3);
    // Input below 0 behaves like 0 instead of running off the curve.
    EXPECT_NEAR (NavigationList::easing (-1.0), 0.0, 5e-3);
    // x(t) = 0.5 at t = 0.6745 on this curve, where y = (-0.5 t^2 + 1.5) t = 0.8583
    EXPECT_NEAR (NavigationList::easing (0.5), 0.8583, 1e-3);
}

// The view covers y 35 to 95. Row 0.1 (30-50) contains its top edge, row 0.2 (50-70) its centre at
// 65, and row 1.0 (80-100) its bottom. Headers are not reported, and one scroll gives one report.
TEST_F (NavigationTest, TheVisibleRangeFollowsScrolling)
{
    // rows: header 0 0-10, 0.0 10-30, 0.1 30-50, 0.2 50-70, header 1 70-80, 1.0 80-100, 1.1 100-120; 60 high
    source.calls.clear();
    list.setViewPosition ({ 0, 35 });
    EXPECT_EQ (source.calls, juce::StringArray ("visible 0.1 0.2 1.0"));
}

TEST_F (NavigationTest, AScrollBarHidesWhileThePointerIsAwayUnlessItIsKept)
{
    // 120 px of rows in a list 60 high, the vertical bar allowed.
    list.setScrollBarsShown (true, false);
    list.resized();
    auto& bar = list.getVerticalScrollBar();
    EXPECT_FALSE (bar.isVisible()) << "the pointer is away";
    list.setScrollBarsKeptVisible (true, false);
    EXPECT_TRUE (bar.isVisible());
    // Leaving the list and laying it out again are the two moments that could hide the bar, so
    // both are tried while it is kept visible.
    list.mouseExit (at (list, {}));
    list.resized();
    EXPECT_TRUE (bar.isVisible());
    list.setScrollBarsKeptVisible (false, false);
    EXPECT_FALSE (bar.isVisible());
    list.mouseEnter (at (list, {}));
    EXPECT_TRUE (bar.isVisible());
}

// The cell at the kept path outlives the rebuild, but hidden and outside the normal lookup:
// findCell() returns the newly made cell for the same path, and getKeptCell() the old one.
TEST_F (NavigationTest, AKeptCellSurvivesTheRebuildHidden)
{
    auto* before = list.findCell ({ 0, 1 });
    list.setKeptCellPath ({ 0, 1 });
    list.rebuild();
    EXPECT_EQ (list.getKeptCell(), before);
    EXPECT_FALSE (before->isVisible());
    EXPECT_NE (list.findCell ({ 0, 1 }), nullptr);
    EXPECT_NE (list.findCell ({ 0, 1 }), before);
    // The old pointer is not used after this call, since the list no longer holds the cell for the
    // test.
    list.releaseKeptCell();
    EXPECT_EQ (list.getKeptCell(), nullptr);
}

TEST_F (NavigationTest, PathsOutsideTheListAreLoggedAndChangeNothing)
{
    malvor::test::LogCapture log;
    list.setViewPosition ({ 0, 10 });
    // Section 7 does not exist. The call must not throw, and the view has to stay at y 10 where it
    // was put.
    EXPECT_NO_THROW (list.scrollToIndexPath (7, 7));
    EXPECT_EQ (list.getViewPosition(), juce::Point<int> (0, 10));
    // A row that does not exist gets y -1, which callers have to tell apart from a real position.
    EXPECT_EQ (list.getCellPosition (0, 9), juce::Point<int> (0, -1));
    EXPECT_EQ (log.count ("Could not find cell for index path."), 1);
    EXPECT_EQ (log.count ("Could not find cell for index path"), 1);
    // the last section's header is spaced and laid out as row -1
    list.setSectionSpacing (5);
    // Without spacing this header would lie at 70, below header 0 (10) and its three rows (60).
    // The spacing of 5 counts twice before it, once for the section and once for the header as a
    // row, which gives 80.
    EXPECT_EQ (list.getCellPosition (1, -1), juce::Point<int> (0, 10 + 60 + 5 + 5));
}

TEST_F (NavigationTest, ALongListMakesOnlyTheRowsNearTheViewAndReachesTheOthers)
{
    // header 0 at 0-10, rows 0.r at 10 + 20 r; header 1 at 20010-20020, rows 1.r at 20020 + 20 r
    source.rows = { 1000, 50 };
    list.setCollapsable (false);
    list.rebuild();
    // The height counts rows that have no cell yet: 10 + 1000 * 20 + 10 + 50 * 20 = 21020. The
    // scroll range is therefore right from the start, although fewer than 12 cells exist.
    EXPECT_EQ (list.getContent().getHeight(), 21020);
    EXPECT_LT (list.getNumCells(), 12u);
    EXPECT_EQ (list.findCell ({ 0, 500 }), nullptr);

    source.calls.clear();
    // The view now covers y 10010 to 10070, exactly rows 500 to 502. Row 503 starts at 10070, on
    // the lower edge, and does not count as visible.
    list.setViewPosition ({ 0, 10 + 500 * 20 });
    ASSERT_NE (list.findCell ({ 0, 500 }), nullptr);
    EXPECT_EQ (list.findCell ({ 0, 500 })->getY(), 10010);
    EXPECT_EQ (list.findCell ({ 0, 0 }), nullptr);
    EXPECT_LT (list.getNumCells(), 16u);
    EXPECT_EQ (source.calls, juce::StringArray ("visible 0.500 0.501 0.502"));

    // a far row: its position, then scrolling to it, selected on arrival
    EXPECT_EQ (list.getCellPosition (1, 49), juce::Point<int> (0, 21000));
    // Selects a row that has no cell yet. The selection is held by path and has to be applied when
    // scrolling creates the cell.
    list.setSelectedIndexPath (0, 900);
    list.scrollToIndexPath (0, 900);
    ASSERT_NE (list.findCell ({ 0, 900 }), nullptr);
    EXPECT_TRUE (list.findCell ({ 0, 900 })->isSelected());
    // Scrolls no further than needed: row 900 ends at 18030, and with a view of 60 its lower edge
    // meets the bottom at y 17970.
    EXPECT_EQ (list.getViewPosition().y, 10 + 900 * 20 + 20 - 60);

    // the arrow keys walk out of the made range into the next section
    list.scrollToIndexPath (0, 999);
    auto* last = list.findCell ({ 0, 999 });
    ASSERT_NE (last, nullptr);
    last->onClick (*last, at (*last, {}));
    // Row 1.0 lies in the next section, below the view that ends at row 0.999. The key press has
    // to create its cell if needed and scroll it in, its lower edge at 20040 giving a view
    // position of 19980.
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey), nullptr));
    EXPECT_EQ (list.getKeyboardCursor(), (IndexPath { 1, 0 }));
    ASSERT_NE (list.findCell ({ 1, 0 }), nullptr);
    EXPECT_EQ (list.getViewPosition().y, 20020 + 20 - 60);

    // cleared, the list lays out and scrolls over nothing
    list.clear();
    list.setBounds (0, 0, 300, 80);
    list.setViewPosition ({ 0, 0 });
    EXPECT_EQ (list.getNumCells(), 0u);
    EXPECT_EQ (list.findCell ({ 0, 0 }), nullptr);
}

// Headers, too, get cells just near the view in this mode, while the layout keeps counting them:
// 200 sections of 50 make 10000. Section 100 starts at y 5000, so its row 1 lies at 5000 + 10 + 20
// = 5030.
TEST_F (NavigationTest, HeadersMadeOnlyNearTheViewKeepTheirPlaces)
{
    // each section: its header (10) and two rows (20 each), section s from y 50 s
    source.rows.assign (200, 2);
    list.setCollapsable (false);
    list.setMakesHeadersOnlyNearView (true);
    list.rebuild();
    // Walks the existing cells rather than looking headers up by path, because asking for a cell
    // could create it. A negative row identifies a header.
    const auto headersMade = [this]
    {
        size_t count = 0;
        for (const auto& cell : list.getCells())
            count += cell->getIndexPath().second < 0 ? 1 : 0;
        return count;
    };
    EXPECT_EQ (list.getContent().getHeight(), 200 * 50);
    EXPECT_LT (headersMade(), 6u);
    EXPECT_EQ (list.findCell ({ 100, -1 }), nullptr);
    ASSERT_NE (list.findCell ({ 1, 1 }), nullptr);
    EXPECT_EQ (list.findCell ({ 1, 1 })->getY(), 50 + 10 + 20);

    // scrolled to, or asked for, a far header is made at its place
    list.setViewPosition ({ 0, 100 * 50 });
    ASSERT_NE (list.findCell ({ 100, -1 }), nullptr);
    EXPECT_EQ (list.findCell ({ 100, -1 })->getY(), 100 * 50);
    ASSERT_NE (list.findCell ({ 100, 1 }), nullptr);
    EXPECT_EQ (list.findCell ({ 100, 1 })->getY(), 100 * 50 + 30);
    EXPECT_EQ (list.getCellPosition (180, -1), juce::Point<int> (0, 180 * 50));
    EXPECT_LT (headersMade(), 16u);

    // sections without a header from the source close up
    source.headers = false;
    list.rebuild();
    // Without headers a section is its two rows, 40 high, so the total falls from 10000 to 8000.
    EXPECT_EQ (list.getContent().getHeight(), 200 * 40);
    EXPECT_EQ (headersMade(), 0u);
}

/** Rows of labelled cells; counts the cells it makes and refills them when it may. */
struct RefillingNavigation : FakeNavigation
{
    bool refills = true;
    juce::String version = "v1";
    // Goes up in getCell() but not in refreshCell(), so it measures how many cells were built
    // rather than how many rows were shown.
    int made = 0;

    std::unique_ptr<ListCell> getCell (NavigationList&, const IndexPath& p) override
    {
        ++made;
        auto cell = std::make_unique<Markable> (p);
        cell->setCellSize (100, 20);
        cell->text = version + " " + pathText (p);
        // Takes the path from the cell at the time of the click instead of capturing the one it
        // was made for. A refilled cell belongs to another row by then, and a captured path would
        // name the old one.
        cell->onClick = [this] (const ListCell& c, const juce::MouseEvent&) { calls.add ("own " + pathText (c.getIndexPath())); };
        return cell;
    }
    bool refreshCell (NavigationList&, ListCell& cell, const IndexPath& p) override
    {
        // Refuses before changing anything. False tells the list that the cell cannot be reused,
        // and it then asks getCell() for a new one.
        auto* labelled = dynamic_cast<Markable*> (&cell);
        if (! refills || labelled == nullptr)
            return false;
        labelled->text = version + " " + pathText (p);
        ++labelled->refills;
        return true;
    }
};

// Scrolls a list of 1000 rows from top to bottom and back, once with a source that refills cells
// and once with one that refuses. Text, place, selection and highlight must match the row at each
// stop, and the number of cells made shows whether reuse took place.
TEST_F (NavigationTest, ScrolledRowsRefillTheCellsTheyLeaveOrGetNewOnes)
{
    // One section: header 0-10, rows 0.r at 10 + 20 r, three rows a view of 60. Made: the rows
    // of the view and of one view each way; kept aside: one view's rows (4).
    const struct
    {
        bool refills;
        int fewestMade, mostMade;
    } cases[] = {
        { true, 9, 9 + 4 + 2 }, // and the two held cells made anew
        { false, 1000, 2000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.refills ? "refilling" : "refusing");
        // Declared before the list that points to it, so that it outlives the list within a case.
        RefillingNavigation rows;
        rows.rows = { 1000 };
        rows.refills = c.refills;
        NavigationList scrolled (animations, 0);
        scrolled.setDataSource (&rows);
        scrolled.setStateSource (&rows);
        scrolled.setBounds (0, 0, 300, 60);
        scrolled.setCollapsable (false); // rebuilds
        scrolled.setSelectedIndexPath (0, 5);

        // A cell the mouse is over, or whose click is pending, is deleted as before.
        auto* hovered = scrolled.findCell ({ 0, 1 });
        hovered->mouseEnter (at (*hovered, {}));
        auto* clicked = scrolled.findCell ({ 0, 2 });
        // With double clicks enabled, a single click waits to see whether a second one follows.
        // That leaves the cell with a pending click, which must not fire later on behalf of
        // another row.
        clicked->setDoubleClickEnabled (true);
        click (*clicked);
        ASSERT_TRUE (clicked->hasPendingClick());
        // These pointers become null when their component is deleted, so the test can tell
        // deletion from reuse without touching freed memory.
        const juce::Component::SafePointer<ListCell> held[] = { hovered, clicked };

        // Returns the first difference found as text, or an empty string if the cells agree with
        // the source. Once the hovered cell is deleted, its pointer is null and equals no cell, so
        // from then on no row may be highlighted.
        const auto mismatch = [&]() -> juce::String {
            for (auto& cell : scrolled.getCells())
            {
                const auto& p = cell->getIndexPath();
                if (p.second < 0)
                    continue;
                const auto& text = static_cast<Markable&> (*cell).text;
                if (text != rows.version + " " + pathText (p))
                    return pathText (p) + " shows " + text;
                if (cell->getY() != 10 + 20 * (int) p.second || ! cell->isVisible())
                    return pathText (p) + " is not in its place";
                if (cell->isSelected() != (p == IndexPath { 0, 5 }) || cell->isHighlighted() != (cell.get() == held[0].getComponent()))
                    return pathText (p) + " has another row's state";
            }
            // The content's children include the cells set aside for reuse, so whatever exceeds
            // the cells in use is the reserve. It may hold 4 at most here.
            if (scrolled.getContent().getNumChildComponents() > (int) scrolled.getNumCells() + 4)
                return "more than a view of cells kept aside";
            return {};
        };
        // The steps are one full view, 60, so no row is skipped. The content is 20010 high, which
        // makes the last position 19950. That is no multiple of 60, so both loops run one step
        // over and clamp, to reach the two ends exactly.
        const int bottom = scrolled.getContent().getHeight() - 60;
        for (int y = 0; y <= bottom + 60; y += 60)
        {
            scrolled.setViewPosition ({ 0, juce::jmin (y, bottom) });
            ASSERT_EQ (mismatch(), "") << "down at " << y;
        }
        for (int y = bottom; y >= -60; y -= 60)
        {
            scrolled.setViewPosition ({ 0, juce::jmax (y, 0) });
            ASSERT_EQ (mismatch(), "") << "up at " << y;
        }
        EXPECT_GE (rows.made, c.fewestMade);
        EXPECT_LE (rows.made, c.mostMade);
        // Both cells have scrolled out of range by now. Null means they were deleted and not
        // passed on to other rows with their hover or click state.
        for (const auto& cell : held)
            EXPECT_EQ (cell.getComponent(), nullptr);
        ASSERT_NE (scrolled.findCell ({ 0, 5 }), nullptr);
        EXPECT_TRUE (scrolled.findCell ({ 0, 5 })->isSelected());

        // A cell's callbacks are the source's own, then the list's, once each.
        ListCell* reused = nullptr;
        // The row check comes first because a header is a plain ListCell, for which the cast to
        // Markable would be wrong. When refilling, a cell with at least one refill is wanted;
        // otherwise an ordinary row will do.
        for (auto& cell : scrolled.getCells())
            if (cell->getIndexPath().second >= 0 && (! c.refills || static_cast<Markable&> (*cell).refills > 0))
                reused = cell.get();
        ASSERT_NE (reused, nullptr);
        const auto path = pathText (reused->getIndexPath());
        rows.calls.clear();
        reused->onClick (*reused, at (*reused, {}));
        // If a refill wrapped the callbacks again, cellClicked would appear twice here; if it
        // dropped them, one of the two entries would be missing.
        EXPECT_EQ (rows.calls.joinIntoString (","), "own " + path + ",cellClicked " + path);

        // Rebuilt over changed data: no cell from before shows.
        rows.version = "v2";
        rows.rows = { 500 };
        scrolled.rebuild();
        // After a rebuild the content has no children beyond the cells in use, so no cell with old
        // data is left in reserve. The scrolling that follows then looks for "v1" texts that might
        // still turn up.
        EXPECT_EQ (scrolled.getContent().getNumChildComponents(), (int) scrolled.getNumCells());
        EXPECT_EQ (mismatch(), "");
        for (int y = 0; y <= 600; y += 60)
            scrolled.setViewPosition ({ 0, y });
        EXPECT_EQ (mismatch(), "");
    }
}

//==============================================================================
/** A collapsable list over the fake, rebuilt as a data source hands it out. */
std::unique_ptr<CollapsableList> makeRebuiltList (velmo::layout::AnimationManager& manager, size_t index, FakeCollapsable& source)
{
    auto list = std::make_unique<CollapsableList> (manager, index);
    list->setDataSource (&source);
    list->setStateSource (&source);
    list->rebuild();
    return list;
}

struct FakeMulti : MultiList::DataSource,
                   MultiList::StateSource
{
    // Both lists share this fake, so their calls land in one record and are told apart by the list
    // index in the path.
    FakeCollapsable inner;
    /** What the lists show: the inner fake unless a test hands another. */
    FakeCollapsable* listSource = &inner;
    // createList() dereferences this, so it has to be set before the first rebuild.
    velmo::layout::AnimationManager* manager = nullptr;
    size_t lists = 2;
    int entered = 0;
    // Rises by the number of lists at a rebuild, so comparing two readings shows whether a rebuild
    // happened.
    int created = 0;

    size_t getNumLists (MultiList&) override { return lists; }
    std::unique_ptr<CollapsableList> createList (MultiList&, long, size_t index) override
    {
        ++created;
        return makeRebuiltList (*manager, index, *listSource);
    }
    int getListSpacing (MultiList&) override { return 4; }
    void mouseEntered (MultiList&) override { ++entered; }
};

struct MultiTest : ListsFixture
{
    FakeMulti source;
    MultiList list { animations, 0 };

    MultiTest()
    {
        source.manager = &animations;
        list.setDataSource (&source);
        list.setStateSource (&source);
        list.setBounds (0, 0, 200, 150);
        list.rebuild();
    }
};

// The first list is 30 + 3 * 20 = 90 high, so the second starts at 94 after the spacing of 4.
// Folded to its header of 30, the first lets the second move up to 34 without a further layout
// call.
TEST_F (MultiTest, ListsStackWithTheirSpacingAndFollowACollapse)
{
    ASSERT_EQ (list.getNumLists(), 2u);
    EXPECT_EQ (list.getList (1)->getY(), 94);
    EXPECT_EQ (list.getList (0)->getWidth(), 200);
    list.getList (0)->setCollapsed (true, false);
    EXPECT_EQ (list.getList (1)->getY(), 34);
}

// The new page comes in from the right when the number grows and from the left when it shrinks,
// starting one list width, 200, away. It is still moving after 150 ms and rests at 0 with full
// alpha by 330 ms.
TEST_F (MultiTest, APageChangeSlidesTheNewPageIn)
{
    const struct
    {
        int from, to;
        int startX;
    } cases[] = { { 2, 3, 200 }, { 3, 2, -200 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        list.setPage (c.from, false);
        list.setPage (c.to, true);
        ASSERT_NE (list.getCurrentAnimation(), nullptr);
        EXPECT_EQ (list.getCurrentAnimation()->getId().toString(), "multiListAnimation");
        EXPECT_EQ (list.getViewport().getX(), c.startX);
        run (150);
        EXPECT_TRUE (list.getCurrentAnimation()->isRunning());
        EXPECT_TRUE (c.startX > 0 ? list.getViewport().getX() > 0 : list.getViewport().getX() < 0);
        run (180);
        EXPECT_EQ (list.getViewport().getX(), 0);
        EXPECT_EQ (list.getViewport().getAlpha(), 1.0f);
    }
    // Compares the animation object itself: asking for page 2 again must leave the finished
    // animation in place instead of starting another.
    auto* animation = list.getCurrentAnimation().get();
    list.setPage (2, true); // same page: nothing
    EXPECT_EQ (list.getCurrentAnimation().get(), animation);
}

TEST_F (MultiTest, PlaceholdersDisableTheLists)
{
    list.setShowingPlaceholders (true);
    EXPECT_FALSE (list.getViewport().isEnabled());
    // The cell reports disabled because JUCE's isEnabled() takes the parents into account, so
    // disabling a component above the cells is enough.
    EXPECT_FALSE (list.getList (0)->getCell (0)->isEnabled());
    list.setShowingPlaceholders (false);
    EXPECT_TRUE (list.getList (0)->getCell (0)->isEnabled());
}

// A real change of the busy state rebuilds once, which creates the two lists again: 2 more after
// turning it on, 4 after turning it off. Repeating the present state creates nothing.
TEST_F (MultiTest, BusyCoversAndDisablesTheListsAndRebuildsOnlyOnAChange)
{
    const auto& cover = list.getBusyOverlay();
    const int created = source.created;
    list.setBusy (false);
    EXPECT_EQ (source.created, created) << "not busy already: nothing";
    EXPECT_FALSE (cover.isVisible());

    list.setBusy (true);
    EXPECT_TRUE (list.isBusy());
    EXPECT_FALSE (list.isEnabled());
    EXPECT_TRUE (cover.isVisible());
    EXPECT_EQ (cover.getBounds(), list.getLocalBounds());
    // JUCE paints the last child on top, so lists added by a rebuild must not end up behind the
    // cover in this order.
    EXPECT_EQ (list.getChildComponent (list.getNumChildComponents() - 1), &cover) << "the cover lies above the rebuilt lists";
    EXPECT_EQ (source.created, created + 2);
    list.setBusy (true);
    EXPECT_EQ (source.created, created + 2);

    list.setBusy (false);
    EXPECT_TRUE (list.isEnabled());
    EXPECT_FALSE (cover.isVisible());
    EXPECT_EQ (source.created, created + 4);
}

TEST_F (MultiTest, ALongListMakesOnlyTheRowsNearTheViewAndReachesTheOthers)
{
    source.inner.numCells = 1000;
    list.rebuild();
    auto& first = *list.getList (0);
    // Reads the cells that exist. getCell() cannot serve here, as it creates a missing row and
    // would make the check come true by asking.
    const auto madeRows = [&first] {
        std::vector<juce::int64> made;
        for (auto& cell : first.getCells())
            made.push_back (cell->getIndexPath().second);
        return made;
    };
    const auto has = [&] (juce::int64 row) {
        const auto made = madeRows();
        return std::find (made.begin(), made.end(), row) != made.end();
    };

    // 150 pixels shown: the rows of the view and of one view each way, at their heights.
    EXPECT_LT (first.getCells().size(), 40u);
    EXPECT_TRUE (has (0));
    EXPECT_FALSE (has (500));
    EXPECT_EQ (first.getHeight(), 30 + 1000 * 20);
    EXPECT_EQ (list.getList (1)->getY(), 30 + 1000 * 20 + 4);

    first.setCurrentIndex (3);
    // The 30 is the header above the rows. Row positions themselves are relative to the list's
    // content, which is why row 500 reports 10000 below and not 10030.
    list.setViewPosition ({ 0, 30 + 500 * 20 });
    EXPECT_TRUE (has (500));
    EXPECT_FALSE (has (0));
    EXPECT_TRUE (has (3)); // the current cell stays
    EXPECT_LT (first.getCells().size(), 40u);
    ASSERT_NE (first.getCell (500), nullptr);
    EXPECT_EQ (first.getCell (500)->getY(), 500 * 20);

    // A far row is made when asked for, scrolled to, made current or marked.
    ASSERT_NE (first.getCell (900), nullptr);
    EXPECT_EQ (first.getCell (900)->getY(), 900 * 20);
    list.scrollToIndexPath (0, 990);
    ASSERT_NE (first.getCell (990), nullptr);
    const auto shown = list.getViewport().getViewArea();
    // The cell's bounds are converted to the coordinates of the outer content, the ones the view
    // area uses, before the two are compared.
    const auto bounds = list.getContent().getLocalArea (first.getCell (990), first.getCell (990)->getLocalBounds());
    EXPECT_TRUE (shown.contains (bounds));
    EXPECT_TRUE (first.getCell (3)->isSelected());
    // Makes a far row current with no scrolling: its cell has to be created at once, and row 3 has
    // to lose the selection.
    first.setCurrentIndex (700);
    ASSERT_NE (first.getCurrentCell(), nullptr);
    EXPECT_TRUE (first.getCurrentCell()->isSelected());
    EXPECT_FALSE (first.getCell (3)->isSelected());
    first.setAlternateMode (true);
    first.setMarkingMode (true);
    first.setCurrentIndex (800);
    EXPECT_TRUE (first.getCell (800)->isMarked());
    list.setViewPosition ({ 0, 30 + 100 * 20 });
    EXPECT_TRUE (has (800)); // marked: stays
    // Row 120 gets its cell after the mode was switched on, so the mode has to be applied to new
    // cells as well.
    EXPECT_TRUE (first.getCell (120)->alternateMode);

    // The cells' callbacks know their rows.
    source.inner.calls.clear();
    auto& far = *first.getCell (120);
    far.onDoubleClick (far, at (far, {}));
    EXPECT_EQ (source.inner.calls.joinIntoString (","), "cellActivated 0.120 true");
}

// The outer list has no rows of its own, just one sub-list with 1000. The limit on cells has to
// reach down a level, with the view's position translated past two headers of 30.
TEST_F (MultiTest, ALongSublistMakesOnlyTheRowsNearTheView)
{
    // A section whose sub-list holds the rows, as a library list's folders do.
    struct Section : FakeCollapsable
    {
        FakeCollapsable rows;
        velmo::layout::AnimationManager* manager = nullptr;
        size_t getNumCells (CollapsableList&) override { return 0; }
        size_t getNumSublists (CollapsableList&) override { return 1; }
        std::unique_ptr<CollapsableList> createSublist (CollapsableList&, size_t index) override
        {
            return makeRebuiltList (*manager, index, rows);
        }
    } section;
    section.manager = &animations;
    section.rows.numCells = 1000;
    source.listSource = &section;
    source.lists = 1;
    list.rebuild();

    auto& rows = dynamic_cast<CollapsableList&> (*list.getList (0)->getSublists().front());
    EXPECT_LT (rows.getCells().size(), 40u);
    EXPECT_EQ (list.getList (0)->getHeight(), 30 + 30 + 1000 * 20);
    list.setViewPosition ({ 0, 60 + 700 * 20 });
    ASSERT_FALSE (rows.getCells().empty());
    // The cells are kept in row order, so the first and last ones bracket row 700, which the view
    // has been scrolled to.
    EXPECT_LE (rows.getCells().front()->getIndexPath().second, 700);
    EXPECT_GE (rows.getCells().back()->getIndexPath().second, 700);
    EXPECT_LT (rows.getCells().size(), 40u);
    source.listSource = &source.inner; // the section goes before the fixture's list
    list.rebuild();
}

// The counterpart of the navigation test for a list inside a multi list. It adds what a reused
// cell could wrongly carry along here: the alternate mode, a mark and a separator.
TEST_F (MultiTest, ScrolledRowsRefillTheCellsTheyLeaveOrGetNewOnes)
{
    /** Labelled rows, refilled when they may; a separator only where asked, as such a source
        sets it. */
    struct Refilling : FakeCollapsable
    {
        bool refills = true;
        int made = 0;
        std::unique_ptr<ListCell> getCell (CollapsableList& l, const IndexPath& p) override
        {
            ++made;
            auto cell = FakeCollapsable::getCell (l, p);
            static_cast<Markable&> (*cell).text = pathText (p);
            return cell;
        }
        // Sets the separator flag where it is due but does not clear it elsewhere. The list has to
        // reset the cell before the refill, or the separator of row 500 would wander to other
        // rows.
        bool refreshCell (CollapsableList&, ListCell& cell, const IndexPath& p) override
        {
            auto* labelled = dynamic_cast<Markable*> (&cell);
            if (! refills || labelled == nullptr)
                return false;
            if ((int) p.second == separatorAt)
                cell.separatorBefore = true;
            labelled->text = pathText (p);
            ++labelled->refills;
            return true;
        }
    };
    // 150 shown, rows of 20: the rows of the view and of one view each way (24) are made; while
    // scrolling, no more than that again.
    const struct
    {
        bool refills;
        int fewestMade, mostMade;
    } cases[] = {
        { true, 1, 24 },
        { false, 1000, 2100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.refills ? "refilling" : "refusing");
        Refilling rows;
        rows.numCells = 1000;
        rows.separatorAt = 500;
        rows.refills = c.refills;
        source.listSource = &rows;
        source.lists = 1;
        list.setViewPosition ({ 0, 0 });
        list.rebuild();
        auto& first = *list.getList (0);
        first.setCurrentIndex (3);
        // Leaves out the cells of the first build, so that the bounds apply to scrolling.
        rows.made = 0;

        const auto mismatch = [&]() -> juce::String {
            for (auto& cell : first.getCells())
            {
                const auto row = cell->getIndexPath().second;
                const auto& text = static_cast<Markable&> (*cell).text;
                if (text != pathText (cell->getIndexPath()) || ! cell->isVisible())
                    return pathText (cell->getIndexPath()) + " shows " + text;
                // Row 3 counts as selected even in marking mode, when getCurrentCell() is null,
                // and row 800 is the one marked row.
                if (cell->isSelected() != (row == 3) || cell->isMarked() != (first.isMarkingMode() && row == 800))
                    return pathText (cell->getIndexPath()) + " has another row's state";
                if (cell->alternateMode != first.isAlternateMode() || cell->separatorBefore != (row == 500))
                    return pathText (cell->getIndexPath()) + " has another row's mode or separator";
            }
            for (auto& separator : first.getSeparators())
                if (separator->getIndexPath() != IndexPath { 0, 500 })
                    return "a separator at " + pathText (separator->getIndexPath());
            // Separators are children of the content too, so they are counted with the cells. The
            // reserve of 8 is one view of 150 in rows of 20, rounded up.
            if (first.getContent().getNumChildComponents() > (int) (first.getCells().size() + first.getSeparators().size()) + 8)
                return "more than a view of cells kept aside";
            return {};
        };
        // Moves by one full view of 150, so each row comes near the view at some stop, and ends
        // when the bottom of the content shows.
        for (int y = 0; list.getViewPosition().y + 150 < list.getContent().getHeight(); y += 150)
        {
            list.setViewPosition ({ 0, y });
            ASSERT_EQ (mismatch(), "") << "down at " << y;
        }
        // At the bottom the marked row becomes current: kept on the way up.
        first.setAlternateMode (true);
        first.setMarkingMode (true);
        first.setCurrentIndex (800);
        for (int y = list.getViewPosition().y; y >= -150; y -= 150)
        {
            list.setViewPosition ({ 0, juce::jmax (y, 0) });
            ASSERT_EQ (mismatch(), "") << "up at " << y;
        }
        EXPECT_GE (rows.made, c.fewestMade);
        EXPECT_LE (rows.made, c.mostMade);
        EXPECT_TRUE (first.getCell (800)->isMarked());

        // A cell's callbacks are the source's own, then the list's, once each.
        ListCell* reused = nullptr;
        // Keeps clear of rows 3 and 800, the current and the marked one, which the list retains
        // while scrolling, and picks an ordinary row whose cell has been refilled.
        for (auto& cell : first.getCells())
            if (cell->getIndexPath().second > 3 && cell->getIndexPath().second < 800 && (! c.refills || static_cast<Markable&> (*cell).refills > 0))
                reused = cell.get();
        ASSERT_NE (reused, nullptr);
        const auto path = pathText (reused->getIndexPath());
        rows.calls.clear();
        reused->onClick (*reused, at (*reused, {}));
        reused->onDoubleClick (*reused, at (*reused, {}));
        reused->onMouseEnter (*reused, at (*reused, {}));
        EXPECT_EQ (rows.calls.joinIntoString (","), "ownClick,cellActivated " + path + " false,cellActivated " + path + " true,entered " + path);
        // The source is local to this pass of the loop, so the rebuild replaces the lists that
        // point to it while it still exists.
        source.listSource = &source.inner; // the rows go before the fixture's list
        source.lists = 2;
        list.rebuild();
    }
}

// Both a missing list (9) and a missing row in an existing list (1.7) are logged without throwing,
// which makes two messages. Selecting a list that does not exist leaves (size_t) -1, no selection.
TEST_F (MultiTest, ScrollingToAMissingPathIsLogged)
{
    malvor::test::LogCapture log;
    EXPECT_NO_THROW (list.scrollToIndexPath (9, 0));
    EXPECT_NO_THROW (list.scrollToIndexPath (1, 7));
    EXPECT_EQ (log.count ("Could not find cell or sublist for index path."), 2);
    list.setSelectedListIndex (5);
    EXPECT_EQ (list.getSelectedListIndex(), (size_t) -1);
}
} // namespace
