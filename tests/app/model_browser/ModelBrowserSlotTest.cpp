// The model browser follows the selected slot: a full slot collapses the column and reveals
// its model's category and row (a plug-in model in the plug-ins category, a legacy model as
// its own row), an empty slot opens the column at the top; the fit check shows as busy and
// then dims the models that do not fit the slot or would reuse an FX-loop jack.
#include "ModelBrowserFixture.h"

using namespace malvor::test;

namespace
{
struct ModelBrowserSlot : ModelBrowserFixture
{
    int currentRow (size_t list)
    {
        auto* multi = lists();
        auto* collapsable = multi != nullptr ? multi->getList (list) : nullptr;
        return collapsable != nullptr ? (int) collapsable->getCurrentIndex() : -2;
    }
};
} // namespace

TEST_F (ModelBrowserSlot, AFullSlotCollapsesTheColumnToItsCategoryAndAnEmptyOneOpensItAtTheTop)
{
    ASSERT_TRUE (openBrowser());
    struct Case
    {
        int chain, column;
        bool collapsed;
        int category;
    };
    for (const auto& c : { Case { 0, 0, true, ampCategory }, Case { 0, 5, false, -1 }, Case { 2, 0, true, pluginsCategory },
                           Case { 0, 1, true, ampCategory }, Case { 1, 4, false, -1 } })
    {
        SCOPED_TRACE (juce::String (c.chain) + "," + juce::String (c.column));
        const int before = gridModel().get<int> ("selectedDevice");
        select (c.chain, c.column);
        EXPECT_EQ (repo().get<bool> ("collapsed"), c.collapsed);
        EXPECT_EQ (column().isCollapsed(), c.collapsed);
        EXPECT_TRUE (until ([&] { return column().getCurrentWidth() == (c.collapsed ? 40 : 256); }));
        if (c.collapsed)
        {
            EXPECT_EQ (gridModel().get<int> ("selectedDevice"), c.category);
            ASSERT_NE (lists(), nullptr);
        }
        else
        {
            EXPECT_EQ (gridModel().get<int> ("selectedDevice"), before) << "an empty slot keeps the shown category";
            EXPECT_EQ (column().getViewPosition().y, 0);
        }
    }

    // The amp slot's model is the current row of its list, a slot's legacy model its own row.
    select (0, 0);
    ASSERT_TRUE (until ([&] { return ! gridController->isFitCheckPending(); }));
    browser->updateDeviceStates();
    const auto* plexi = repositoryModel (1001);
    const auto& state = *browser->getDeviceBrowserState();
    const auto amps = repo().getCategory (ampCategory)->getSubCategory (0);
    EXPECT_EQ (state.getSubCategoryModel (amps.get(), currentRow (0)).get(), plexi);

    select (0, 2);
    ASSERT_TRUE (until ([&] { return ! gridController->isFitCheckPending(); }));
    browser->updateDeviceStates();
    const int legacyRow = currentRow (0);
    ASSERT_GE (legacyRow, 0);
    const auto legacy = state.getSubCategoryModel (amps.get(), legacyRow);
    ASSERT_NE (legacy, nullptr);
    EXPECT_EQ (legacy->get<int> ("id"), 1100);
    EXPECT_EQ (state.getSubCategoryModel (amps.get(), legacyRow + 1)->get<int> ("id"), 1002) << "before the model that replaced it";
    bool named = false;
    for (auto* cell : modelCells (0))
        if (cell->getIndexPath().second == legacyRow)
            named = cell->getModelName().endsWith (" (Legacy)");
    EXPECT_TRUE (named);
}

TEST_F (ModelBrowserSlot, TheListsAreBusyWhileTheFitCheckRunsThenDimWhatDoesNotFitOrReusesAnFxLoopJack)
{
    ASSERT_TRUE (openBrowser());
    select (0, 0);
    auto preset = browserPreset();
    ASSERT_TRUE (letBlocksFit (preset));
    browser->updateDeviceStates();
    ASSERT_NE (lists(), nullptr);
    EXPECT_EQ (lists()->isBusy(), gridController->isFitCheckPending()) << "busy exactly while the check has work";
    ASSERT_TRUE (until ([&] { return ! gridController->isFitCheckPending() && ! lists()->isBusy(); }));

    // An amp at (0, 0): every amp of the catalogue fits.
    for (auto* cell : modelCells (0))
        EXPECT_EQ (cell->getFits(), gridController->modelFitsAtSlot (cell->getModel().get(), { 0, 0 })) << cell->getModelName();

    // On the second path the send already used on the first is dimmed although it fits.
    const int fxLoop = repositoryModel (13000)->getSubCategory()->getCategory()->getIndex();
    select (1, 0);
    gridController->setSelectedDevice (fxLoop);
    flush();
    ASSERT_TRUE (until ([&] { return ! gridController->isFitCheckPending() && ! lists()->isBusy(); }));
    browser->updateDeviceStates();
    std::map<int, bool> fits;
    for (auto* cell : modelCells (0))
        fits[cell->getModel()->get<int> ("id")] = cell->getFits();
    ASSERT_EQ (fits.count (13000), 1u);
    EXPECT_TRUE (gridController->modelFitsAtSlot (repositoryModel (13000), { 1, 0 }));
    EXPECT_FALSE (fits[13000]) << "its send is in use on path 1";
    EXPECT_TRUE (fits[13003]);

    // No slot: every row is enabled.
    gridController->setSelectedSlot ({ -1, -1 });
    flush();
    browser->updateDeviceStates();
    for (auto* cell : modelCells (0))
        EXPECT_TRUE (cell->getFits()) << cell->getModelName();
}
