// The model browser's lists: the category column's rows, the multi list's lists per kind of
// category, capture folders with their subfolder and capture rows, and folder navigation.
#include "BrowserListsFixture.h"

#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/CategoryListHeaderCell.h"
#include "app/ui/layout/DevicesListCell.h"
#include "app/ui/layout/ModelListCell.h"

namespace malvor::test
{
namespace
{
    using velmo::layout::CollapsableList;
    using velmo::layout::MultiList;
    using velmo::layout::NavigationList;
    using velmo::malvor::common::layout::CategoryListCell;
    using velmo::malvor::common::layout::ModelListCell;

    // Adds nothing to the fixture; it only gives these tests a suite name of their own.
    class BrowserLists : public BrowserListsFixture
    {
    };
} // namespace

TEST_F (BrowserLists, TheColumnHasARowPerCategoryAndKeepsOneRecordPerRowInRowOrder)
{
    auto state = makeState();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    const auto rows = (size_t) repository->getNumCategories();
    // Row 5 is used below, so there must be at least six categories.
    ASSERT_GT (rows, 5u);
    EXPECT_EQ (lists.getNumSections (column), 1u);
    EXPECT_EQ (lists.getNumRows (column, 0), rows);

    auto cell = lists.getCell (column, { 0, 5 });
    ASSERT_NE (dynamic_cast<velmo::malvor::common::layout::DevicesListCell*> (cell.get()), nullptr);
    EXPECT_EQ (cell->getHeight(), 76);
    // Asking for row 5 must leave records for rows 0 to 5 as well, since a record is looked up by
    // its row's index.
    ASSERT_GE (lists.getCategoryCellRecords().size(), 6u);
    for (size_t row = 0; row < 6; ++row)
        EXPECT_EQ (lists.getCategoryCellRecords()[row]->getCategory(), repository->getCategory ((int) row).get());
    const auto* record = lists.getCategoryCellRecords()[5].get();
    // The cell is requested a second time and dropped at once; what matters is that the record
    // behind it is the same object and not a new one.
    lists.getCell (column, { 0, 5 });
    EXPECT_EQ (lists.getCategoryCellRecords()[5].get(), record) << "a row keeps its record";
    // Rows count from 0, so the row equal to the count is the first one past the end.
    EXPECT_EQ (lists.getCell (column, { 0, (juce::int64) rows }), nullptr);
    EXPECT_EQ (lists.getDragImageNames().size(), 8u);

    grid->set ("selectedDevice", 4);
    lists.cellMouseEntered (column, 0, 7);
    EXPECT_EQ ((int) grid->get ("hoverDevice"), 7);
    auto multi = makeMultiList (lists, column);
    // The pointer moves from the column to the multi list beside it, while row 4 is still the
    // selected one and row 7 the hovered one.
    lists.mouseEntered (*multi);
    EXPECT_EQ ((int) grid->get ("hoverDevice"), 4) << "leaving the column gives the hover back to the selected row";
}

TEST_F (BrowserLists, DestroyedTheyLetGoOfTheColumnAndOfTheMultiListBesideIt)
{
    auto state = makeState();
    NavigationList column (animations, 0);
    column.setBounds (0, 0, 256, 600);
    grid->set ("selectedDevice", cabCategory);
    {
        ListsState lists (*state, animations, palette, &column);
        // Selecting the row makes the column create its detail component through the lists, so
        // there is a multi list attached when they are destroyed.
        column.setSelectedIndexPath (0, cabCategory);
        auto* shown = dynamic_cast<MultiList*> (column.getDetailComponent());
        ASSERT_NE (shown, nullptr);
        ASSERT_EQ (shown->getNumLists(), 4u);
    }
    auto* multi = dynamic_cast<MultiList*> (column.getDetailComponent());
    ASSERT_NE (multi, nullptr);
    // Each rebuild would call into the destroyed lists if a pointer to them had been kept. The
    // inner list goes first, because rebuilding the multi list leaves it with no lists at all.
    multi->getList (0)->rebuild();
    multi->rebuild();
    EXPECT_EQ (multi->getNumLists(), 0u);
    column.rebuild();
    EXPECT_EQ (column.getNumCells(), 0u);
}

TEST_F (BrowserLists, TheMultiListsInsetListsAndPlaceholdersFollowTheCategoryKind)
{
    auto state = makeState();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);

    struct Case { int device; int inset; size_t lists; };
    // An index beyond the last category: with 12 categories it would be 15. It stands for a
    // selection that matches nothing, which must give no inset, no lists and no header.
    const int none = repository->getNumCategories() + 3;
    for (const auto& c : { Case { ampCategory, 0, 1 }, Case { cabCategory, 32, 4 }, Case { captureCategory, 60, 3 }, Case { none, 0, 0 } })
    {
        SCOPED_TRACE (c.device);
        grid->set ("selectedDevice", c.device);
        // The multi list is made again for each case, because it is created for the row selected
        // at that moment.
        auto multi = makeMultiList (lists, column);
        EXPECT_EQ (lists.getHeaderSpacing (*multi), c.inset);
        EXPECT_EQ (lists.getNumLists (*multi), c.lists);
        EXPECT_EQ (lists.createHeader (*multi) != nullptr, c.device != none);
    }

    grid->set ("selectedDevice", ampCategory);
    auto multi = makeMultiList (lists, column);
    // The placeholders are as high as the model rows checked below, 34, but at 216 they are 2
    // narrower.
    ASSERT_EQ (lists.getNumPlaceholders (*multi), 19u);
    for (size_t i = 0; i < 19; ++i)
    {
        auto placeholder = lists.createPlaceholder (*multi, 0, i);
        EXPECT_EQ (placeholder->getWidth(), 216);
        EXPECT_EQ (placeholder->getHeight(), 34);
    }

    // The amps' one subcategory shows its models, the legacy one just before its replacement.
    auto* list = multi->getList (0);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (lists.getHeaderCell (*list), nullptr);
    const auto count = lists.getNumCells (*list);
    ASSERT_EQ ((int) count, state->getNumSubCategoryRows (repository->getCategory (ampCategory)->getSubCategory (0).get()));
    // The names are gathered from the cells in row order, so the comparison after the loop checks
    // the order as well as the contents.
    juce::StringArray names;
    for (size_t row = 0; row < count; ++row)
    {
        auto cell = lists.getCell (*list, { 0, (juce::int64) row });
        auto* model = dynamic_cast<ModelListCell*> (cell.get());
        ASSERT_NE (model, nullptr);
        EXPECT_EQ (model->getWidth(), 218);
        EXPECT_EQ (model->getHeight(), 34);
        names.add (model->getModelName());
    }
    EXPECT_EQ (names.joinIntoString (","), rowsOf (*state, ampCategory, 0));
    EXPECT_EQ (lists.getCell (*list, { 0, (juce::int64) count }), nullptr);
}

TEST_F (BrowserLists, AFolderShowsItsSubfoldersThenItsCapturesAndARowGoneSinceGivesNoCell)
{
    auto a = folder (localRoot, "Amps");
    folder (a, "first");
    folder (a, "second");
    capture (a, "One", { { "version", 2 }, { "pinned", true } });
    capture (a, "Two");
    capture (a, "Three");
    auto b = folder (localRoot, "Bass");
    // The folders' states are set before the multi list is made, and its lists take them over: the
    // first starts open and the second collapsed.
    a->set ("collapsed", false);
    b->set ("collapsed", true);
    grid->set ("selectedDevice", captureCategory);
    auto state = makeState();
    state->getCapturesList().refreshAllSections();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    auto multi = makeMultiList (lists, column);
    ASSERT_GE (multi->getNumLists(), 2u);
    auto* list = multi->getList (0);
    ASSERT_NE (list, nullptr);
    EXPECT_FALSE (list->isCollapsed());
    EXPECT_TRUE (multi->getList (1)->isCollapsed());

    auto header = lists.getHeaderCell (*list);
    auto* heading = dynamic_cast<CategoryListCell*> (header.get());
    ASSERT_NE (heading, nullptr);
    // Folder names appear in capitals on their cells, "Amps" as "AMPS", and the subfolders below
    // do the same.
    EXPECT_EQ (heading->getLabel().getText(), "AMPS");
    EXPECT_EQ (heading->getWidth(), 216);
    EXPECT_EQ (heading->getHeight(), 44);

    // Two subfolders and three captures make five rows.
    ASSERT_EQ (lists.getNumCells (*list), 5u);
    for (int row = 0; row < 2; ++row)
    {
        auto cell = lists.getCell (*list, { 0, row });
        auto* sub = dynamic_cast<CategoryListCell*> (cell.get());
        ASSERT_NE (sub, nullptr) << row;
        EXPECT_EQ (sub->getWidth(), 225);
        EXPECT_EQ (sub->getHeight(), 44);
        EXPECT_EQ (sub->getLabel().getText(), row == 0 ? "FIRST" : "SECOND");
    }
    const auto& items = state->getCapturesList().getSection (0)->items;
    // Capture rows start after the two subfolders, so a row maps to the item two places earlier:
    // row 2 shows item 0 and row 4 shows item 2.
    for (int row = 2; row < 5; ++row)
    {
        auto cell = lists.getCell (*list, { 0, row });
        auto* capture = dynamic_cast<ModelListCell*> (cell.get());
        ASSERT_NE (capture, nullptr) << row;
        EXPECT_EQ (capture->getModelName(), items[(size_t) row - 2]->get ("name").toString());
        const bool isOne = capture->getModelName() == "One";
        EXPECT_EQ (capture->isPinned(), isOne);
        ASSERT_NE (capture->getModel(), nullptr);
        // Only "One" was created with version 2, and its cell gets model 14001; the two captures
        // without a version get 14000.
        EXPECT_EQ ((int) capture->getModel()->get ("id"), isOne ? 14001 : 14000);
    }

    // The items emptied before the lists are rebuilt: the rows they counted give no cell.
    state->getCapturesList().clearAllSections();
    // Rows 2 and 4 were the first and last capture rows. The folder rows do not depend on the
    // items, so row 1 still has its cell.
    EXPECT_EQ (lists.getCell (*list, { 0, 2 }), nullptr);
    EXPECT_EQ (lists.getCell (*list, { 0, 4 }), nullptr);
    EXPECT_NE (lists.getCell (*list, { 0, 1 }), nullptr) << "the folder rows are still there";

    // Opening the second folder closes the first; closing it leaves every folder closed.
    lists.expandRequested (*multi->getList (1));
    EXPECT_TRUE ((bool) a->get ("collapsed"));
    EXPECT_FALSE ((bool) b->get ("collapsed"));
    lists.collapseRequested (*multi->getList (1));
    EXPECT_TRUE ((bool) b->get ("collapsed"));

    // The library shows all captures as one list without a header.
    grid->set ("captureLibrarySelectedDeviceBrowser", true);
    // A new multi list is needed, as the one above was made before the library was switched on.
    // The captures category is still selected, so only the switch accounts for the single list.
    auto library = makeMultiList (lists, column);
    ASSERT_EQ (library->getNumLists(), 1u);
    EXPECT_EQ (lists.getHeaderCell (*library->getList (0)), nullptr);
    EXPECT_FALSE (library->getList (0)->isCollapsed());
}
} // namespace malvor::test
