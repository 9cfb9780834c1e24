// The grid editor as the grid's state over the simulated unit: ports, clicks in audition mode,
// tooltips, block moves and drops, split and mix points, and the refused drops.
#include "GridEditorFixture.h"

#include "app/program/IOUtils.h"
#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "velmo_layout/Menu.h"

using namespace malvor::test;
using velmo::IndexPath;
using State = velmo::layout::grid::State;
using velmo::layout::grid::SlotMove;

namespace
{
// Adds nothing to the fixture: it gives these tests a suite name of their own, while the set-up
// and helpers such as openEditor, gridMark and idAt come from GridEditorFixture.
struct GridEditorState : GridEditorFixture
{
};
} // namespace

TEST_F (GridEditorState, PortsRefuseTheOutputsOfTheBottomChainsAndTheMissingInput)
{
    ASSERT_NE (openEditor(), nullptr);
    // Each refusal has a near match that is allowed: 17 is refused on chain 2 but taken on chain
    // 1, 18 is refused on chain 2 but taken on chain 0, and chain 2 itself takes 15. A rule that
    // looked at the chain alone or at the output alone would fail on one of the rows.
    const struct
    {
        unsigned long chain;
        unsigned output;
        bool allowed;
    } outputs[] = { { 2, 17, false }, { 3, 16, false }, { 2, 18, false }, { 1, 17, true }, { 0, 18, true }, { 2, 15, true } };
    for (const auto& row : outputs)
        EXPECT_EQ (editor->canDropOutput (row.chain, row.output), row.allowed) << row.chain << " " << row.output;
    // A chain fed by the chain before it (input 7) takes no input; one without "input" does.
    program().getChain (1)->set ("input", 7);
    EXPECT_FALSE (editor->canDropInput (1, 2));
    program().getChain (1)->set ("input", 2);
    EXPECT_TRUE (editor->canDropInput (1, 2));
    // Chain 9 lies beyond the preset's four chains, so an index out of range has to come back as a
    // refusal.
    EXPECT_FALSE (editor->canDropInput (9, 2));

    // The mark is taken before the change because gridArrived counts the grid messages from it.
    const auto since = gridMark();
    editor->setChainInput (2, 3);
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (program().getChain (2)->get<int> ("input"), 3);
    // The new input of chain 2 is expected in the first chain entry of the message, so an index
    // into the sent chains is not the chain's own number here.
    EXPECT_EQ ((int) gridSince (since).back().preset().chains (0).in_portid(), 3);

    // The ports are named from the unit's "io" model, as its device definition fills it.
    auto io = velmo::malvor::common::getCurrentMainModelNode ("io");
    ASSERT_NE (io, nullptr);
    editor->refreshGrid();
    const auto expected = velmo::malvor::common::IOUtils::getInputShortName (io.get(), 3);
    // Without this check, two empty names would compare equal below and the test would pass with
    // no port named at all.
    EXPECT_TRUE (expected.isNotEmpty());
    EXPECT_EQ (widget().getChain (2)->getInputPort().getName(), expected);
}

TEST_F (GridEditorState, AClickInAuditionModePlacesTheAuditionedCaptureOrImpulseResponse)
{
    ASSERT_NE (openEditor(), nullptr);
    // The same key is used three times: to start the audition, to recognise the placed block and
    // to look up the capture's slot.
    const juce::String key = juce::String::repeatedString ("a", 64);
    gridModel().set ("auditioningCaptureKey", key);
    gridModel().set ("auditioningCaptureVersion", "2");
    gridModel().set ("gridAuditioningMode", true);
    editor->selectSlot ({ 2, 3 }, false);
    EXPECT_EQ (idAt (2, 3), 14001);
    EXPECT_EQ (block (2, 3)->getCaptureKey(), key);
    EXPECT_EQ (gridModel().get<int> ("selectedDevice"), 2);
    // Placing the capture uses up the audition: its key is emptied, and with that the next click
    // is free to place the impulse response set below.
    EXPECT_TRUE (gridModel().get<juce::String> ("auditioningCaptureKey").isEmpty());

    gridModel().set ("auditioningIrKey", "ir-key");
    gridModel().set ("gridAuditioningMode", true);
    editor->selectSlot ({ 3, 1 }, false);
    EXPECT_EQ (idAt (3, 1), 29001);
    EXPECT_EQ (gridModel().get<int> ("selectedDevice"), 14);
    // The capture placed first must still be registered under its key after the impulse response
    // has gone into another slot.
    EXPECT_EQ (editor->getCaptureSlots().count (key), 1u);

    // Escape ends a capture audition without placing anything.
    gridModel().set ("auditioningCaptureKey", key);
    editor->cancelAuditioning();
    EXPECT_TRUE (gridModel().get<juce::String> ("auditioningCaptureKey").isEmpty());
    // Slot (0, 5) was empty before the cancelled audition and must stay so, while the emptied key
    // above shows that the audition did end.
    EXPECT_EQ (idAt (0, 5), 0);
}

// The bypass mark needs two things at once, a block whose capture type is "Cab" and the bypass
// setting of its own row. The test takes away one at a time: first the type becomes "Amp" with the
// setting still on, then a block that was never made a cab capture is tried with its row's setting
// on.
TEST_F (GridEditorState, TheTooltipNamesTheBlockAndMarksAGloballyBypassedCabCapture)
{
    ASSERT_NE (openEditor(), nullptr);
    EXPECT_EQ (editor->getSlotTooltip ({ 0, 0 }), "Plexi");
    EXPECT_EQ (editor->getSlotTooltip ({ 0, 5 }), "");

    // The model goes in first, since the capture type on the next line is set on the block this
    // call puts in the slot.
    editor->setSlotModel ({ 1, 0 }, 14000, juce::String::repeatedString ("b", 64));
    block (1, 0)->setCaptureType ("Cab");
    // The setting's name counts rows from one and IndexPath from zero, so "row2CabBypassed"
    // belongs to slot (1, 0) and "row1CabBypassed" to slot (0, 0).
    deviceSettings()->set ("row2CabBypassed", true);
    EXPECT_TRUE (editor->getSlotTooltip ({ 1, 0 }).endsWith (" - GLOBALLY BYPASSED")) << editor->getSlotTooltip ({ 1, 0 });
    block (1, 0)->setCaptureType ("Amp");
    EXPECT_FALSE (editor->getSlotTooltip ({ 1, 0 }).endsWith (" - GLOBALLY BYPASSED"));
    deviceSettings()->set ("row1CabBypassed", true);
    EXPECT_FALSE (editor->getSlotTooltip ({ 0, 0 }).endsWith (" - GLOBALLY BYPASSED"));
}

TEST_F (GridEditorState, TwoBlocksMovedGoToTheUnitAsOneMoveWithTheWholeLayout)
{
    ASSERT_NE (openEditor(), nullptr);
    count ("showSpinnerNotification");
    const auto since = mark (Type::GridMove);
    // Each move is from, to and a flag that arrives as is_drop. The two moves lie in different
    // chains and have different flags, so swapped entries or a flag applied to both would be
    // noticed.
    const State::Moves moves { { { 0, 1 }, { 0, 4 }, true }, { { 1, 2 }, { 1, 3 }, false } };
    editor->moveSlots (moves, { 0, 4 });
    ASSERT_TRUE (unitReceived (Type::GridMove, since + 1));
    const auto sent = movesSince (since);
    ASSERT_EQ (sent.size(), 1u);
    const auto& message = sent[0];
    ASSERT_EQ (message.move_size(), 2);
    EXPECT_EQ (message.move (0).from_row(), 0u);
    EXPECT_EQ (message.move (0).from_col(), 1u);
    EXPECT_EQ (message.move (0).to_col(), 4u);
    EXPECT_TRUE (message.move (0).is_drop());
    EXPECT_EQ (message.move (1).from_row(), 1u);
    EXPECT_EQ (message.move (1).to_col(), 3u);
    EXPECT_FALSE (message.move (1).is_drop());
    ASSERT_EQ (message.grid().rows_size(), 4);
    EXPECT_EQ (message.grid().rows (0).modelids (0), 1001u);
    EXPECT_EQ (message.grid().rows (0).modelids (2), 0u);
    // The layout sent is the one before the moves: the second move takes the block away from (1,
    // 2), yet its id is still expected there.
    EXPECT_EQ (message.grid().rows (1).modelids (2), 27000u);
    // Empty slots are sent as well, so a row has eight ids and the position of an id is its
    // column.
    EXPECT_EQ (message.grid().rows (3).modelids_size(), 8);
    // The unit's current request id, by which its echo of the move is known.
    const auto current = velmo::malvor::common::getMainStateController()->getUsbController()->getRequestId();
    ASSERT_TRUE (current.has_value());
    // The property is an int, so the request id is narrowed to 32 bits and then made signed before
    // the two are compared.
    EXPECT_EQ (mainModel().get<int> ("gridMoveRequestId"), (int) (std::uint32_t) *current);
    EXPECT_EQ (countOf ("showSpinnerNotification"), 1);

    mainModel().set ("velmoCaptureSelected", true);
    const auto gridBefore = gridMark();
    editor->moveSlots (moves, { 0, 4 });
    editor->dropDevice ({}, State::DeviceDragAndDropData (1001, {}), { 3, 3 });
    flush();
    // The one message above since is the move sent before the wizard was shown; a second move let
    // through would make it since + 2.
    EXPECT_EQ (mark (Type::GridMove), since + 1);
    EXPECT_EQ (gridMark(), gridBefore);
    EXPECT_EQ (idAt (3, 3), 0);
}

TEST_F (GridEditorState, ADropWithoutMovesSendsTheBlockAndOneWithMovesWaitsForTheUnit)
{
    ASSERT_NE (openEditor(), nullptr);
    const auto since = gridMark();
    // With an empty list of moves there is nothing to wait for: the block goes into the program
    // and a grid message leaves, with no GridMove needed.
    editor->dropDevice ({}, State::DeviceDragAndDropData (1001, {}), { 3, 3 });
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (idAt (3, 3), 1001);

    // The moved block is placed when the unit reports the move, not by the drop itself; the
    // unit's answer may be handled as soon as the message loop runs, so it is looked at before.
    const auto moveMark = mark (Type::GridMove);
    // The id is read before the drop, because the drop is aimed at this very slot and the slot may
    // hold another block afterwards.
    const int moved = idAt (0, 0);
    editor->dropDevice ({ { { 0, 0 }, { 0, 2 }, false } }, State::DeviceDragAndDropData (1001, {}), { 0, 0 });
    EXPECT_EQ (idAt (0, 2), 0);
    ASSERT_TRUE (unitReceived (Type::GridMove, moveMark + 1));
    EXPECT_TRUE (until ([&] { return idAt (0, 2) == moved; })) << "the unit's answer places the moved block";
}

TEST_F (GridEditorState, SplitPointsMoveOnlyWhenTheyFitAndGoBackWhenNothingChanges)
{
    ASSERT_NE (openEditor(), nullptr);
    ASSERT_TRUE (letBlocksFit (*gridController));
    count ("showOutOfResourcesAlertNotification");
    auto point = program().getChain (0)->getSplitControlPoint (0);
    // Read from the program and not written as a number, so that the first move below is one to
    // the point's present place whatever the preset says.
    const int split = point->get<int> ("split");

    auto since = gridMark();
    // Moving the point to where it already is counts as success but sends nothing, so the return
    // value alone does not tell whether a message left.
    EXPECT_TRUE (editor->moveSplitMixPoint (0, true, split));
    flush();
    EXPECT_EQ (gridMark(), since);

    EXPECT_TRUE (editor->moveSplitMixPoint (0, true, 3));
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (point->get<int> ("split"), 3);
    EXPECT_EQ (countOf ("showOutOfResourcesAlertNotification"), 0);

    // Chain 0 has no chain before it: nothing changes.
    since = gridMark();
    // Here the result is false although nothing was refused for lack of room: there was no change
    // to make, and the split stays at the 3 set above.
    EXPECT_FALSE (editor->resetSplitMixPoint (0, true));
    flush();
    EXPECT_EQ (gridMark(), since);
    EXPECT_EQ (point->get<int> ("split"), 3);
}

TEST_F (GridEditorState, ASplitThatDoesNotFitIsRefusedWithTheOutOfResourcesAlert)
{
    ASSERT_NE (openEditor(), nullptr);
    count ("showOutOfResourcesAlertNotification");
    auto point = program().getChain (0)->getSplitControlPoint (0);
    const int split = point->get<int> ("split");
    // Without statistics from the unit no placement is known to fit.
    const auto since = gridMark();
    // A refusal has four visible effects, checked below: a false result, one alert, an unchanged
    // split and no grid message.
    EXPECT_FALSE (editor->moveSplitMixPoint (0, true, 5));
    flush();
    EXPECT_EQ (countOf ("showOutOfResourcesAlertNotification"), 1);
    EXPECT_EQ (point->get<int> ("split"), split);
    EXPECT_EQ (gridMark(), since);
}

TEST_F (GridEditorState, AModelTheRepositoryLacksCannotBeDropped)
{
    ASSERT_NE (openEditor(), nullptr);
    // Room is granted first, so that the refusal of 424242 can only come from the model being
    // unknown; 1001 on the same slot is accepted.
    ASSERT_TRUE (letBlocksFit (*gridController));
    EXPECT_FALSE (editor->canDropDevice ({ 2, 0 }, State::DeviceDragAndDropData (424242, {})));
    EXPECT_TRUE (editor->canDropDevice ({ 2, 0 }, State::DeviceDragAndDropData (1001, {})));
}

TEST_F (GridEditorState, ABlockDragMarksTheApplicationsDragAndTheGridFollowsIt)
{
    ASSERT_NE (openEditor(), nullptr);
    editor->beginDragAndDrop();
    EXPECT_TRUE (mainModel().get<bool> ("dragAndDropActive"));
    // Read with no flush after beginDragAndDrop, so the containers have to follow the main model's
    // flag at once and not on a later turn of the message loop.
    EXPECT_TRUE (widget().getContainers()[0]->isDragAndDropActive());
    editor->endDragAndDrop();
    EXPECT_FALSE (mainModel().get<bool> ("dragAndDropActive"));
    EXPECT_FALSE (widget().getContainers()[0]->isDragAndDropActive());
}

TEST_F (GridEditorState, TheGlobalBypassButtonOpensTheSettingsOnTheirGlobalBypassPage)
{
    ASSERT_NE (openEditor(), nullptr);
    auto browser = mainModel().getSubModel ("deviceSettingsBrowser");
    ASSERT_NE (browser, nullptr);
    editor->showGlobalBypassSettings ({ 0, 0 });
    // The request is seen as the section id written to the browser's model; no window is looked
    // for.
    EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "globalBypass");
}

TEST_F (GridEditorState, TheSlotMenuOpensWhereTheClipboardAllowsAndItsCloseClearsTheSlotAndTheOverlay)
{
    ASSERT_NE (openEditor(), nullptr);
    // Keeps the notification's values in order, true when a menu opens and false when it closes,
    // so one open and close leaves two entries.
    std::vector<bool> overlay;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = "slotMenuTest";
    observer.notificationNames = { "showContextMenuOverlayNotification" };
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var& shown) { overlay.push_back ((bool) shown); };
    manager.getNotificationManager()->addObserver (observer);

    auto& empty = *widget().getSlot ({ 0, 5 });
    editor->showSlotMenu (empty, { 0, 5 }, false); // empty slot, empty clipboard
    flush();
    EXPECT_TRUE (overlay.empty());
    EXPECT_EQ (editor->getMenuSlot(), velmo::layout::grid::noPosition);

    // The menu is held open until the test closes it: a real popup closes itself when another
    // process on the shared display takes the focus.
    std::function<void (int)> closeMenu;
    velmo::layout::Menu::setPresenter ([&] (juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> done) {
        closeMenu = std::move (done);
    });
    // Declared after closeMenu and therefore destroyed before it, so the presenter that refers to
    // closeMenu is taken out first, also when a failed ASSERT leaves the test early.
    const auto restorePresenter = juce::ScopeGuard ([] { velmo::layout::Menu::setPresenter ({}); });
    auto& filled = *widget().getSlot ({ 0, 1 });
    editor->showSlotMenu (filled, { 0, 1 }, true);
    flush();
    EXPECT_EQ (overlay, std::vector<bool> { true });
    EXPECT_EQ (editor->getMenuSlot(), (IndexPath { 0, 1 }));
    ASSERT_TRUE (closeMenu != nullptr);
    // Zero is what JUCE reports for a popup dismissed without a choice, so only the closing itself
    // is tried and no menu command runs.
    closeMenu (0);
    ASSERT_TRUE (until ([&] { return overlay.size() == 2; }));
    EXPECT_FALSE (overlay.back());
    EXPECT_EQ (editor->getMenuSlot(), velmo::layout::grid::noPosition);

    // during a model audition no menu opens
    gridController->setSelectedDevice (0);
    // The audition needs a target, so device and slot are selected before auditionModel is called.
    gridController->setSelectedSlot ({ 0, 1 });
    gridController->auditionModel (repositoryModel (1002), {}, nullptr);
    ASSERT_TRUE (gridController->isAuditioning());
    editor->showSlotMenu (filled, { 0, 1 }, true);
    flush();
    // Still the true and false of the first menu; a menu opened during the audition would have
    // added a third entry.
    EXPECT_EQ (overlay.size(), 2u);
    manager.getNotificationManager()->removeObserver (observer);
}
