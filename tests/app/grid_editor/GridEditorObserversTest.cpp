// What the editor observes and how it follows the application: the CPU-load switch, the
// preset's bindings around loads and moves, chain and split observers, the unit's global
// bypass flags, the I/O meter stream, the browser's device and hover looks, drags of the
// application and of browser models, the shift above the parameter editor and the pointer.
#include "GridEditorFixture.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/grid/Chain.h"
#include "app/ui/layout/grid/ChainsContainer.h"
#include "app/ui/layout/grid/Slot.h"
#include "app/ui/layout/grid/SlotContent.h"
#include "app/ui/layout/grid/SplitMixPoint.h"
#include "app/ui/shell/AppDragAndDropData.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

using namespace malvor::test;
using velmo::IndexPath;
using State = velmo::layout::grid::State;

namespace
{
// Opens the editor on a simulated unit, changes the application's models or posts its
// notifications, and checks how the editor follows. Much of the proof is in observer counts: they
// must return to the same number after a move, a reload or a switch, and fall to zero on the
// preset's nodes when it goes. Several tests first remove the editor's observers from a node and
// change it unseen, so that a later refresh can be told apart from a direct reaction.
struct GridEditorObservers : GridEditorFixture
{
    velmo::layout::grid::SlotContent& contentAt (IndexPath p) { return *widget().getSlotContent (p); }

    std::shared_ptr<velmo::mvc::ModelNode> gridSlotItem (int chain, int slot)
    {
        // The grid model is an array of chains, each an array of slot items. The reference cast
        // throws if the grid is not an array, while an item that is not a chain array gives a null
        // result that the caller has to check.
        auto& grid = dynamic_cast<velmo::mvc::ArrayModelNode&> (gridModel());
        auto chainItem = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (grid.getItemUnchecked (chain));
        return chainItem != nullptr ? chainItem->getItemUnchecked (slot) : nullptr;
    }

    size_t observersOn (velmo::mvc::ModelNode* node) { return editor->getModelObserverIds (node).size(); }

    /** Every observer the editor holds on the preset's chains, blocks, points, controls and bypasses. */
    size_t presetObservers()
    {
        // The counts are unsigned, so a total of 0 proves that every node visited here is free of
        // the editor's observers. A chain without a bypass record adds nothing and is skipped.
        size_t n = 0;
        for (int c = 0; c < program().getNumChains(); ++c)
        {
            auto chain = program().getChain (c);
            n += observersOn (chain.get()) + observersOn (chain->getSplitControlPoint (0).get());
            for (int s = 0; s < chain->getNumModels(); ++s)
                n += observersOn (chain->getModel (s).get());
            if (auto bypass = program().getBypass (c))
                for (int s = 0; s < bypass->getNumItems(); ++s)
                    n += observersOn (bypass->getColBypass (s).get());
        }
        return n;
    }

    void select (IndexPath p) { gridController->setSelectedSlot (p); }
};
} // namespace

TEST_F (GridEditorObservers, TheCpuLoadSwitchRebuildsTheSlotObserversAndTogglesEveryMeter)
{
    ASSERT_NE (openEditor(), nullptr);
    auto item = gridSlotItem (2, 4);
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (observersOn (item.get()), 0u);

    mainModel().set ("cpuLoadSelected", true);
    EXPECT_EQ (observersOn (item.get()), 1u);
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 8; ++s)
            ASSERT_TRUE (contentAt ({ c, s }).isCpuLoadVisible()) << c << " " << s;
    item->set ("cpuLoad", 0.5);
    EXPECT_FLOAT_EQ (contentAt ({ 2, 4 }).getMeter().getLoad(), 0.5f);

    // switched again: still one observer per slot item
    mainModel().set ("cpuLoadSelected", false);
    mainModel().set ("cpuLoadSelected", true);
    EXPECT_EQ (observersOn (item.get()), 1u);

    mainModel().set ("cpuLoadSelected", false);
    EXPECT_EQ (observersOn (item.get()), 0u);
    EXPECT_FALSE (contentAt ({ 0, 0 }).isCpuLoadVisible());
    // The slot item still holds 0.5 at this point. The meter reads 0 because switching off resets
    // it, not because the load changed.
    EXPECT_FLOAT_EQ (contentAt ({ 2, 4 }).getMeter().getLoad(), 0.0f);
}

TEST_F (GridEditorObservers, RegistrationsDoNotGrowOverMovesAndReloadsAndAnUnloadDropsThePresets)
{
    ASSERT_NE (openEditor(), nullptr);
    // These two totals are the baseline for the whole test. The recall below brings the same
    // preset again, so any difference from them is a watch lost or registered twice.
    const auto loaded = editor->getNumModelObservers();
    const auto onPreset = presetObservers();
    EXPECT_GT (onPreset, 0u);

    post ("willMoveGridModelsNotification");
    EXPECT_EQ (presetObservers(), 0u) << "the chain bindings go before blocks move";
    post ("didMoveGridModelsNotification");
    EXPECT_EQ (editor->getNumModelObservers(), loaded);
    ASSERT_TRUE (recall (family().reportRecall (std::nullopt, preset())));
    flush();
    EXPECT_EQ (editor->getNumModelObservers(), loaded);
    EXPECT_EQ (presetObservers(), onPreset);

    gridModel().set ("presetLoaded", false);
    EXPECT_EQ (presetObservers(), 0u);
    EXPECT_EQ (editor->getProgram(), nullptr);
    EXPECT_EQ (editor->getNumChains(), 0u);
    const auto unloaded = editor->getNumModelObservers();
    // The total shrinks but is not expected to reach zero, as the editor must still notice
    // "presetLoaded" turning true again. That is what restores the full count at the end.
    EXPECT_LT (unloaded, loaded);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ (observersOn (dynamic_cast<velmo::mvc::ArrayModelNode&> (gridModel()).getItemUnchecked (c).get()), 0u) << c;
    gridModel().set ("presetLoaded", true);
    EXPECT_EQ (editor->getNumModelObservers(), loaded);
}

TEST_F (GridEditorObservers, OneChainsInputRefreshesEveryChainAndOnlyTheTopChainsWatchTheirSplit)
{
    ASSERT_NE (openEditor(), nullptr);
    // chain 3 changes behind the editor's back; chain 1's change refreshes it too
    auto third = program().getChain (3);
    // With its observers gone, the change to chain 3 goes unseen and the port stays clickable,
    // which the assertion below confirms. The port can then only be updated by the refresh that
    // chain 1's change sets off for every chain.
    editor->removeModelObservers (third.get());
    third->set ("input", 7);
    ASSERT_TRUE (widget().getChain (3)->getInputPort().isClickable());
    program().getChain (1)->set ("input", 2);
    EXPECT_FALSE (widget().getChain (3)->getInputPort().isClickable());

    // Chains 0 and 2 are the top ones of their pairs and hold two watches on their split point.
    // Chains 1 and 3 hold none.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ (observersOn (program().getChain (c)->getSplitControlPoint (0).get()), c % 2 == 0 ? 2u : 0u) << c;

    // a bypass of another scene than the selected one changes nothing
    const int scene = gridController->getSelectedScene();
    auto column = program().getBypass (0)->getColBypass (1);
    // The next scene wraps from 7 to 0, so it is a valid index that differs from the selected one.
    column->getSceneBypass ((scene + 1) % 8)->set ("bypass", true);
    EXPECT_FALSE (contentAt ({ 0, 1 }).isBypassed());
    column->getSceneBypass (scene)->set ("bypass", true);
    EXPECT_TRUE (contentAt ({ 0, 1 }).isBypassed());
}

TEST_F (GridEditorObservers, TheUnitsGlobalCabBypassFollowsWhileAPresetIsBound)
{
    ASSERT_NE (openEditor(), nullptr);
    editor->setSlotModel ({ 1, 4 }, 14000, juce::String::repeatedString ("d", 64));
    block (1, 4)->setCaptureType ("Cab");
    // The setting counts rows from one and the slots count chains from zero, so "row2CabBypassed"
    // concerns chain 1. The block there is affected as a capture of type "Cab", and the block in
    // chain 0 must stay as it was.
    deviceSettings()->set ("row2CabBypassed", true);
    EXPECT_TRUE (contentAt ({ 1, 4 }).isGloballyBypassed());
    EXPECT_FALSE (contentAt ({ 0, 0 }).isGloballyBypassed());
    deviceSettings()->set ("row2CabBypassed", false);
    EXPECT_FALSE (contentAt ({ 1, 4 }).isGloballyBypassed());

    gridModel().set ("presetLoaded", false);
    EXPECT_EQ (observersOn (deviceSettings().get()), 0u);
}

TEST_F (GridEditorObservers, TheViewStartsTheIOMeterStreamAndItsUnloadStopsIt)
{
    ASSERT_NE (openEditor(), nullptr);
    // The request has to reach the simulated unit first, so the state is polled instead of read
    // once. The count of two at the end means one request to start and one to stop, with no
    // repeats.
    ASSERT_TRUE (until ([&] { return family().ioMetersOn(); }));
    editor->unloadView();
    ASSERT_TRUE (until ([&] { return ! family().ioMetersOn(); }));
    EXPECT_EQ (family().ioMeterRequests().size(), 2u);
}

TEST_F (GridEditorObservers, TheCaptureFolderIsWatchedWithoutBeingKeptAlive)
{
    ASSERT_NE (openEditor(), nullptr);
    auto* directory = velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    auto folder = directory->getLocalVCsRootFolder();
    if (folder == nullptr) // the simulated unit lists no captures: give it the library folder
    {
        folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (documents.create ("folderModel.xml"));
        ASSERT_NE (folder, nullptr);
        folder->set ("folderKey", "local_vc_root");
        directory->getVCsModel()->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
        ASSERT_EQ (directory->getLocalVCsRootFolder(), folder);
    }
    // The count already includes the local pointer in this test. If the editor kept a shared
    // pointer of its own, the number would rise, and the folder could outlive its removal from the
    // library.
    const auto held = folder.use_count();
    const auto before = observersOn (folder.get());
    editor->observeVCsListForCaptureRemovals();
    EXPECT_EQ (observersOn (folder.get()), before + 2);
    EXPECT_EQ (folder.use_count(), held) << "the watch holds its folder weakly";
}

TEST_F (GridEditorObservers, TheBrowsersDeviceAndHoverShowOnTheSelectedSlotWhichBlinksUntilTheSelectionMoves)
{
    ASSERT_NE (openEditor(), nullptr);
    gridModel().set ("selectedDevice", 5);
    ASSERT_NE (editor->selectedDeviceStyle, nullptr);
    EXPECT_EQ (editor->selectedDeviceStyle->outlineColour, velmo::malvor::common::layout::getCategoryColours (5).first);
    gridModel().set ("selectedDevice", -1);
    EXPECT_EQ (editor->selectedDeviceStyle, nullptr);

    models().getModelRepository()->set ("collapsed", true);
    select ({ 0, 5 });
    gridModel().set ("hoverDevice", 6);
    EXPECT_NE (contentAt ({ 0, 5 }).getPreviewStyle(), nullptr);
    EXPECT_TRUE (contentAt ({ 0, 5 }).isBlinking());
    // The hovered device stays the same while the selection moves, so the blinking has to pass
    // from the old slot to the new one without another hover event.
    select ({ 0, 6 });
    EXPECT_FALSE (contentAt ({ 0, 5 }).isBlinking()) << "the old selection stops blinking";
    EXPECT_TRUE (contentAt ({ 0, 6 }).isBlinking());
    gridModel().set ("hoverDevice", -1);
    EXPECT_EQ (contentAt ({ 0, 6 }).getPreviewStyle(), nullptr);
    EXPECT_FALSE (contentAt ({ 0, 6 }).isBlinking());
    // a filled slot does not blink for a hovered device
    select ({ 0, 0 });
    gridModel().set ("hoverDevice", 6);
    EXPECT_FALSE (contentAt ({ 0, 0 }).isBlinking());
    gridModel().set ("hoverDevice", -1);

    // an audition shows the auditioned block's look on the selected slot, which blinks
    gridController->setSelectedDevice (0);
    // This slot already holds a block, and it blinks all the same. An audition differs in this
    // from a hovered device, which makes only an empty slot blink.
    select ({ 0, 1 });
    gridController->auditionModel (repositoryModel (1002), {}, nullptr);
    ASSERT_TRUE (gridController->isAuditioning());
    EXPECT_NE (contentAt ({ 0, 1 }).getAuditionStyle(), nullptr);
    EXPECT_TRUE (contentAt ({ 0, 1 }).isBlinking());
    gridController->cancelModelAuditioning();
    EXPECT_EQ (contentAt ({ 0, 1 }).getAuditionStyle(), nullptr);
    EXPECT_FALSE (contentAt ({ 0, 1 }).isBlinking());
}

TEST_F (GridEditorObservers, ABrowserModelMarksEmptySlotsByWhetherItFitsAndItsEndClearsBoth)
{
    ASSERT_NE (openEditor(), nullptr);
    // Joins both marks into one text, so a slot that showed the two together would read "dropcpu"
    // and fail either comparison. An exact match thus also proves that the other mark is hidden.
    const auto marks = [&] (IndexPath p) {
        auto* s = widget().getSlot (p);
        return juce::String (s->isDropMarkerVisible() ? "drop" : "") + (s->getDecorations().cpuErrorIcon.isVisible() ? "cpu" : "");
    };
    // no statistics from the unit: nothing is known to fit
    post ("didStartDeviceDragAndDropNotification", State::DeviceDragAndDropData::build (1001, {}));
    flush();
    EXPECT_EQ (marks ({ 0, 4 }), "cpu");
    EXPECT_EQ (marks ({ 0, 0 }), "") << "an occupied slot shows neither";
    post ("didEndDeviceDragAndDropNotification");
    EXPECT_EQ (marks ({ 0, 4 }), "");

    ASSERT_TRUE (letBlocksFit (*gridController));
    flush();
    post ("didStartDeviceDragAndDropNotification", State::DeviceDragAndDropData::build (1001, {}));
    flush();
    EXPECT_EQ (marks ({ 0, 4 }), "drop");
    EXPECT_EQ (marks ({ 0, 1 }), "");
    post ("didEndDeviceDragAndDropNotification");
    EXPECT_EQ (marks ({ 0, 4 }), "");

    // This slot is empty and showed a mark for the known model. For an unknown id it shows neither
    // one, not even the icon for a model that does not fit.
    post ("didStartDeviceDragAndDropNotification", State::DeviceDragAndDropData::build (424242, {}));
    EXPECT_EQ (marks ({ 0, 4 }), "") << "a model the unit does not offer marks nothing";
}

TEST_F (GridEditorObservers, TallEditorsShiftTheirRowsAndPlainBlocksTwoRowsOnlyInGigView)
{
    ASSERT_NE (openEditor(), nullptr);
    // One row is 94 high. Model 3008 moves the grid by its full row number, so row 3 gives 3 x 94
    // = 282 and row 1 gives 94. Model 7040 in row 3 moves it by two rows, 188. The plain block
    // 1001 moves it only in gig view, by 188 from rows 2 and 3 and not at all from row 1.
    const struct
    {
        int id;
        IndexPath at;
        bool gigview;
        int shift;
    } rows[] = {
        { 3008, { 3, 0 }, false, 282 }, { 7040, { 3, 0 }, false, 188 }, { 3008, { 0, 5 }, false, 0 }, { 3008, { 1, 5 }, false, 94 },
        { 1001, { 2, 0 }, false, 0 },   { 1001, { 2, 0 }, true, 188 },  { 1001, { 3, 0 }, true, 188 }, { 1001, { 1, 0 }, true, 0 },
    };
    for (const auto& row : rows)
    {
        // The block and the gig view flag are in place before the slot is selected, so the shift
        // read afterwards belongs to this row's combination.
        editor->setSlotModel (row.at, (unsigned) row.id, {});
        mainModel().set ("gigviewSelected", row.gigview);
        select (row.at);
        EXPECT_EQ (editor->getParameterEditorOverlap(), row.shift) << row.id << " at " << row.at.first;
        EXPECT_EQ (widget().getY(), -row.shift) << row.id << " at " << row.at.first;
    }
    // an editor hidden for a drag covers nothing
    gridController->setParameterEditorHiddenTemporarily (true);
    EXPECT_EQ (widget().getY(), 0);
}

TEST_F (GridEditorObservers, ADragFromTheShiftedGridMovesThePointerOnceToTheSelectedBlockAndAPointNever)
{
    ASSERT_NE (openEditor(), nullptr);
    std::vector<juce::Point<float>> moved;
    // Replaces the real pointer movement with a recorder, so the test can count the moves and read
    // their target without moving the system's pointer.
    editor->setPointerMover ([&] (juce::Point<float> p) { moved.push_back (p); });
    editor->setSlotModel ({ 3, 2 }, 3008, {});
    // Selecting the top row first puts the grid at no shift. Selecting row 3 during the press then
    // really moves it by 282, and this movement is what leaves the pointer to follow.
    select ({ 0, 0 });
    // the grid moves up under a slot press
    editor->exchangeSlotPressActive (true);
    select ({ 3, 2 });
    ASSERT_EQ (widget().getY(), -282);
    ASSERT_TRUE (editor->isPointerFollowPending());

    auto* source = widget().getSlot ({ 3, 2 });
    // The juce::var takes a reference to the new object and releases it, so nothing has to be
    // deleted here.
    post ("didStartDragAndDropNotification", juce::var (new velmo::malvor::common::AppDragAndDropData (true, source)));
    EXPECT_TRUE (editor->isDragInProgress());
    EXPECT_TRUE (gridController->isParameterEditorHiddenTemporarily()) << "a tall editor hides for the drag";
    ASSERT_EQ (moved.size(), 1u);
    // The target is the centre of slot 2 in row 3. Across, that is the port, one point and 2.5
    // slot widths; down, 94 x 3.5 = 329. It is converted to screen coordinates after the drag has
    // begun, so the grid's position at that moment counts.
    const int x = widget().styleInt ("portWidth") + widget().styleInt ("pointSize") + juce::roundToInt (widget().styleInt ("slotWidth") * 2.5);
    const int y = juce::roundToInt (94 * 3.5);
    EXPECT_EQ (moved[0].roundToInt(), widget().localPointToGlobal (juce::Point<int> (x, y)));
    post ("didStartDragAndDropNotification", juce::var (new velmo::malvor::common::AppDragAndDropData (true, source)));
    EXPECT_EQ (moved.size(), 1u) << "once";

    // the end shows the editor again, clears the drag and the grid goes back up
    post ("didEndDragAndDropNotification", juce::var (new velmo::malvor::common::AppDragAndDropData (true, source)));
    EXPECT_FALSE (gridController->isParameterEditorHiddenTemporarily());
    EXPECT_FALSE (editor->isDragInProgress());

    // a point as the source never moves the pointer
    editor->exchangeSlotPressActive (true);
    select ({ 0, 0 });
    select ({ 3, 2 });
    ASSERT_TRUE (editor->isPointerFollowPending());
    auto* point = widget().getContainers()[0]->getBottomChain().getSplitHome();
    post ("didStartDragAndDropNotification", juce::var (new velmo::malvor::common::AppDragAndDropData (true, point)));
    EXPECT_EQ (moved.size(), 1u);

    // an end without the application's record only shows the editor again
    post ("didEndDragAndDropNotification", juce::var (42));
    EXPECT_FALSE (gridController->isParameterEditorHiddenTemporarily());
    EXPECT_TRUE (editor->isDragInProgress());
    editor->exchangeSlotPressActive (false);
}

TEST_F (GridEditorObservers, WhileTheApplicationIsSuspendedTheGridWaitsAndItsResumeRebuildsIt)
{
    ASSERT_NE (openEditor(), nullptr);
    ASSERT_TRUE (widget().getSlot ({ 0, 1 })->hasModel());
    mainModel().set ("applicationSuspended", true);
    // the block goes behind the editor's back
    auto second = block (0, 1);
    // Without its observers the editor cannot react to the id becoming 0, which empties the slot.
    // The slot keeps its block through the explicit refresh too, so the change seen at the end
    // comes from the resume.
    editor->removeModelObservers (second.get());
    second->set ("id", 0);
    editor->refreshGrid();
    EXPECT_TRUE (widget().getSlot ({ 0, 1 })->hasModel()) << "no refresh while suspended";
    mainModel().set ("applicationSuspended", false);
    EXPECT_FALSE (widget().getSlot ({ 0, 1 })->hasModel());
}
