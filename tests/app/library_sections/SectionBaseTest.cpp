// The library section base over a booted unit with the stock library: the selection rules of
// clicks, modifier clicks and arrow keys over "selectedPaths"; index paths over banks and the
// select-all action; the cells prepared around the visible range; refreshes held during a bulk
// operation; the clipboard toasts, the like action and the model and notification reactions.
#include "SectionFixture.h"

#include "app/state/DirectoryStateController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/state/ToastMessageData.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using velmo::IndexPath;

namespace
{
using Section = SectionFixture;
// Namespace-scope constants, so the lambdas below can use them without capturing them. They are
// assigned to the fixture's modifiers, which stand for the keys held down while the section
// handles a click.
const juce::ModifierKeys none;
const juce::ModifierKeys command (juce::ModifierKeys::commandModifier);
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys commandShift (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);

// Writes an index path as "section.row", so that expected values can be plain text: { 2, 1 } gives
// "2.1", and the pair that means "no cell" gives "-1.-1".
juce::String path (const IndexPath& p) { return juce::String (p.first) + "." + juce::String (p.second); }

// The steps run on one open section and each starts from the selection, anchor and range end the
// step before left behind. Inserting, removing or reordering a step therefore changes what the
// later ones must expect.
TEST_F (Section, ClicksAndArrowKeysFollowTheSelectionRules)
{
    TestSectionSetup::current().items = presets (20);
    ASSERT_NE (open(), nullptr);
    ASSERT_EQ (section->getCellModels().size(), 20u);

    // One action and the full selection state it must leave. The selected rows are written in
    // order with runs joined by a dash, so "4-7,12" means rows 4, 5, 6, 7 and 12; anchor and range
    // end use the form of path().
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* selected;
        const char* anchor;
        const char* rangeEnd;
    };
    // Returns the click as a function to run later, when its step comes up, so the modifiers and
    // row are captured by value. cellClicked takes no modifiers, hence they are put into the
    // fixture just before the call.
    const auto click = [this] (juce::ModifierKeys mods, int row)
    {
        return [this, mods, row]
        {
            modifiers = mods;
            section->cellClicked (list(), 0, row);
        };
    };
    // Builds a keyboard move in the same deferred way. selectionMovedByKeyboard takes the
    // destination before the origin, the reverse of this helper's own parameters.
    const auto key = [this] (int from, int to, bool extend)
    {
        return [this, from, to, extend]
        {
            modifiers = extend ? shift : none;
            section->selectionMovedByKeyboard (list(), { 0, to }, { 0, from }, extend);
        };
    };
    // After the command-click the anchor is row 4. Shift-click 10 gives 4-10 and shift-click 7
    // replaces that range with 4-7, while row 12, outside the range, survives both. A toggle moves
    // the anchor to its row and resets the range end to "-1.-1". Emptying the selection puts the
    // anchor at 0.0, which is why the next shift-click on 3 selects 0-3. Extending by arrow keys
    // leaves the anchor at 3 and sets no range end; stepping back from 4 drops the row just left.
    const Step steps[] = {
        { "plain click 12", click (none, 12), "12", "0.12", "-1.-1" },
        { "command-click 4", click (command, 4), "4,12", "0.4", "-1.-1" },
        { "shift-click 10", click (shift, 10), "4-10,12", "0.4", "0.10" },
        { "shift-click 7 shrinks the range", click (shift, 7), "4-7,12", "0.4", "0.7" },
        { "command with shift toggles", click (commandShift, 5), "4,6-7,12", "0.5", "-1.-1" },
        { "plain click 4", click (none, 4), "4", "0.4", "-1.-1" },
        { "shift before the anchor", click (shift, 1), "1-4", "0.4", "0.1" },
        { "command-click on a selected cell", click (command, 2), "1,3-4", "0.2", "-1.-1" },
        { "plain click 3", click (none, 3), "3", "0.3", "-1.-1" },
        { "command-click the only one", click (command, 3), "", "0.0", "-1.-1" },
        { "shift-click after emptying", click (shift, 3), "0-3", "0.0", "0.3" },
        { "arrow to 3", key (2, 3, false), "3", "0.3", "-1.-1" },
        { "shift-down adds 4", key (3, 4, true), "3-4", "0.3", "-1.-1" },
        { "shift-up removes 4", key (4, 3, true), "3", "0.3", "-1.-1" },
    };
    for (const auto& step : steps)
    {
        // Puts the step's description into any failure message. The checks are EXPECTs, so the run
        // goes on after a failure, and later steps may then fail only because they inherited a
        // wrong selection.
        SCOPED_TRACE (step.what);
        step.act();
        EXPECT_EQ (selectedRows(), step.selected);
        EXPECT_EQ (path (section->getSelectionAnchor()), step.anchor);
        EXPECT_EQ (path (section->getSelectionRangeEnd()), step.rangeEnd);
    }

    // Through the list's own cells: a right click changes nothing; a click with ctrl (the
    // command key here) toggles like any command-click.
    modifiers = none;
    // Starts from row 1 alone, so the outcomes below differ: a plain click on row 6 would give
    // "6", an ignored one leaves "1" and a toggle gives "1,6".
    section->cellClicked (list(), 0, 1);
    auto* cell = list().findCell ({ 0, 6 });
    ASSERT_NE (cell, nullptr);
    // Calls the cell's own click handler with a hand-made single click near its top left corner.
    // The modifiers in this event, mouse button included, are separate from the fixture's
    // modifiers, so a case that needs a held key has to set both.
    const auto pressWith = [cell] (juce::ModifierKeys mods)
    {
        const juce::Point<float> at (5.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        cell->onClick (*cell, juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, cell,
                                                cell, now, at, now, 1, false));
    };
    pressWith (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (selectedRows(), "1") << "a right click leaves the selection";
    modifiers = command;
    pressWith (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (selectedRows(), "1,6") << "ctrl is the command key: its click is no popup click";
}

// The same gestures as with multiple selection, but each one must end with just the row it landed
// on. If the modifiers counted, the command-click would leave "2,5" instead of "5", and the
// shift-click after it would select a range instead of "7".
TEST_F (Section, WithoutMultipleSelectionEveryClickAndMoveIsPlain)
{
    TestSectionSetup::current().items = presets (8);
    TestSectionSetup::current().multipleSelection = false;
    ASSERT_NE (open(), nullptr);

    modifiers = none;
    section->cellClicked (list(), 0, 2);
    modifiers = command;
    section->cellClicked (list(), 0, 5);
    EXPECT_EQ (selectedRows(), "5");
    modifiers = shift;
    section->cellClicked (list(), 0, 7);
    EXPECT_EQ (selectedRows(), "7");
    // Asks for an extension from row 7 to row 6. The extend flag must be ignored too, so the
    // result is "6" and not "6-7".
    section->selectionMovedByKeyboard (list(), { 0, 6 }, { 0, 7 }, true);
    EXPECT_EQ (selectedRows(), "6");

    // The selection has to be empty before the action. With entries in it the action would clear
    // them, and a count of zero would say nothing about whether selecting all is refused.
    selection()->clearListItems (nullptr);
    section->performAction ("clickSelectionCheckbox", {});
    EXPECT_EQ (selection()->getNumItems(), 0) << "nothing to select all in a single-selection list";
}

TEST_F (Section, IndexPathsOverBanksAndSelectAll)
{
    // The predicate tells which slots are filled, so items 5 and 6 are empty. With four rows to a
    // section they sit at 1.1 and 1.2, as 5 = 1 * 4 + 1 and 6 = 1 * 4 + 2.
    TestSectionSetup::current().items = presets (12, [] (int i) { return i != 5 && i != 6; });
    TestSectionSetup::current().rowsPerSection = 4;
    TestSectionSetup::current().sortModeProperty = "sortModePresets"; // "Banks": the empty slots are cells
    ASSERT_NE (open(), nullptr);

    // Item 9 is 2 * 4 + 1, hence section 2, row 1, and getItemIndex below must turn that back into
    // 9. Index 12 is one past the last item and gives the "no cell" pair instead of a path in a
    // fourth section.
    EXPECT_EQ (path (section->getIndexPathForItemIndex (list(), 9)), "2.1");
    EXPECT_EQ (path (section->getIndexPathForItemIndex (list(), 12)), "-1.-1");
    EXPECT_EQ (path (section->getIndexPathForItemIndex (list(), 0)), "0.0");
    EXPECT_EQ (section->getItemIndex (list(), 2, 1), 9);
    EXPECT_TRUE (section->isEmptySlotAt (list(), { 1, 1 }));
    // Row 3 of section 1 is item 7, the first filled slot after the two empty ones.
    EXPECT_FALSE (section->isEmptySlotAt (list(), { 1, 3 }));
    EXPECT_FALSE (section->isEmptySlotAt (list(), { 5, 0 })) << "beyond the cells";

    // Select-all takes the empty slots as well, so there are 12 entries and not 10. Each entry
    // records whether its slot was empty, which lets code that reads the selection tell them apart
    // without looking up the item.
    section->performAction ("clickSelectionCheckbox", {});
    ASSERT_EQ (selection()->getNumItems(), 12);
    juce::StringArray paths, empties;
    for (const auto& entry : selection()->getItems())
    {
        paths.add (path (SectionBase::readIndexPath (*entry, "path")));
        if (entry->get<bool> ("isEmpty"))
            empties.add (paths[paths.size() - 1]);
    }
    // The entries must come in list order, section by section and row by row, not merely be
    // complete.
    EXPECT_EQ (paths.joinIntoString (","), "0.0,0.1,0.2,0.3,1.0,1.1,1.2,1.3,2.0,2.1,2.2,2.3");
    EXPECT_EQ (empties.joinIntoString (","), "1.1,1.2");

    section->performAction ("clickSelectionCheckbox", {});
    EXPECT_EQ (selection()->getNumItems(), 0) << "with a selection the action clears it";

    // An entry whose path is not an index path reads as (-1, -1).
    auto odd = velmo::mvc::ModelFactory::getInstance()->createModel ("indexPathSelectionModel.xml");
    ASSERT_NE (odd, nullptr);
    EXPECT_TRUE (odd->get<bool> ("isEmpty")) << "a new entry's default";
    // The value is a string that merely looks like an index path. It is not parsed, so the result
    // is the "no cell" pair and not 2.1.
    odd->set ("path", juce::var ("2,1"));
    EXPECT_EQ (path (SectionBase::readIndexPath (*odd, "path")), "-1.-1");
}

TEST_F (Section, CellsNearTheVisibleRangeArePrepared)
{
    TestSectionSetup::current().items = presets (100);
    ASSERT_NE (open(), nullptr);
    section->makeOwnCells();

    // Expected outcome of one range change: the first and last cell prepared, both inclusive, and
    // the visible range the section reports afterwards.
    struct Case
    {
        IndexPath first, last;
        int from, to;
        juce::int64 firstVisible, lastVisible;
    };
    // For 30 to 45 the cells run from 30 - 8 = 22 to 45 + 7 = 52. At the top the start stops at 0,
    // yet 16 cells are still prepared, up to 15. At the end the last item, 99, is the limit. When
    // first lies after last, as in 50 to 40, the range collapses to row 40, which gives 32 to 47.
    const Case cases[] = {
        { { 0, 30 }, { 0, 45 }, 22, 52, 30, 45 },
        { { 0, 0 }, { 0, 3 }, 0, 15, 0, 3 },
        { { 0, 95 }, { 0, 99 }, 87, 99, 95, 99 },
        { { 0, 50 }, { 0, 40 }, 32, 47, 40, 40 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (path (c.first) + " to " + path (c.last));
        // Drops the record and the attached layouts of the previous case, so that only cells
        // prepared for this case are counted. The ranges overlap, and leftovers would blur the
        // bounds.
        section->fills.clear();
        for (auto& cell : section->ownCells)
            cell->detachLayout();
        section->visibleRangeChanged (list(), c.first, c.first, c.last);
        // Must stop the test here if nothing was filled, because the next lines dereference the
        // first and last entry.
        ASSERT_FALSE (section->fills.empty());
        EXPECT_EQ ((int) section->fills.begin()->first, c.from);
        EXPECT_EQ ((int) section->fills.rbegin()->first, c.to);
        // Together with the two bounds this shows there are no gaps: 22 to 52 has to hold exactly
        // 52 - 22 + 1 = 31 different cells.
        EXPECT_EQ (section->fills.size(), (size_t) (c.to - c.from + 1));
        EXPECT_EQ (section->getFirstVisibleItem(), c.firstVisible);
        EXPECT_EQ (section->getLastVisibleItem(), c.lastVisible);
    }
}

TEST_F (Section, ARangeChangeDuringARebuildKeepsTheFolderScrollPosition)
{
    auto folder = velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml");
    ASSERT_NE (folder, nullptr);
    ASSERT_TRUE (folder->hasProperty ("lastScrollPosition"));
    TestSectionSetup::current().items = presets (40);
    TestSectionSetup::current().folder = folder;
    ASSERT_NE (open(), nullptr);

    // 120 differs from both scroll offsets used below, 300 and 80, so an unwanted write to the
    // folder would be visible.
    folder->set ("lastScrollPosition", 120);
    std::vector<int> seenDuring;
    // Runs from inside the rebuild and imitates a list that scrolls and reports a new range
    // halfway through. It returns early when no rebuild is in progress, since a range change then
    // is meant to store the position. The stored value is noted at once, because a later write
    // could hide a wrong one.
    section->duringRebuild = [this, &seenDuring, folder] (velmo::layout::NavigationList& l)
    {
        if (! section->isRebuilding())
            return;
        l.setViewPosition ({ 0, 300 });
        section->visibleRangeChanged (l, { 0, 0 }, { 0, 0 }, { 0, 5 });
        seenDuring.push_back (folder->get<int> ("lastScrollPosition"));
    };
    section->rebuildList();
    // The hook holds a reference to the local seenDuring, so it is removed before it could be
    // called again. It would also interfere with the range change made below.
    section->duringRebuild = nullptr;
    // Without these two checks the loop below would pass even if the hook had never run during the
    // rebuild.
    EXPECT_GT (section->rangeChangesDuringRebuild, 0);
    ASSERT_FALSE (seenDuring.empty());
    for (int seen : seenDuring)
        EXPECT_EQ (seen, 120);

    list().setViewPosition ({ 0, 80 });
    section->visibleRangeChanged (list(), { 0, 2 }, { 0, 2 }, { 0, 16 });
    // Compares with the position the list really has rather than with 80, so the check still holds
    // if the list limits the requested offset.
    EXPECT_EQ (folder->get<int> ("lastScrollPosition"), list().getViewPosition().y) << "outside a rebuild the position is kept";
}

TEST_F (Section, ItemEditsDuringABulkOperationRefreshOnceWhenItEnds)
{
    auto watched = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (velmo::mvc::ModelFactory::getInstance()->createModel ("genericListModel.xml"));
    ASSERT_NE (watched, nullptr);
    TestSectionSetup::current().items = presets (30);
    TestSectionSetup::current().observedList = watched;
    ASSERT_NE (open(), nullptr);

    // Baseline for the counts below, which are compared as differences because opening the section
    // may already have rebuilt the cell models.
    const int rebuildsBefore = section->rebuildCellModelsCalls;
    mainModel().set ("isBulkOpRunning", true);
    // Fifty edits over thirty items: the index wraps, so items 0 to 19 are renamed twice. The edit
    // number makes each name new, so no assignment repeats the value already there.
    for (int edit = 0; edit < 50; ++edit)
        TestSectionSetup::current().items[(size_t) (edit % 30)]->set ("name", "Renamed " + juce::String (edit));
    // Checked before flush(), which would run pending triggers. This shows that the edits did not
    // even schedule a refresh, not just that it has finished.
    EXPECT_FALSE (section->updateSelectionTrigger.isPending());
    EXPECT_FALSE (section->updateHeaderButtonsEnabledTrigger.isPending());
    watched->addListItem (presets (1).front(), nullptr); // the folder changes too
    flush();
    EXPECT_TRUE (section->isListUpdateDeferred()) << "a list of 30 waits for the end";
    EXPECT_FALSE (section->updateSelectionTrigger.isPending());
    // Second baseline, taken while the operation still runs, so that the rebuild at its end can be
    // counted apart from the one that led to the deferral.
    const int rebuildsDuring = section->rebuildCellModelsCalls;
    EXPECT_EQ (rebuildsDuring, rebuildsBefore + 1) << "only the deferred update looked at the items";

    // Clearing the flag must schedule the held-back refreshes by itself and drop the deferred mark
    // straight away; the work is done in the flush() that follows.
    mainModel().set ("isBulkOpRunning", false);
    EXPECT_TRUE (section->updateListTrigger.isPending());
    EXPECT_TRUE (section->updateSelectionTrigger.isPending());
    EXPECT_TRUE (section->updateHeaderButtonsEnabledTrigger.isPending());
    EXPECT_FALSE (section->isListUpdateDeferred());
    flush();
    EXPECT_EQ (section->rebuildCellModelsCalls, rebuildsDuring + 1) << "one updateList";
    EXPECT_FALSE (section->updateSelectionTrigger.isPending());
    EXPECT_FALSE (section->updateHeaderButtonsEnabledTrigger.isPending());

    // A removal from the folder list clears the selection before the update; an addition keeps it.
    modifiers = none;
    // Gives the folder changes below a selection to keep or to clear. Neither is followed by
    // flush(), so the clearing on removal has to happen within the call itself.
    section->cellClicked (list(), 0, 3);
    watched->addListItem (presets (1).front(), nullptr);
    EXPECT_EQ (selection()->getNumItems(), 1);
    watched->removeListItem (0, nullptr);
    EXPECT_EQ (selection()->getNumItems(), 0);
}

TEST_F (Section, CopiesToastWhatWentToTheClipboard)
{
    const juce::String live ("/media/p4/Presets/Live");
    auto& presetsProvider = *directory().getPresetsInfoProvider();
    TestSectionSetup::current().queries = &presetsProvider;
    ASSERT_NE (open(), nullptr);

    auto slot = setlist (live)->getItemUnchecked (0);
    slot->set ("name", "Lead");
    auto& retained = directory().getClipboardsState().getClipboard (presetsProvider, 0);
    // An emptied clipboard must produce no toast. The call on the next line leaves no trace in the
    // expected text at the end, which starts with the message for "Lead".
    retained.clear();
    section->showCopiedToClipboardToast (retained);
    ASSERT_TRUE (retained.copyItems ({ slot }, live));
    section->showCopiedToClipboardToast (retained);

    // Swaps the provider on the open section, so that it matches the clipboard filled next. A
    // single item is announced by its name; three are announced by their number and the plural
    // name of their kind.
    TestSectionSetup::current().queries = directory().getIRsInfoProvider();
    auto& irs = directory().getClipboardsState().getClipboard (*directory().getIRsInfoProvider(), 0);
    Items three;
    for (int i = 0; i < 3; ++i)
        three.push_back (velmo::mvc::ModelFactory::getInstance()->createModel ("irModel.xml"));
    ASSERT_TRUE (irs.copyItems (three, "local_ir_root"));
    section->showCopiedToClipboardToast (irs);
    flush();
    EXPECT_EQ (toasts.joinIntoString ("|"), "Directory: Lead copied to clipboard|Directory: 3 Impulse Responses copied to clipboard");

    // A kind number without a name gives an empty string, so callers get no failure for it.
    EXPECT_EQ (SectionBase::getItemKindName (2), "Velmo Capture");
    EXPECT_EQ (SectionBase::getItemKindName (7), "");
}

TEST_F (Section, LikeSelectedTwiceAddsThenRemovesFavourites)
{
    const juce::String live ("/media/p4/Presets/Live");
    Items saved;
    // Picks two slots that are saved and not yet favourites. Both must start in the same state,
    // because the first pass of the loop expects the action to like them and the second to unlike
    // them.
    for (const auto& slot : setlist (live)->getItems())
        if (slot->get<bool> ("isSaved") && ! slot->get<bool> ("isFavorite") && saved.size() < 2)
            saved.push_back (slot);
    ASSERT_EQ (saved.size(), 2u);
    TestSectionSetup::current().items = saved;
    TestSectionSetup::current().queries = directory().getPresetsInfoProvider();
    ASSERT_NE (open(), nullptr);

    EXPECT_TRUE (section->getLikeState()) << "nothing selected: the button has the unlike look";
    section->performAction ("likeSelected", {});
    EXPECT_TRUE (section->getLikeState()) << "nothing selected: nothing happens";

    // Selects both items through the section's own action. The like state is computed from this
    // selection, and it turns false because neither item is a favourite.
    section->performAction ("clickSelectionCheckbox", {});
    ASSERT_EQ (selection()->getNumItems(), 2);
    flush();
    EXPECT_FALSE (section->getLikeState()) << "neither is a favourite";
    auto like = std::dynamic_pointer_cast<juce::Button> (section->getComponent ("likeButton"));
    ASSERT_NE (like, nullptr);

    // The order matters: the second pass needs the favourites the first one created. The section
    // is never told which way to go; it derives that from the state of the selected items.
    for (bool favourite : { true, false })
    {
        SCOPED_TRACE (favourite ? "like" : "unlike");
        // Remembers how many such requests were sent so far, so that sent() returns only those of
        // this pass. Two selected items must lead to one request, not one each.
        const auto requests = mark (Type::RecentsFavorites);
        section->performAction ("likeSelected", {});
        ASSERT_TRUE (unitReceived (Type::RecentsFavorites, requests + 1));
        const auto request = sent<pb::RecentsFavoritesMessage> (Type::RecentsFavorites, requests);
        ASSERT_EQ (request.size(), 1u);
        EXPECT_TRUE (request[0].is_favorites());
        // The unit's answers to both requests come back later: the state they leave is the one asked for.
        EXPECT_TRUE (until ([&] {
            // Waits until both items carry the requested state. Without the wait the next pass
            // could read the old flags and ask for the wrong direction.
            return std::all_of (saved.begin(), saved.end(), [&] (const auto& item) { return item->template get<bool> ("isFavorite") == favourite; });
        }));
        EXPECT_EQ (section->getLikeState(), favourite);
        EXPECT_EQ (like->getToggleState(), favourite) << "the button shows the state before the change was inverted";
    }
    EXPECT_EQ (selection()->getNumItems(), 2) << "outside the favourites list the selection stays";
}

TEST_F (Section, ModelAndNotificationReactions)
{
    TestSectionSetup::current().items = presets (5);
    ASSERT_NE (open(), nullptr);
    observe ({ "selectedItemChangedNotification" });

    // The new-downloads LED follows the cloud model.
    auto led = std::dynamic_pointer_cast<velmo::layout::DrawableLed> (section->getComponent ("newDownloadsAvailable"));
    ASSERT_NE (led, nullptr);
    auto cloud = mainModel().getSubModel ("cloud");
    cloud->set ("downloadsRefreshLedShouldBeLit", true);
    EXPECT_TRUE (led->getState());
    cloud->set ("downloadsRefreshLedShouldBeLit", false);
    EXPECT_FALSE (led->getState());

    // Another sidebar selection reloads the section and says so.
    modifiers = none;
    section->cellClicked (list(), 0, 1);
    // Baseline for both changes below, whose expected counts add up: one rebuild after the sidebar
    // selection, two after the sort change. Neither is followed by flush(), so the rebuilds must
    // happen during the set calls.
    const int rebuilds = section->rebuildCellModelsCalls;
    mainModel().getSubModel ("directoryBrowser")->set ("selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/1_q");
    EXPECT_TRUE (posted.contains ("selectedItemChangedNotification"));
    EXPECT_EQ (section->rebuildCellModelsCalls, rebuilds + 1);

    // A sort change clears the selection and rebuilds at once.
    mainModel().getSubModel ("directory")->set ("sortModePresetsNoBanks", "Date");
    EXPECT_EQ (selection()->getNumItems(), 0);
    EXPECT_EQ (section->rebuildCellModelsCalls, rebuilds + 2);

    // The cloud folders' refresh shows the overlay until it ends.
    const auto notify = [this] (const char* name)
    {
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (name));
        flush();
    };
    notify ("willUpdateCloudFoldersNotification");
    EXPECT_TRUE (visible (*section, "cloudRefreshingOverlay"));
    notify ("cloudFoldersUpdatedNotification");
    EXPECT_FALSE (visible (*section, "cloudRefreshingOverlay"));
}

TEST_F (Section, TheCheckboxShowsTheSelectionAgainstTheSectionsCount)
{
    TestSectionSetup::current().items = presets (10);
    ASSERT_NE (open(), nullptr);
    auto box = checkbox();
    ASSERT_NE (box, nullptr);
    ASSERT_TRUE (box->isViewLoaded());
    EXPECT_EQ (box->totalItemCount, 10) << "the rebuild hands the count over";

    // Describes the box as the names of its visible parts, a bar and the label's text. The text is
    // read even when the label is hidden, which is why the first check expects no names but still
    // "Select All".
    const auto state = [&]
    {
        juce::StringArray shown;
        for (const char* name : { "noItemsSelectedIcon", "someItemsSelectedIcon", "allItemsSelectedIcon", "selectAllLabel", "numSelectedLabel" })
            if (visible (*box, name))
                shown.add (name);
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (box->getComponent ("numSelectedLabel"));
        return shown.joinIntoString (",") + " | " + (label != nullptr ? label->getText() : juce::String ("?"));
    };
    box->updateCheckbox();
    EXPECT_EQ (state(), " | Select All") << "nothing selected, the pointer away: nothing shows";

    // Two entries, the second marked as an empty slot. The label must say 1 and the icon must be
    // the partial one, since 1 is less than the 10 items of the section.
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 1 }, false), nullptr);
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 2 }, true), nullptr);
    flush();
    EXPECT_EQ (state(), "someItemsSelectedIcon,numSelectedLabel | 1 selected") << "an empty slot is not counted";

    // Called twice on purpose: with a partial selection the first call only clears it, and the
    // second selects all ten.
    section->performAction ("clickSelectionCheckbox", {});
    section->performAction ("clickSelectionCheckbox", {});
    flush();
    EXPECT_EQ (state(), "allItemsSelectedIcon,numSelectedLabel | 10 selected");

    // While the cloud folders refresh the box takes no clicks.
    auto zone = box->getComponent ("mouseTriggerZone");
    ASSERT_NE (zone, nullptr);
    manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("willUpdateCloudFoldersNotification"));
    flush();
    // Both start as true, so the false values checked below must have been written by the call,
    // which returns its answers through these references.
    bool self = true, children = true;
    zone->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("cloudFoldersUpdatedNotification"));
    flush();
    zone->getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_TRUE (children);
}
} // namespace

namespace
{
TEST_F (Section, ActionsAndShortcutsReachTheSectionsOperations)
{
    TestSectionSetup::current().items = presets (3);
    ASSERT_NE (open(), nullptr);

    // Each action name with the call it must leave in the section's log. shareSelected is
    // accepted, as performAction returns true, but records nothing.
    const std::pair<const char*, const char*> actions[] = {
        { "showContextMenu", "menu -1" }, { "shareSelected", "" },      { "copySelected", "copy" },      { "pasteSelected", "paste" },
        { "moveSelectedToFolder", "move" }, { "saveSelectedToFolder", "save" }, { "editSelected", "edit" },
        { "cloudUploadSelected", "upload" }, { "downloadSelected", "download" }, { "deleteSelected", "delete" },
        { "browseToSelected", "browse" },   { "showFilterWindow", "filter" },
    };
    for (const auto& [action, call] : actions)
    {
        SCOPED_TRACE (action);
        section->calls.clear();
        EXPECT_TRUE (section->performAction (action, {}));
        EXPECT_EQ (section->calls.joinIntoString (","), call);
    }

    // Empties the log before sending, so the returned text holds only the calls this one
    // notification caused. Several calls would be joined by commas and fail the comparison.
    const auto post = [this] (const char* name, const juce::var& payload = {})
    {
        section->calls.clear();
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
        flush();
        return section->calls.joinIntoString (",");
    };
    EXPECT_EQ (post ("copyShortcutKeysPressedNotification"), "copy");
    EXPECT_EQ (post ("cutShortcutKeysPressedNotification"), "cut");
    EXPECT_EQ (post ("pasteShortcutKeysPressedNotification"), "paste");
    EXPECT_EQ (post ("backspaceKeyPressedNotification"), "delete");
    EXPECT_EQ (post ("returnKeyPressedNotification", "slot 2"), "activate slot 2") << "a local folder activates";
    // Changed while the section is open: the kind of folder is looked up when the key is pressed,
    // not remembered from opening.
    TestSectionSetup::current().cloudFolder = true;
    EXPECT_EQ (post ("returnKeyPressedNotification", "slot 2"), "download") << "a cloud folder downloads";

    // A drop on a tree row reaches the section with the row and the drag's description; another
    // payload does nothing.
    using Drop = velmo::malvor::common::DirectoryBrowserViewController::DragAndDropNotificationData;
    // The var keeps the new object alive by reference counting, so nothing here deletes it.
    EXPECT_EQ (post ("performDragAndDropNotification", juce::var (new Drop ("/treeRoot/PRESETS/Live", "dragged"))),
               "drop /treeRoot/PRESETS/Live dragged");
    EXPECT_EQ (post ("performDragAndDropNotification", "not a drop"), "");

    // The file-limit warning, but not during a bulk operation.
    auto view = section->getView();
    // The folder is already full when the bulk operation is on, so the unchanged style shows the
    // warning being held back. The same notification after the operation then turns the button
    // yellow, and once more after the folder has room again to restore its look.
    TestSectionSetup::current().folderFull = true;
    mainModel().set ("isBulkOpRunning", true);
    post ("checkFileLimitsNotification");
    // Reads the style set on the layout node if there is one and otherwise the component's own
    // property. "?" means the button has no layout node.
    const auto styleOf = [&]() -> juce::String
    {
        auto [node, found] = section->getLayoutNode ("downloadButtonCloud");
        if (! found || node == nullptr)
            return "?";
        if (auto value = node->getViewModelProperty ("styleName"))
            return value->toString();
        return section->getComponent ("downloadButtonCloud")->getProperties()["styleName"].toString();
    };
    EXPECT_EQ (styleOf(), "directoryDownloadButton") << "as its appearance left it";
    mainModel().set ("isBulkOpRunning", false);
    post ("checkFileLimitsNotification");
    EXPECT_EQ (styleOf(), "alertYellowButton");
    TestSectionSetup::current().folderFull = false;
    post ("checkFileLimitsNotification");
    EXPECT_EQ (styleOf(), "directoryDownloadButton");
}

TEST_F (Section, ACloudFolderFollowsItsTransfers)
{
    auto items = presets (3);
    // Links the second item to the transfer made below, whose id is the same text. The other two
    // items get no such id here.
    items[1]->set ("cloudProductId", "p-2");
    TestSectionSetup::current().items = items;
    TestSectionSetup::current().cloudFolder = true;
    ASSERT_NE (open(), nullptr);
    auto transfers = mainModel().getSubModel ("directory")->getSubModel<velmo::mvc::ListModelNode> ("cloudTransferState");
    ASSERT_NE (transfers, nullptr);

    const int rebuilds = section->listRebuilds;
    auto transfer = velmo::mvc::ModelFactory::getInstance()->createModel ("cloudTransferStateItem.xml");
    transfer->set ("id", "p-2");
    transfers->addListItem (transfer, nullptr);
    EXPECT_EQ (section->listRebuilds, rebuilds + 1) << "a new transfer rebuilds the list at once";

    // Forgets the cells filled by the rebuild above, so that what follows counts only the state
    // change. Exactly one entry, for row 1, means the transfer's id was matched to that item and
    // the other cells were left alone.
    section->fills.clear();
    transfer->set ("state", 1);
    EXPECT_EQ (section->fills.size(), 1u);
    EXPECT_EQ (section->fills.count (1), 1u) << "the cell of the item with that product refreshes";

    EXPECT_FALSE (visible (*section, "cloudOperationView"));
    transfers->set ("isUploading", true);
    EXPECT_TRUE (visible (*section, "cloudOperationView")) << "an upload shows the cloud operation view";
    transfers->set ("isUploading", false);
    EXPECT_TRUE (visible (*section, "cloudOperationView")) << "its end changes nothing";
    transfers->set ("isUploading", false);
    transfers->clearListItems (nullptr);
}
} // namespace
