// The grid's commands on the selection and the block clipboard of a connected unit: moves wrap
// around, bypass and removal follow the pointer and the selected point, copy and paste go
// through the fit check and reach the unit with their toasts.
#include "GridCommandsFixture.h"

#include "app/fitchecker/FitCheckState.h"
#include "app/state/PresetState.h"

using namespace malvor::test;

namespace
{
// Adds nothing to the fixture; it only names the suite. Each test drives the controller that
// connectCommands() returns and checks up to three places: the models (selection, parameters,
// bypass flags), the messages the simulated unit received after a mark, and the collected toasts.
// Messages take time to arrive, so a test waits with gridArrived before reading them, and posts
// "gridCommandsSettle" before claiming that nothing more was sent.
class SelectionAndClipboard : public GridCommandsFixture
{
};
} // namespace

TEST_F (SelectionAndClipboard, MovesWrapAroundTheGridAndStayOutsideTheGridSection)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);

    // A slot is chain then column. Directions 0 and 1 step the chain down and up, 2 and 3 the
    // column. On four chains of eight columns, {0, 4} with direction 0 wraps to chain 3, and {2,
    // 0} with direction 2 wraps to column 7. The last case is a plain step without a wrap.
    struct Case
    {
        Slot from;
        int direction;
        Slot to;
    };
    for (const auto& c : { Case { { 0, 4 }, 0, { 3, 4 } }, Case { { 3, 4 }, 1, { 0, 4 } }, Case { { 2, 0 }, 2, { 2, 7 } },
                           Case { { 2, 7 }, 3, { 2, 0 } }, Case { { 1, 1 }, 1, { 2, 1 } } })
    {
        grid->setSelectedSlot (c.from);
        EXPECT_TRUE (grid->moveSelection (c.direction));
        EXPECT_EQ (grid->getSelectedSlot(), c.to) << c.from.first << "," << c.from.second << " direction " << c.direction;
    }

    // From {1, 1} a step in direction 3 would have a free way to {1, 2}, so only the guards can
    // refuse it. The selection is compared once, after all the refusals.
    grid->setSelectedSlot ({ 1, 1 });
    gridModel().set ("irLoaderListVisible", true);
    EXPECT_FALSE (grid->moveSelection (3)) << "the IR loader's list keeps the arrows";
    // The list is closed again before the section changes, so that the next refusals come from the
    // section alone.
    gridModel().set ("irLoaderListVisible", false);
    mainModel().set ("selectedSection", 0);
    EXPECT_FALSE (grid->moveSelection (3));
    EXPECT_FALSE (grid->copySelection());
    EXPECT_FALSE (grid->pasteFromClipboard());
    EXPECT_EQ (grid->getSelectedSlot(), (Slot { 1, 1 }));

    // A move restores an audition's replaced block first.
    mainModel().set ("selectedSection", 1);
    // Slot (0, 0) holds model 1001 and the audition puts 1002 in its place, so the id read at the
    // end tells whether the original came back.
    grid->setSelectedSlot ({ 0, 0 });
    grid->auditionModel (repositoryModel (1002), {}, nullptr);
    ASSERT_TRUE (grid->isAuditioning());
    EXPECT_TRUE (grid->moveSelection (3));
    EXPECT_FALSE (grid->isAuditioning());
    // Polled rather than read once, so the test does not depend on the restore being complete when
    // moveSelection returns.
    EXPECT_TRUE (until ([&] { return idAt (0, 0) == 1001; }));
}

TEST_F (SelectionAndClipboard, BypassFollowsThePointerAndRemovalTheSelectedPoint)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Bypass is kept per scene, below chain and column. The lambda looks up the selected scene at
    // each call.
    const auto bypassed = [&] (int chain, int column)
    { return program().getBypass (chain)->getColBypass (column)->getSceneBypass (grid->getSelectedScene())->get<bool> ("bypass"); };

    grid->setSelectedSlot ({ 0, 0 });
    // Taken before both toggles, since each sends one grid message; the removal further down
    // counts from two messages later.
    const auto bypasses = mark (Type::Grid);
    gridModel().set ("hoveredSlot", Slot { 0, 1 }.toVar());
    EXPECT_TRUE (grid->toggleDeviceBypass());
    EXPECT_TRUE (bypassed (0, 1)) << "the block under the pointer";
    EXPECT_FALSE (bypassed (0, 0));
    // Without this the second toggle would hit (0, 1) again. The slot {-1, -1} stands for no slot.
    grid->clearHover();
    EXPECT_EQ (velmo::IndexPath::fromVar (gridModel().get ("hoveredSlot")), (Slot { -1, -1 }));
    EXPECT_TRUE (grid->toggleDeviceBypass());
    EXPECT_TRUE (bypassed (0, 0)) << "then the selected block";

    // The split point of chain 0 selected: the split goes, the mix stays.
    program().getChain (0)->getSplitControlPoint (0)->set ("split", 2);
    program().getChain (0)->getSplitControlPoint (0)->set ("mix", 6);
    // Column 2 matches the split, not the mix at 6, so the removal must take the split only. Slot
    // (0, 0) stays selected underneath, but the point goes first.
    grid->setSelectedPoint ({ 0, 2 });
    // Both bypass messages must be in before the removal, or one of them could be taken for the
    // removal's message.
    ASSERT_TRUE (gridArrived (bypasses, 2));
    const auto since = bypasses + 2;
    EXPECT_TRUE (grid->removeSelection());
    ASSERT_TRUE (gridArrived (since, 1));
    const auto message = received<pb::GridMessage> (Type::Grid, since).front();
    ASSERT_TRUE (message.preset().chains_size() == 1 && message.preset().chains (0).split_control_points_size() == 1);
    // The unit counts columns one lower than the model: mix 6 is sent as 5. A split left at 2
    // would have gone out as 1, while -1 says there is none.
    const auto sent = message.preset().chains (0).split_control_points (0);
    EXPECT_EQ (sent.split(), -1);
    EXPECT_EQ (sent.mix(), 5) << "the mix as it was, one column lower on the unit";
    // Clearing the point is what lets the next removeSelection reach the block.
    EXPECT_EQ (grid->getSelectedPoint(), (Slot { -1, -1 }));

    // A block: removed on the unit.
    EXPECT_TRUE (grid->removeSelection());
    ASSERT_TRUE (gridArrived (since, 2));
    // The text reads action, chain, column, model id, so a deletion carries id 0. The offset of
    // one skips the split's message.
    EXPECT_EQ (gridRequestsSince (since + 1)[0], "DELETE 0 0 0");
}

TEST_F (SelectionAndClipboard, CopiesKeepTheBlockAsItWasAndPastesAskTheFitCheckFirst)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // The fit check needs module statistics; further down they are emptied to make the pastes
    // fail.
    ASSERT_TRUE (letBlocksFit (*grid));

    // Nothing at the selected slot: the clipboard stays as it was.
    grid->setSelectedSlot ({ 3, 3 });
    // True means the command was handled, not that something was copied. No toast comes from it
    // either, as the list at the end of the test shows.
    EXPECT_TRUE (grid->copySelection());
    EXPECT_EQ (grid->getClipboardSize(), 0);

    grid->setSelectedSlot ({ 0, 1 });
    block (0, 1)->getParameter (0)->getValue (0)->set ("value", 4.0);
    program().getBypass (0)->getColBypass (1)->getSceneBypass (5)->set ("bypass", true);
    EXPECT_TRUE (grid->copySelection());
    block (0, 1)->getParameter (0)->getValue (0)->set ("value", 9.0);
    ASSERT_EQ (grid->getClipboardSize(), 1);
    EXPECT_FALSE (grid->clipboardContainsLooper());

    // Written into a scene-mode column: the block as copied, only the eight bypass flags.
    auto column = program().getBypass (2)->getColBypass (6);
    column->set ("sceneMode", true);
    // Three ways to fill the clipboard: this call replaces its content, addClipboardEntry appends
    // the looper, and copySlotsToClipboard replaces everything again. The single entry left holds
    // value 9 and the bypass flag of scene 5.
    grid->copySlotToClipboard ({ 0, 1 });
    grid->addClipboardEntry ({ 1, 2 });
    EXPECT_TRUE (grid->clipboardContainsLooper());
    grid->copySlotsToClipboard ({ { 0, 1 } });
    // Value and flag change after the last copy, so a paste that read the live block would give 1
    // and false instead of 9 and true.
    block (0, 1)->getParameter (0)->getValue (0)->set ("value", 1.0);
    program().getBypass (0)->getColBypass (1)->getSceneBypass (5)->set ("bypass", false);

    const auto since = mark (Type::Grid);
    // A single entry goes to the selected slot, not back to where it came from.
    grid->setSelectedSlot ({ 2, 6 });
    ASSERT_TRUE (grid->canPasteAt ({ 2, 6 }));
    EXPECT_TRUE (grid->pasteFromClipboard());
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (gridRequestsSince (since)[0], "UPDATE 2 6 1001");
    EXPECT_EQ (idAt (2, 6), 1001);
    EXPECT_EQ ((double) block (2, 6)->getParameter (0)->getValue (0)->get ("value"), 9.0) << "as at copy time";
    EXPECT_TRUE (column->getSceneBypass (5)->get<bool> ("bypass"));
    EXPECT_TRUE (column->get<bool> ("sceneMode"));
    EXPECT_EQ (grid->getClipboardSize(), 1) << "a paste keeps the clipboard";

    // Several blocks that do not fit (no statistics) are refused with a toast; a single one quietly.
    grid->getPresetState()->setModuleStats ({});
    // The multi-selection holds only the toggled slots: (0, 0) is selected but not toggled, hence
    // two entries and not three.
    grid->setSelectedSlot ({ 0, 0 });
    grid->toggleMultiSelectedSlot ({ 0, 1 });
    grid->toggleMultiSelectedSlot ({ 1, 2 });
    EXPECT_TRUE (grid->copySelection());
    EXPECT_EQ (grid->getClipboardSize(), 2);
    EXPECT_TRUE (grid->pasteFromClipboard());
    // Copying a slot directly shows no toast, so the expected list has one line for each
    // copySelection that found blocks and one for the refused paste of two.
    grid->copySlotToClipboard ({ 0, 0 });
    EXPECT_FALSE (grid->canPasteAt ({ 2, 6 }));
    EXPECT_TRUE (grid->pasteFromClipboard());
    post ("gridCommandsSettle");
    EXPECT_EQ (toasts.joinIntoString ("|"),
               "CopyPaste: Device copied to clipboard.|CopyPaste: Devices copied to clipboard.|"
               "CopyPaste: CPU load is too high to paste from the clipboard, remove a few blocks and try again.");
    EXPECT_EQ (mark (Type::Grid), since + 1) << "refused pastes send nothing";
}

TEST_F (SelectionAndClipboard, SeveralBlocksGoBackToTheSlotsTheyCameFromWithOneMessageEach)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    ASSERT_TRUE (letBlocksFit (*grid));
    for (const auto* name : { "showSpinnerNotification", "willPasteModelsNotification", "didPasteModelsNotification" })
        count (name);

    // An empty slot away from the three blocks, to show that a paste of several entries ignores
    // the selection.
    grid->setSelectedSlot ({ 3, 7 });
    grid->toggleMultiSelectedSlot ({ 0, 0 });
    grid->toggleMultiSelectedSlot ({ 0, 1 });
    grid->toggleMultiSelectedSlot ({ 1, 2 });
    // A copy of the list in the order the selection keeps it; the expected requests are built from
    // it instead of assuming an order.
    const auto copied = grid->getMultiSelectedSlots();
    ASSERT_EQ (copied.size(), 3u);
    EXPECT_TRUE (grid->copySelection());
    ASSERT_EQ (grid->getClipboardSize(), 3);

    // Changed after the copy, an empty slot selected: the paste restores the three blocks in place.
    block (0, 1)->getParameter (0)->getValue (0)->set ("value", 7.0);
    const auto since = mark (Type::Grid);
    EXPECT_TRUE (grid->pasteFromClipboard());
    ASSERT_TRUE (gridArrived (since, 3));
    // Gives a surplus fourth message the chance to arrive before the count is compared.
    post ("gridCommandsSettle");

    juce::StringArray expected;
    // The block at (1, 2) is the looper, so its line reads "UPDATE 1 2 27000"; the other two carry
    // 1001.
    for (const auto& slot : copied)
        expected.add ("UPDATE " + juce::String (slot.first) + " " + juce::String (slot.second) + " "
                      + juce::String (slot == Slot { 1, 2 } ? 27000 : 1001));
    EXPECT_EQ (gridRequestsSince (since).joinIntoString ("|"), expected.joinIntoString ("|")) << "in copy order";
    EXPECT_EQ (mark (Type::Grid), since + 3);
    // The spinner is announced for each block, while the will and did notifications frame the
    // paste as a whole.
    EXPECT_EQ (countOf ("showSpinnerNotification"), 3);
    EXPECT_EQ (countOf ("willPasteModelsNotification"), 1);
    EXPECT_EQ (countOf ("didPasteModelsNotification"), 1);
    EXPECT_NE ((double) block (0, 1)->getParameter (0)->getValue (0)->get ("value"), 7.0);
    EXPECT_EQ (idAt (3, 7), 0) << "the selected slot is left alone";
    EXPECT_EQ (toasts.joinIntoString ("|"), "CopyPaste: Devices copied to clipboard.");
}

TEST_F (SelectionAndClipboard, TheGigViewKeyOpensTheGridFromAnywhere)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Both the section and the gig view start off, so the first call has to change both.
    mainModel().set ("gigviewSelected", false);
    mainModel().set ("selectedSection", 0);
    EXPECT_TRUE (grid->toggleGigView());
    EXPECT_TRUE (grid->isGridSectionSelected());
    EXPECT_TRUE (grid->isGigviewSelected());
    EXPECT_TRUE (grid->toggleGigView());
    EXPECT_FALSE (grid->isGigviewSelected()) << "inside the grid it toggles";
}
