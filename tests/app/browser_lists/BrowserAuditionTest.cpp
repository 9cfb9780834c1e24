// Choosing rows of the model browser's lists on a connected unit: audition, placement and
// cancelling in the selected slot.
#include "app/grid_commands/GridCommandsFixture.h"

#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/layout/grid/State.h"
#include "support/PostedNotifications.h"

namespace malvor::test
{
namespace
{
    // The palette and the animation manager are fixture members because the lists state is handed
    // both. They outlive the state and lists that each test builds as locals in its body.
    class BrowserAudition : public GridCommandsFixture
    {
    protected:
        velmo::layout::ColourPalette palette;
        velmo::layout::AnimationManager animations;

        /** Selects the model's category and answers the model's row in it. */
        velmo::IndexPath rowOf (Grid& grid, const velmo::malvor::common::DeviceBrowserState& state, int id)
        {
            auto* model = repositoryModel (id);
            auto* sub = model != nullptr ? model->getSubCategory() : nullptr;
            auto* category = sub != nullptr ? sub->getCategory() : nullptr;
            if (category == nullptr)
                return {};
            // The returned path holds only a subcategory and a row, so it means nothing without
            // this category selected. The selection stays on the grid after the call, and a later
            // choice by that path relies on it.
            grid.setSelectedDevice (category->getIndex());
            // Subcategories and models are matched by pointer, and the position of the match
            // becomes the path: a model in the second subcategory's third row gives { 1, 2 }.
            for (int s = 0; s < category->getNumSubCategories(); ++s)
                if (category->getSubCategory (s).get() == sub)
                    for (int row = 0; row < state.getNumSubCategoryRows (sub); ++row)
                        if (state.getSubCategoryModel (sub, row).get() == model)
                            return { s, row };
            // An unlisted model gives the same default path as one without a category, and callers
            // assert against that value before using it.
            return {};
        }
    };
} // namespace

TEST_F (BrowserAudition, AFirstChoiceAuditionsASecondPlacesTheReplacedModelCancelsAndAForcedOneStartsAfresh)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    grid->setSelectedSlot ({ 0, 0 });
    // Zero must be ruled out here, because auditioned() below answers 0 for no audition.
    const int original = idAt (0, 0);
    ASSERT_NE (original, 0);
    velmo::malvor::common::DeviceBrowserState state (nullptr, &mainModel(), nullptr, grid);
    velmo::malvor::common::DeviceBrowserListsState lists (state, animations, palette, nullptr);
    // The ids are picked so that each choice differs from what the slot then holds. With 1002 in
    // the slot, other is 1003 and third 1001; with 1001 in it, they are 1002 and 1003. Third need
    // only differ from other, which has been placed by the time third is chosen.
    const auto other = original == 1002 ? 1003 : 1002;
    const auto third = other == 1003 ? 1001 : 1003;
    // The path is looked up anew for each choice. A failed assertion leaves only this lambda, so
    // the streamed id tells which choice had no row.
    const auto choose = [&] (int id, bool force)
    {
        const auto path = rowOf (*grid, state, id);
        ASSERT_NE (path, velmo::IndexPath()) << id;
        lists.applyCellSelection (path, force);
    };
    const auto auditioned = [&] { return grid->isAuditioning() ? grid->getAuditioningModel()->get<int> ("id") : 0; };

    choose (other, false);
    EXPECT_EQ (auditioned(), other) << "a first choice auditions";
    EXPECT_EQ (gridModel().get<int> ("modelToReplace"), original);
    choose (original, false);
    EXPECT_EQ (auditioned(), 0) << "the replaced model cancels";
    EXPECT_TRUE (until ([&] { return idAt (0, 0) == original; }));

    // The same row is chosen twice: the first call starts an audition, the second finds that model
    // already auditioning and places it. From then on other, not original, is the model a new
    // audition replaces.
    choose (other, false);
    choose (other, false);
    EXPECT_EQ (auditioned(), 0) << "a second choice places";
    EXPECT_TRUE (until ([&] { return idAt (0, 0) == other; }));

    choose (third, false);
    EXPECT_EQ (gridModel().get<int> ("modelToReplace"), other);
    // Without force this repeat would place third, as the pair of calls above did. The model to
    // replace must stay other, so the restart does not take the auditioned model for the slot's
    // own.
    choose (third, true);
    EXPECT_EQ (auditioned(), third) << "forced, the audition starts afresh instead of placing";
    EXPECT_EQ (gridModel().get<int> ("modelToReplace"), other);

    lists.applyCellSelection ({ -1, -1 }, false);
    EXPECT_EQ (auditioned(), third) << "no row: nothing";
}

TEST_F (BrowserAudition, ADragOfARowIsAnnouncedWithItsModelAndKeepsTheDragFlagUntilItEnds)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    velmo::malvor::common::DeviceBrowserState state (nullptr, &mainModel(), nullptr, grid);
    velmo::malvor::common::DeviceBrowserListsState lists (state, animations, palette, nullptr);
    // The recorder has to exist before the drag starts, and it lists the names in the order they
    // were posted.
    PostedNotifications posted ({ "didStartDeviceDragAndDropNotification", "didEndDeviceDragAndDropNotification" });
    const auto path = rowOf (*grid, state, 1002);
    ASSERT_NE (path, velmo::IndexPath());
    velmo::layout::ListCell cell (path);

    lists.dragStarted (cell);
    EXPECT_TRUE (mainModel().get<bool> ("dragAndDropActive"));
    EXPECT_EQ (lists.getDraggedCell(), &cell);
    ASSERT_EQ (posted.names.joinIntoString (","), "didStartDeviceDragAndDropNotification");
    auto* payload = posted.payload<velmo::layout::grid::State::DeviceDragAndDropData> (0);
    ASSERT_NE (payload, nullptr);
    // An ordinary model is identified by its id alone, so its key stays empty.
    EXPECT_EQ (payload->modelId, 1002u);
    EXPECT_TRUE (payload->key.isEmpty());

    lists.dragEnded();
    EXPECT_FALSE (mainModel().get<bool> ("dragAndDropActive"));
    EXPECT_EQ (lists.getDraggedCell(), nullptr);
    EXPECT_EQ (posted.names.joinIntoString (","), "didStartDeviceDragAndDropNotification,didEndDeviceDragAndDropNotification");
}
} // namespace malvor::test
