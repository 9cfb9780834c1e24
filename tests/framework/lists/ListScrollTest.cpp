// Long lists of rows of varied heights scrolled far and back, changed while scrolled, and
// reached by selection, scrolling to a row and the arrow keys: after each step every cell
// sits where the rows above it put it, shows its own row and state, and the rows in view all
// have their cells; on the screen, a cell holding the keyboard focus keeps it while the list
// scrolls.
#include "ListsFixture.h"
#include "gui/shell/XDisplay.h"

#include <map>

namespace
{
using namespace velmo::layout;
using malvor::test::ListsFixture;
using velmo::IndexPath;

// Gives "2.450" for row 450 of section 2 and "0.-1" for the header of section 0.
juce::String pathText (const IndexPath& p) { return juce::String (p.first) + "." + juce::String (p.second); }

using Key = std::pair<juce::int64, juce::int64>;
// Pairs sort by section and then by row, so a header, with row -1, comes before its section's rows
// and the last row of the last section ends the map. NavigationScrollTest::misplaced() relies on
// that for the content height.
Key keyOf (const IndexPath& p) { return { p.first, p.second }; }

// The text records which row last filled the cell, so a reused cell that was not refilled gives
// itself away.
struct Labelled : ListCell
{
    using ListCell::ListCell;
    juce::String text;
};

/** Rows 20, 30 or 40 high by their index, plus whatever a step adds to one row or to all. */
struct Heights
{
    int extra = 0;
    // Keyed by row, so one row can grow while the rest keep their height.
    std::map<Key, int> grown;

    int of (const IndexPath& p) const
    {
        const auto found = grown.find (keyOf (p));
        // In section 0 the rows run 20, 30, 40 and repeat; section 1 starts at 30. Neighbouring
        // rows differ in height, so a cell placed with the wrong row's height is noticed. Row
        // 1.260 gives 1821 % 3 = 0 and so 20, or 45 once a step has grown it by 25.
        return 20 + 10 * (int) ((p.second * 7 + p.first) % 3) + extra + (found != grown.end() ? found->second : 0);
    }
    std::unique_ptr<ListCell> make (const IndexPath& p) const
    {
        auto cell = std::make_unique<Labelled> (p);
        // New and reused cells are filled by the same code, so they cannot differ in text or size.
        refill (*cell, p);
        return cell;
    }
    bool refill (ListCell& cell, const IndexPath& p) const
    {
        // A cell of another type is left untouched and reported as not refilled.
        auto* labelled = dynamic_cast<Labelled*> (&cell);
        if (labelled == nullptr)
            return false;
        labelled->text = pathText (p);
        // The size is set along with the text because a reused cell still has the height of the
        // row it showed before.
        cell.setCellSize (100, of (p));
        return true;
    }
};

/** What a step saw wrong, or nothing. */
using Check = std::function<juce::String()>;

void runSteps (const std::vector<std::pair<const char*, std::function<void()>>>& steps, const Check& check)
{
    // The steps run in order on one list, each starting from the scroll position, selection and
    // heights the previous one left.
    for (const auto& [name, act] : steps)
    {
        SCOPED_TRACE (name);
        act();
        // A failure ends the run, since later steps would start from a broken state. An ASSERT
        // inside a step returns from that step's lambda alone, so this check still follows it.
        ASSERT_EQ (check(), "") << name;
    }
}

//==============================================================================
/** Three sections behind headers of 10, spaced 5 apart, under a top padding of 3. */
struct Sections : NavigationList::DataSource,
                  NavigationList::StateSource
{
    // The short middle section puts a section boundary close to both long ones, and the arrow key
    // step crosses from row 0.299 to row 1.0.
    std::vector<size_t> rows { 300, 4, 500 };
    Heights heights;
    // places() computes with this value, so a change here has to be passed to the list as well.
    int spacing = 5;

    size_t getNumSections (NavigationList&) override { return rows.size(); }
    std::unique_ptr<ListCell> getSectionHeader (NavigationList&, size_t s) override
    {
        // Row -1 marks a header. It is a Labelled too, which lets misplaced() cast header cells
        // and row cells alike.
        auto cell = std::make_unique<Labelled> (IndexPath { (juce::int64) s, -1 });
        cell->text = pathText (cell->getIndexPath());
        cell->setCellSize (100, 10);
        return cell;
    }
    size_t getNumRows (NavigationList&, size_t s) override { return rows[s]; }
    std::unique_ptr<ListCell> getCell (NavigationList&, const IndexPath& p) override { return heights.make (p); }
    bool refreshCell (NavigationList&, ListCell& cell, const IndexPath& p) override { return heights.refill (cell, p); }
    bool handlesKeyboardNavigation (NavigationList&) override { return true; }

    /** The top and height of every header and row once each row has been made. */
    std::map<Key, juce::Range<int>> places() const
    {
        std::map<Key, juce::Range<int>> result;
        // The 3 is the top padding given to the list in setUp(). With a spacing of 5 the first
        // header covers 8 to 18, row 0.0 covers 18 to 38 and row 0.1 covers 38 to 68.
        int y = 3;
        for (size_t s = 0; s < rows.size(); ++s)
        {
            // The spacing comes before every header, the first one included.
            y += spacing;
            result[{ (juce::int64) s, -1 }] = { y, y + 10 };
            y += 10;
            for (size_t r = 0; r < rows[s]; ++r)
            {
                const IndexPath p { (juce::int64) s, (juce::int64) r };
                result[keyOf (p)] = { y, y + heights.of (p) };
                y += heights.of (p);
            }
        }
        return result;
    }
};

struct NavigationScrollTest : ListsFixture
{
    // Declared before the list, so the list is destroyed first and its source outlives it.
    Sections source;
    NavigationList list { animations, 0 };
    static constexpr int viewHeight = 100;

    void setUp (bool headersNearView)
    {
        list.setDataSource (&source);
        list.setStateSource (&source);
        list.setMakesHeadersOnlyNearView (headersNearView);
        list.setTopPadding (3);
        list.setSectionSpacing (source.spacing);
        list.setBounds (0, 0, 300, viewHeight);
        // Comes last so that the rebuild sees the sources, padding, spacing and bounds set above.
        list.setCollapsable (false); // rebuilds
    }

    /** Every row made once: from here on each row lies at its own height. */
    void scrollEndToEnd()
    {
        // Moves by one view height at a time, so the views adjoin and no row is skipped. The
        // content height is read again on each turn because it can change as rows are made.
        for (int y = 0; y < list.getContent().getHeight(); y += viewHeight)
            list.setViewPosition ({ 0, y });
    }

    // Keeps the target within the content, so a step may ask for the full height to reach the end.
    void scrollTo (int y) { list.setViewPosition ({ 0, juce::jlimit (0, list.getContent().getHeight() - viewHeight, y) }); }

    // Compares the list with places(), which works from the source alone, and describes the first
    // difference found. Exact positions can be expected only once the rows have been made, so
    // scrollEndToEnd() has to come first.
    juce::String misplaced()
    {
        const auto places = source.places();
        // Nothing follows the last row, so its end is the height of the content.
        if (list.getContent().getHeight() != places.rbegin()->second.getEnd())
            return "content " + juce::String (list.getContent().getHeight()) + " high";
        const auto& selected = list.getSelectedIndexPaths();
        // This loop covers just the cells that exist at the moment; a missing one is caught by the
        // loop over places further down.
        for (const auto& cell : list.getCells())
        {
            const auto& p = cell->getIndexPath();
            const auto place = places.at (keyOf (p));
            if (cell->getY() != place.getStart() || cell->getHeight() != place.getLength() || ! cell->isVisible())
                return pathText (p) + " at " + juce::String (cell->getY()) + " instead of " + juce::String (place.getStart());
            if (static_cast<const Labelled&> (*cell).text != pathText (p))
                return pathText (p) + " shows " + static_cast<const Labelled&> (*cell).text;
            // Headers are left out, as they are not part of the selection.
            if (p.second >= 0 && cell->isSelected() != (std::find (selected.begin(), selected.end(), p) != selected.end()))
                return pathText (p) + " has another row's selection";
        }
        const auto view = list.getViewport().getViewArea().getVerticalRange();
        // Goes the other way, from the expected places to the cells. A row that merely touches the
        // edge of the view does not intersect it and needs no cell.
        for (const auto& [key, place] : places)
            if (place.intersects (view) && list.findCell ({ key.first, key.second }) == nullptr)
                return pathText ({ key.first, key.second }) + " in view has no cell";
        return {};
    }

    void steps()
    {
        // Worked out afresh on each call, because later steps change the heights and the spacing.
        const auto placeOf = [this] (const IndexPath& p) { return source.places().at (keyOf (p)).getStart(); };
        runSteps ({
                      { "scrolled end to end", [this] { scrollEndToEnd(); } },
                      { "far down", [this] { scrollTo (list.getContent().getHeight()); } },
                      { "back to the top", [this] { scrollTo (0); } },
                      { "into the middle", [this] { scrollTo (list.getContent().getHeight() / 2 + 7); } },
                      { "a far row selected and scrolled to",
                        [this] {
                            // Selecting and scrolling are separate calls, and the row's cell must
                            // exist and be selected after both.
                            list.setSelectedIndexPath (2, 450);
                            list.scrollToIndexPath (2, 450);
                            ASSERT_NE (list.findCell ({ 2, 450 }), nullptr);
                            EXPECT_TRUE (list.findCell ({ 2, 450 })->isSelected());
                        } },
                      { "the selected row scrolled out and back",
                        [&] {
                            scrollTo (0);
                            // The cell must really be gone here. Otherwise the next check would
                            // find the old cell still selected and prove nothing about a newly
                            // made or reused one.
                            EXPECT_EQ (list.findCell ({ 2, 450 }), nullptr);
                            // Leaves the row 30 below the top of the view. It is 40 high, so it
                            // ends at 70 and lies wholly inside the 100.
                            scrollTo (placeOf ({ 2, 450 }) - 30);
                            ASSERT_NE (list.findCell ({ 2, 450 }), nullptr);
                            EXPECT_TRUE (list.findCell ({ 2, 450 })->isSelected());
                        } },
                      { "a far row's position", [&] { EXPECT_EQ (list.getCellPosition (0, 10).y, placeOf ({ 0, 10 })); } },
                      { "the arrow keys from a section's last row",
                        [&] {
                            list.scrollToIndexPath (0, 299);
                            auto* last = list.findCell ({ 0, 299 });
                            ASSERT_NE (last, nullptr);
                            // The click gives the arrow keys their starting row.
                            last->onClick (*last, at (*last, {}));
                            // Down from row 0.299 has to pass over the header of section 1 and
                            // land on its first row, then go on as usual within the section.
                            for (const auto& to : { IndexPath { 1, 0 }, IndexPath { 1, 1 } })
                            {
                                EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey), nullptr));
                                EXPECT_EQ (list.getKeyboardCursor(), to);
                                ASSERT_NE (list.findCell (to), nullptr);
                                // The row reached must not end below the lower edge of the view,
                                // so the list has to scroll along with the cursor.
                                EXPECT_LE (list.findCell (to)->getBottom(), list.getViewPosition().y + viewHeight);
                            }
                        } },
                      { "rows taller after a rebuild while scrolled",
                        [this] {
                            // Every row grows by 15, for example from 20 to 35. After the rebuild
                            // the rows have to be made again before their exact places can be
                            // compared.
                            source.heights.extra = 15;
                            list.rebuild();
                            scrollEndToEnd();
                            scrollTo (list.getContent().getHeight() / 3);
                        } },
                      { "spacing changed while scrolled",
                        [this] {
                            // The source and the list are changed together, as places() reads one
                            // and the layout the other. Three gaps grow by 7, so the content gets
                            // 21 higher without any row changing.
                            source.spacing = 12;
                            list.setSectionSpacing (source.spacing);
                        } },
                  },
                  [this] { return misplaced(); });
    }
};

TEST_F (NavigationScrollTest, RowsOfVariedHeightsKeepTheirPlacesWhileScrolled)
{
    for (const bool headersNearView : { false, true })
    {
        SCOPED_TRACE (headersNearView ? "headers near the view" : "headers at the rebuild");
        // Both passes share one source and one list, and the first leaves taller rows, wider
        // spacing, a selection and a scrolled view. These are reset before setUp() rebuilds.
        source.heights = {};
        source.spacing = 5;
        list.setSelectedIndexPaths ({});
        list.setViewPosition ({ 0, 0 });
        setUp (headersNearView);
        steps();
    }
}

//==============================================================================
/** Collapsable lists of rows of varied heights, a separator above one row of the first. */
struct Stack : MultiList::DataSource,
               CollapsableList::DataSource,
               CollapsableList::StateSource
{
    // createList() dereferences this, so it has to be set before the multi list is rebuilt.
    velmo::layout::AnimationManager* manager = nullptr;
    std::vector<size_t> rows { 400, 600 };
    Heights heights;
    static constexpr int separatorRow = 100;

    size_t getNumLists (MultiList&) override { return rows.size(); }
    std::unique_ptr<CollapsableList> createList (MultiList&, long, size_t index) override
    {
        auto list = std::make_unique<CollapsableList> (*manager, index);
        list->setDataSource (this);
        list->setStateSource (this);
        // The list is rebuilt before it is handed over, once both of its sources are set.
        list->rebuild();
        return list;
    }
    int getListSpacing (MultiList&) override { return 4; }
    std::unique_ptr<ListCell> getHeaderCell (CollapsableList& list) override
    {
        // The header is a plain ListCell of height 30. That height appears again as a constant in
        // misplaced() and topOf.
        auto cell = std::make_unique<ListCell> (IndexPath { (juce::int64) list.getListIndex(), -1 });
        cell->setCellSize (100, 30);
        return cell;
    }
    size_t getNumCells (CollapsableList& list) override { return rows[list.getListIndex()]; }
    std::unique_ptr<ListCell> getCell (CollapsableList&, const IndexPath& p) override
    {
        auto cell = heights.make (p);
        cell->separatorBefore = hasSeparator (p);
        return cell;
    }
    bool refreshCell (CollapsableList&, ListCell& cell, const IndexPath& p) override
    {
        // Set both ways, so a cell reused from row 0.100 loses its separator and one reused for
        // that row gains it.
        cell.separatorBefore = hasSeparator (p);
        return heights.refill (cell, p);
    }
    static bool hasSeparator (const IndexPath& p) { return p == IndexPath { 0, separatorRow }; }

    /** The top (in its list's content) and height of every row once each has been made. */
    juce::Range<int> placeOf (const IndexPath& p) const
    {
        int y = 0;
        // Adds up the rows above, with 48 for a separator among them. Row 0.100 has 2990 of rows
        // above it and its own separator, so it covers 3038 to 3068. An index one past the last
        // row is allowed and gives the height of all the rows.
        for (juce::int64 r = 0; r < p.second; ++r)
            y += heights.of ({ p.first, r }) + (hasSeparator ({ p.first, r }) ? 48 : 0);
        y += hasSeparator (p) ? 48 : 0;
        return { y, y + heights.of (p) };
    }
};

struct MultiScrollTest : ListsFixture
{
    Stack source;
    MultiList list { animations, 0 };
    static constexpr int viewHeight = 150;

    MultiScrollTest()
    {
        // The manager has to be in place before rebuild() below asks the source for its lists.
        source.manager = &animations;
        list.setDataSource (&source);
        list.setBounds (0, 0, 200, viewHeight);
        list.rebuild();
    }

    // The inner maximum keeps the upper limit from going below zero if the content is shorter than
    // the view.
    void scrollTo (int y) { list.setViewPosition ({ 0, juce::jlimit (0, juce::jmax (0, list.getContent().getHeight() - viewHeight), y) }); }

    static bool hasCell (const CollapsableList& sub, const IndexPath& p)
    {
        // Looks through existing cells without asking for one to be made, so the check cannot
        // supply the cell it is looking for.
        const auto& cells = sub.getCells();
        return std::any_of (cells.begin(), cells.end(), [&p] (const auto& cell) { return cell->getIndexPath() == p; });
    }

    // Checks two levels: where each list lies in the multi list, and where its rows lie within the
    // list's own content. The first difference is returned as text.
    juce::String misplaced()
    {
        int listTop = 0;
        const auto view = list.getViewport().getViewArea().getVerticalRange();
        for (size_t l = 0; l < source.rows.size(); ++l)
        {
            auto& sub = *list.getList (l);
            // Asks for the row after the last one, whose top is the total height of the rows.
            const auto rowsHeight = source.placeOf ({ (juce::int64) l, (juce::int64) source.rows[l] }).getStart();
            // A collapsed list is just its 30 high header, and the lists below must move up to
            // match.
            if (sub.getY() != listTop || sub.getHeight() != 30 + (sub.isCollapsed() ? 0 : rowsHeight))
                return "list " + juce::String (l) + " at " + juce::String (sub.getY()) + ", " + juce::String (sub.getHeight()) + " high";
            for (const auto& cell : sub.getCells())
            {
                const auto& p = cell->getIndexPath();
                const auto place = source.placeOf (p);
                if (cell->getY() != place.getStart() || cell->getHeight() != place.getLength())
                    return pathText (p) + " at " + juce::String (cell->getY()) + " instead of " + juce::String (place.getStart());
                // Row cells come from Heights::make(), so the cast holds for them.
                if (static_cast<const Labelled&> (*cell).text != pathText (p))
                    return pathText (p) + " shows " + static_cast<const Labelled&> (*cell).text;
                // A list has one current row, so the cell with that index must be selected and the
                // others must not be.
                if (cell->isSelected() != (sub.getCurrentIndex() == (size_t) p.second))
                    return pathText (p) + " has another row's selection";
            }
            // Row 0.100 is the one place for a separator, and its lower edge has to meet the top
            // of that row, at 3038 in its list.
            for (const auto& separator : sub.getSeparators())
                if (separator->getIndexPath() != IndexPath { 0, Stack::separatorRow }
                    || separator->getBottom() != source.placeOf (separator->getIndexPath()).getStart())
                    return "a separator at " + pathText (separator->getIndexPath());
            // Row places are relative to the list's content; adding listTop and the 30 of the
            // header turns them into positions in the multi list, where the view is measured.
            if (! sub.isCollapsed())
                for (juce::int64 r = 0; r < (juce::int64) source.rows[l]; ++r)
                    if ((source.placeOf ({ (juce::int64) l, r }) + (listTop + 30)).intersects (view) && ! hasCell (sub, { (juce::int64) l, r }))
                        return pathText ({ (juce::int64) l, r }) + " in view has no cell";
            // Uses the list's actual height, so a collapsed list pulls the next one up. The 4 is
            // the value from getListSpacing().
            listTop += sub.getHeight() + 4;
        }
        return {};
    }
};

TEST_F (MultiScrollTest, RowsOfVariedHeightsKeepTheirPlacesWhileScrolled)
{
    const auto topOf = [this] (const IndexPath& p) {
        // The list's position is read when the lambda is called, since collapsing the first list
        // moves the second.
        return list.getList ((size_t) p.first)->getY() + 30 + source.placeOf (p).getStart();
    };
    runSteps ({
                  { "scrolled end to end",
                    [this] {
                        for (int y = 0; y < list.getContent().getHeight(); y += viewHeight)
                            list.setViewPosition ({ 0, y });
                    } },
                  { "far down", [this] { scrollTo (list.getContent().getHeight()); } },
                  { "back to the top", [this] { scrollTo (0); } },
                  { "into the second list", [&] { scrollTo (topOf ({ 1, 250 })); } },
                  { "a row in view grown",
                    [this] {
                        auto& second = *list.getList (1);
                        auto* cell = second.getCell (260);
                        ASSERT_NE (cell, nullptr);
                        // The source learns of the growth first, then the cell takes the new
                        // height from it. A later refill of this row therefore gives the same 45
                        // and does not shrink it back.
                        source.heights.grown[{ 1, 260 }] = 25;
                        cell->setCellSize (100, source.heights.of ({ 1, 260 }));
                        // Lays the list out again, so the rows below and the height of the list
                        // take in the extra 25.
                        second.resized();
                    } },
                  { "the first list collapsed while scrolled", [this] { list.getList (0)->setCollapsed (true, false); } },
                  { "and expanded again", [this] { list.getList (0)->setCollapsed (false, false); } },
                  { "a far row made current, scrolled out and back",
                    [&] {
                        list.getList (1)->setCurrentIndex (550);
                        scrollTo (0);
                        // With the view back at the top, the list must still be able to supply the
                        // cell of row 550.
                        ASSERT_NE (list.getList (1)->getCurrentCell(), nullptr);
                        scrollTo (topOf ({ 1, 540 }));
                        EXPECT_TRUE (list.getList (1)->getCell (550)->isSelected());
                    } },
                  { "scrolled to a far row",
                    [&] {
                        list.scrollToIndexPath (0, 20);
                        ASSERT_NE (list.getList (0)->findOrMakeCell ({ 0, 20 }), nullptr);
                        // The row has to land on the upper edge of the view: 30 of header and 590
                        // of rows above it make 620.
                        EXPECT_EQ (list.getViewPosition().y, topOf ({ 0, 20 }));
                    } },
              },
              [this] { return misplaced(); });
}
//==============================================================================
/** On the screen, a list scrolled in view steps down and back (making and dropping cells on
    the way) with the keyboard focus on one of its cells or outside it: the focus stays where
    it was, and the content and every cell it shows are shown. */
struct ScreenScrollTest : ListsFixture
{
    struct Window : juce::Component
    {
        // Takes the focus in the pass where no list cell holds it.
        juce::Component outside;
    };

    /** Shows the list (or the multi list holding it) in a window and scrolls it. */
    void scrollOnScreen (juce::Component& shown, List& list, std::function<ListCell*()> cellToFocus, std::function<void (int)> scrollTo,
                         int contentHeight)
    {
        for (const bool focusInList : { false, true })
        {
            SCOPED_TRACE (focusInList ? "focus on a cell" : "focus outside");
            // Each pass has a window of its own, while the list shown in it belongs to the caller.
            Window window;
            window.setBounds (0, 0, 300, 200);
            window.addAndMakeVisible (window.outside);
            window.outside.setBounds (250, 0, 10, 10);
            window.outside.setWantsKeyboardFocus (true);
            window.addAndMakeVisible (shown);
            window.addToDesktop (0);
            window.setVisible (true);
            // Back to the top, so that the cell to focus, one of the first rows, can be found
            // whatever the previous pass did.
            scrollTo (0);
            juce::Component* focused = &window.outside;
            if (focusInList)
            {
                auto* cell = cellToFocus();
                ASSERT_NE (cell, nullptr);
                // JUCE gives the focus to a component only if it wants it.
                cell->setWantsKeyboardFocus (true);
                focused = cell;
            }
            // The X server activates a new window some time after it is shown, so the grab is
            // repeated until it takes effect.
            ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] {
                focused->grabKeyboardFocus();
                return focused->hasKeyboardFocus (false);
            }, 5000));
            // This pointer turns null if the component is deleted, so a dropped cell shows up as a
            // failed check instead of being accessed.
            const juce::Component::SafePointer<juce::Component> held (focused);
            // Each step is one view height of 150. At step 5 the view starts at 750, far past the
            // focused row, and the way back makes cells for the upper rows again.
            for (const int step : { 1, 2, 3, 4, 5, 3, 1, 0 })
            {
                // The last possible position is one view height before the end of the content.
                scrollTo (juce::jmin (step * 150, contentHeight - 150));
                ASSERT_NE (held.getComponent(), nullptr) << "step " << step;
                // Passing false asks about this very component, so focus on one of its children
                // does not count.
                EXPECT_TRUE (held->hasKeyboardFocus (false)) << "step " << step;
                // JUCE takes the focus away from a component whose parent is hidden, so the
                // content must not be hidden while its cells change.
                EXPECT_TRUE (list.getContent().isVisible()) << "step " << step;
                for (const auto& cell : list.getCells())
                    EXPECT_TRUE (cell->isVisible()) << "step " << step;
            }
            // Detaches the caller's list before the window is destroyed, so the next pass can add
            // it to a new one.
            window.removeChildComponent (&shown);
            window.removeFromDesktop();
        }
    }
};

TEST_F (ScreenScrollTest, TheKeyboardFocusStaysWhereItWasWhileCellsAreMadeAndDropped)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";
    {
        SCOPED_TRACE ("navigation list");
        Sections source;
        NavigationList list { animations, 0 };
        list.setDataSource (&source);
        list.setStateSource (&source);
        list.setBounds (0, 0, 200, 150);
        // Rebuilds the list, so there are cells and a content height for the call below.
        list.setCollapsable (false);
        scrollOnScreen (list, list, [&] { return list.findCell ({ 0, 2 }); }, [&] (int y) { list.setViewPosition ({ 0, y }); }, list.getContent().getHeight());
    }
    {
        SCOPED_TRACE ("multi list");
        Stack source;
        source.manager = &animations;
        MultiList list { animations, 0 };
        list.setDataSource (&source);
        list.setBounds (0, 0, 200, 150);
        list.rebuild();
        // Taken after rebuild(), which is what creates the inner lists.
        auto& first = *list.getList (0);
        // The multi list is shown and scrolled, while the focused cell and the cells checked
        // belong to its first list.
        scrollOnScreen (list, first, [&] { return first.getCell (2); }, [&] (int y) { list.setViewPosition ({ 0, y }); }, list.getContent().getHeight());
    }
}
} // namespace
