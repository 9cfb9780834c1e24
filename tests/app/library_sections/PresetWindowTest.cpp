// The preset slot window over a booted unit whose library holds "My Presets", "Live" and three
// setlists of the test's ("Setlist 1" with its last three slots empty, "Full" with none, "Gig"
// with "Lead" in 1H): the labels and the verb, the three pastes as the unit's library holds
// them after, the overwrite and not-enough questions, the close two seconds later on a stepped
// interface clock with the toast text, the cells, bank headers, locks, tooltips and banner,
// the target tree, the screenshot, and every way the presets section opens the window.
#include "SectionFixture.h"
#include "DialogReading.h"

#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/directory/PresetWindowViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/LayoutStepClock.h"
#include "support/SamePixels.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Presets = velmo::malvor::common::DirectoryPresetsViewController;
using Window = velmo::malvor::common::PresetWindowViewController;
using velmo::malvor::common::layout::DirectoryEntryCell;
using velmo::malvor::common::layout::paletteColour;

namespace
{
// Folders are named in two ways in these tests: by these keys in the library and in setlist(), and
// by a path such as "/treeRoot/PRESETS/Live" in the sidebar and in the window's tree.
const juce::String mine ("/media/p4/Presets/My Presets"), live ("/media/p4/Presets/Live"), factoryKey ("/opt/brantel/Factory Library");
const juce::String setlist1 ("/media/p4/Presets/Setlist 1"), full ("/media/p4/Presets/Full"), gig ("/media/p4/Presets/Gig");
// The two values lay out the same 256 slots differently: with the first the window shows 32 banks
// of 8, with the second 64 banks of 4.
constexpr int plainModes = 0x012, scenePresetModes = 0x015;

// Runs the window on a clock that moves only when a test steps it. pasteInto() is the usual way
// in; after that the tests click cells or run actions, then compare the window, the browser's
// model and the unit's library.
class PresetWindow : public SectionFixture, public DialogReading
{
protected:
    void SetUp() override
    {
        // Installed before the base fixture boots the application, so that what is created during
        // the boot already runs on the stepped clock.
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        SectionFixture::SetUp();
        // The standard unit: eight footswitches, a bank of eight slots.
        if (main != nullptr)
            main->getMainModel()->getSubModel ("scenes")->set ("numFootswitches", 8);
    }

    // Takes things down in reverse: the section's reference first, then the booted application,
    // and the clock last.
    void TearDown() override
    {
        presets.reset();
        SectionFixture::TearDown();
        // The clock is a member of this fixture, so the global pointer has to be cleared before
        // the fixture is destroyed, but only after the controllers that may still use it are gone.
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    /** A setlist of the unit holding the presets "P" + slot in the slots from `from` to `to`. */
    static pb::FolderInfo folderOf (const juce::String& key, const char* name, int from, int to)
    {
        pb::FolderInfo folder;
        folder.set_key (key.toStdString());
        folder.set_name (name);
        folder.set_parent_key ("presets");
        // The end is exclusive: 0 to 253 fills slots 0 to 252 and leaves 253, 254 and 255 empty,
        // while 20 to 23 gives P20, P21 and P22.
        for (int i = from; i < to; ++i)
            *folder.add_files() = Library::product ((key + "/P" + juce::String (i) + ".pb").toStdString(), ("P" + juce::String (i)).toStdString(), i);
        return folder;
    }

    // The setlists go into the library before the application connects, so it meets them as part
    // of what the unit already holds.
    void beforeConnect() override
    {
        library.addFolder (0, folderOf (setlist1, "Setlist 1", 0, 253));
        library.addFolder (0, folderOf (full, "Full", 0, 256));
        // "Lead" goes into slot 7, the eighth of the first bank, which the window shows as 1H. The
        // other three lie in the third bank, at 3E, 3F and 3G.
        auto gigFolder = folderOf (gig, "Gig", 20, 23);
        *gigFolder.add_files() = Library::product ((gig + "/Lead.pb").toStdString(), "Lead", 7);
        library.addFolder (0, gigFolder);
    }

    /** The presets section over the sidebar item, as the directory opens it. */
    std::shared_ptr<Presets> openAt (const juce::String& treePath, int modes = plainModes)
    {
        // Modes and sidebar selection are written before the section is created, so it starts out
        // with both.
        main->getMainModel()->set<int> ("availableModes", modes);
        browser()->set ("selectedPresetItem", treePath);
        presets = std::dynamic_pointer_cast<Presets> (manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryPresetsViewController.xml").attachedToRoot().asModal()));
        flush();
        return presets;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    Clipboards::Clipboard& clipboard (int role) { return directory().getClipboardsState().getClipboard (*directory().getPresetsInfoProvider(), role); }
    std::shared_ptr<velmo::mvc::ModelNode> slot (const juce::String& key, int index) { return setlist (key)->getItemUnchecked (index); }
    /** Presets of "Setlist 1" ("P" and the slot), to be copied elsewhere. */
    Items sources (std::initializer_list<int> indices)
    {
        Items items;
        for (int i : indices)
            items.push_back (slot (setlist1, i));
        return items;
    }

    /** Ctrl-V in the section's folder with the copies on the retained clipboard and no slot chosen. */
    std::shared_ptr<Window> pasteInto (const juce::String& treePath, const Items& copies, const juce::String& sourceKey, bool cut = false)
    {
        // The section is opened first because the paste goes to the folder it shows. A null result
        // from this helper stops the calling test at its first assertion.
        if (openAt (treePath) == nullptr)
            return nullptr;
        // A cut and a copy fill the same clipboard. Which of the two it was decides later whether
        // the window says "Place" or "Paste" and whether the source slots are emptied.
        if (! (cut ? clipboard (0).cutItems (copies, sourceKey) : clipboard (0).copyItems (copies, sourceKey)))
            return nullptr;
        // With no slot chosen the paste has no target of its own, so the window opens even for a
        // single preset.
        selection()->clearListItems (nullptr);
        presets->pasteItems();
        return shown();
    }

    // Returns the window only once its slot list exists, so the tests can use the list without
    // checking it. After a close the result is null.
    std::shared_ptr<Window> shown()
    {
        flush();
        auto window = Window::fromChild (manager.getRootViewController()->findChild (juce::Identifier (Window::windowName)));
        return window != nullptr && window->getSlotList() != nullptr ? window : nullptr;
    }

    // Searches the whole tree below the root, unlike shown(), because a question may be attached
    // below the window. It counts only once its view is loaded.
    std::shared_ptr<velmo::mvc::ViewController> dialog (const char* name)
    {
        flush();
        auto found = manager.getRootViewController()->findDescendant (juce::Identifier (name));
        return found != nullptr && found->isViewLoaded() ? found : nullptr;
    }

    /** A click on the slot (bank from 1, letter), as the list reports it. */
    static void choose (Window& window, int bank, char letter)
    {
        // The bank counts from 1 and the list from 0. With eight slots to a bank, 2B becomes
        // section 1, row 1, which is slot 1 * 8 + 1 = 9.
        window.cellClicked (*window.getSlotList(), bank - 1, letter - 'A');
        flush();
    }

    // Finds a cell the list already has, unlike getCell(), which the tests use to have one made.
    // Row -1 addresses the bank's header.
    static DirectoryEntryCell* cellAt (Window& window, juce::int64 section, juce::int64 row)
    {
        return dynamic_cast<DirectoryEntryCell*> (window.getSlotList()->findCell ({ section, row }));
    }

    // A missing cell and a missing label both give "(none)", so a failed lookup shows up as a
    // wrong text.
    static juce::String element (DirectoryEntryCell* cell, const char* key)
    {
        auto* label = cell != nullptr ? cell->getLabel (key) : nullptr;
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    std::shared_ptr<velmo::mvc::ListModelNode> pastePathsOf (Window&) const
    {
        // The chosen targets are kept in the browser's model, one item for each slot chosen so
        // far. Their number tells whether a click was accepted, ignored or taken back.
        return std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (browser()->getSubModel ("selectedPastePaths"));
    }

    /** What the main view controller says while the unit asks the user to confirm. */
    void notify (const char* name)
    {
        // The notification takes the place of the main view controller's. No confirmation request
        // from the unit is involved, so the tests decide when the question appears and how it is
        // answered.
        velmo::mvc::Notification notification;
        notification.setName (name);
        manager.getNotificationManager()->sendNotification (notification);
        flush();
    }

    // Read from the model, where the text appears only as the window closes. It is still empty
    // while the two seconds run.
    juce::String toast() const { return main->getMainModel()->get ("postBulkOpToastMessage").toString(); }

    // Steps are in milliseconds, so waits of several seconds cost the test no real time.
    LayoutStepClock clock;
    std::shared_ptr<Presets> presets;
};

/** A library whose two setlists are full. */
class PresetWindowFullLibrary : public PresetWindow
{
protected:
    // Does not call the PresetWindow version: its "Setlist 1" has three empty slots, and with it
    // the library would not be full.
    void beforeConnect() override
    {
        library.addFolder (0, folderOf (mine, "My Presets", 0, 256));
        library.addFolder (0, folderOf (live, "Live", 0, 256));
    }
};
} // namespace

//==============================================================================
TEST_F (PresetWindow, ChosenSlotsTakeThePresetsInOrderAndTheWindowClosesTwoSecondsLater)
{
    auto window = pasteInto ("/treeRoot/PRESETS/My Presets", sources ({ 1, 2, 3 }), setlist1);
    ASSERT_NE (window, nullptr);
    // As many slots can be chosen as presets were copied, and the paste starts when the last of
    // them is placed.
    EXPECT_EQ (window->maxSelections, 3);
    EXPECT_EQ (text (*window, "headerLabel"), "Pick a slot for 3 Presets");
    EXPECT_EQ (text (*window, "pasteInfoLabel"), "Paste the Presets one by one above, or choose one of these quick options:");
    EXPECT_EQ (text (*window, "slotsLabel"), "Paste consecutively from the first empty slot onwards");

    const auto files = mark (Type::File);
    choose (*window, 2, 'B');
    // 5A is slot 4 * 8 = 32. With two of three presets placed, the header stops counting and names
    // the one that is left.
    choose (*window, 5, 'A');
    EXPECT_EQ (text (*window, "headerLabel"), "Pick a slot for P3");
    EXPECT_EQ (element (cellAt (*window, 1, 1), "name"), "P1") << "the preview of the first preset";
    // The preview lives in the cell alone; a dash stands for a slot that is empty in the unit's
    // library.
    EXPECT_EQ (slots (mine, { 9, 32 }), "-,-") << "nothing pasted before the last slot is chosen";
    choose (*window, 1, 'C');
    EXPECT_EQ (text (*window, "headerLabel"), "");
    // The presets follow the order of the clicks, not of the slots: 2B, 5A and 1C are slots 9, 32
    // and 2, so P3 lands in front of the other two.
    ASSERT_TRUE (until ([&] { return slots (mine, { 9, 32, 2 }) == "P1,P2,P3"; }));
    EXPECT_GT (mark (Type::File), files);

    // The paste wait: the quick options off, further clicks ignored, closed 2000 ms later.
    EXPECT_TRUE (window->isPasteInProgress());
    EXPECT_FALSE (enabled (*window, "slotsButton"));
    EXPECT_FALSE (enabled (*window, "touchingSlotsButton"));
    choose (*window, 3, 'A');
    EXPECT_EQ (pastePathsOf (*window)->getNumItems(), 3) << "a click while the paste runs is ignored";
    // One millisecond short of the limit the window must still be there; the single step after it
    // makes up the 2000.
    clock.step (1999);
    EXPECT_NE (shown(), nullptr);
    clock.step (1);
    EXPECT_EQ (shown(), nullptr);
    EXPECT_EQ (toast(), "3 Presets copied to My Presets");
}

// Two separate questions are involved: the application's own alert before anything is overwritten,
// and the unit's confirmation, which arrives while the close is already being timed and is played
// by notifications here.
TEST_F (PresetWindow, AnOverwriteIsAskedAndTheUnitsConfirmationHoldsTheClose)
{
    auto window = pasteInto ("/treeRoot/PRESETS/My Presets", sources ({ 1, 2, 3 }), setlist1);
    ASSERT_NE (window, nullptr);
    // 1F holds "Clean": the third click asks, cancel keeps the three choices.
    choose (*window, 2, 'B');
    // 1F is slot 5. Choosing a taken slot raises no question by itself; the alert comes with the
    // third choice, when the paste would start.
    choose (*window, 1, 'F');
    choose (*window, 1, 'C');
    auto question = dialog ("yesCancelAlert");
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (text (*question, "messageLabel"), "At least one preset will be overwritten.");
    click (*question, "cancelButton");
    EXPECT_EQ (dialog ("yesCancelAlert"), nullptr);
    EXPECT_EQ (element (cellAt (*window, 0, 5), "overwrite"), "Overwrite") << "Clean is shown as overwritten";
    EXPECT_FALSE (window->isPasteInProgress());
    ASSERT_NE (pastePathsOf (*window), nullptr);
    EXPECT_EQ (pastePathsOf (*window)->getNumItems(), 3);

    // Yes pastes; the unit asks for a confirmation, which stops the close; OK starts it again.
    window->performAction ("performPaste", {});
    // The three choices are still in place after the cancel, so "performPaste" tries them again
    // without new clicks and raises the question anew.
    question = dialog ("yesCancelAlert");
    ASSERT_NE (question, nullptr);
    click (*question, "yesButton");
    // P2 now sits in slot 5, where "Clean" was.
    ASSERT_TRUE (until ([&] { return slots (mine, { 9, 5, 2 }) == "P1,P2,P3"; }));
    // The timer has to be running at this point, or finding it stopped after the notification
    // would prove nothing.
    ASSERT_TRUE (window->isTimerRunning());
    notify ("confirmationMessageReceivedNotification");
    flush();
    EXPECT_FALSE (window->isTimerRunning());
    // Well past the 2000 ms: while the unit's question is open, time going by does not close the
    // window.
    clock.step (3000);
    EXPECT_NE (shown(), nullptr);
    notify ("confirmationMessageOkSelectedNotification");
    flush();
    // The OK has started the wait again, and stepping its full length closes the window.
    clock.step (2000);
    EXPECT_EQ (shown(), nullptr);
}

TEST_F (PresetWindow, ConsecutivePastesSkipLockedSlotsAndStopAtTheEnd)
{
    // Four from 1G in "Gig", whose 1H holds "Lead", one of the four: 1G, 2A, 2B, 2C.
    auto window = pasteInto ("/treeRoot/PRESETS/Gig", { slot (gig, 7), slot (gig, 20), slot (gig, 21), slot (gig, 22) }, gig);
    ASSERT_NE (window, nullptr);
    // Checked first, because the next lines index slot 7 directly.
    ASSERT_GT (window->getSlots().size(), 7u);
    // 1H holds "Lead", which is itself among the presets being placed. Its slot is locked so that
    // none of the others can land on it.
    EXPECT_TRUE (window->getSlots()[7].isLocked);
    EXPECT_EQ (cellAt (*window, 0, 7)->stateColours[0].fill, paletteColour (3)) << "a locked slot is dimmed";
    choose (*window, 1, 'H');
    EXPECT_EQ (pastePathsOf (*window)->getNumItems(), 0) << "a locked slot cannot be chosen";

    // Only switches the mode on. The next click then gives the starting slot and sets off the
    // whole paste, with no further choices needed.
    window->performAction ("pasteToFirstChosenSlot", {});
    EXPECT_TRUE (window->isConsecutiveMode());
    choose (*window, 1, 'G');
    // Starting at 1G, slot 6, the paste steps over the locked slot 7 and continues with 8, 9 and
    // 10.
    ASSERT_TRUE (until ([&] { return slots (gig, { 6, 8, 9, 10 }) == "Lead,P20,P21,P22"; }));
    EXPECT_EQ (toast(), "") << "no toast before the window closes";
    clock.step (2000);
    flush();
    EXPECT_EQ (toast(), "4 Presets copied to Gig");

    // Three from the last slot: one target only, so "Not Enough Slots" and the choice cleared.
    window = pasteInto ("/treeRoot/PRESETS/My Presets", sources ({ 1, 2, 3 }), setlist1);
    ASSERT_NE (window, nullptr);
    window->performAction ("pasteToFirstChosenSlot", {});
    window->performAction ("pasteToFirstChosenSlot", {});
    EXPECT_FALSE (window->isConsecutiveMode()) << "twice is off again";
    // The action is a toggle. After on and off, this third call leaves the mode on for the click
    // that follows.
    window->performAction ("pasteToFirstChosenSlot", {});
    const auto files = mark (Type::File);
    // Section 31, row 7 is slot 31 * 8 + 7 = 255, the last one. Three presets need three targets
    // from here and there is only one.
    window->cellClicked (*window->getSlotList(), 31, 7);
    auto alert = dialog ("okAlert");
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (text (*alert, "titleLabel1"), "Not Enough Slots");
    EXPECT_EQ (pastePathsOf (*window)->getNumItems(), 0);
    EXPECT_FALSE (window->isPasteInProgress());
    // The refusal comes before anything is sent: the unit does not get even the one preset that
    // would fit.
    EXPECT_EQ (mark (Type::File), files);
}

TEST_F (PresetWindow, FirstEmptySlotsAskWhenTheyAreTooFewAndACutIsMoved)
{
    // Five into the three empty slots of "Setlist 1": the question with 5 and 3, yes pastes three.
    auto window = pasteInto ("/treeRoot/PRESETS/Setlist 1", sources ({ 1, 2, 3, 4, 5 }), setlist1);
    ASSERT_NE (window, nullptr);
    // Slots 253 to 255 are the only empty ones, so five presets meet three targets and the window
    // asks first.
    window->performAction ("pasteToFirstEmptySlot", {});
    auto question = dialog ("yesCancelAlert");
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (text (*question, "titleLabel2"), "Setlist to paste all 5 copied Presets.");
    EXPECT_EQ (text (*question, "messageLabel"), "Do you want to paste 3 Presets?");
    click (*question, "yesButton");
    // The first three copies are taken in their order; P4 and P5 are left out.
    ASSERT_TRUE (until ([&] { return slots (setlist1, { 253, 254, 255 }) == "P1,P2,P3"; }));
    // Counts what was really pasted and not the five that were copied; the toast below gives the
    // same number.
    EXPECT_EQ (window->getPastedCount(), 3);
    clock.step (2000);
    flush();
    EXPECT_EQ (toast(), "3 Presets copied to Setlist 1");

    // A cut reads "Place" and is "moved": Crunch and Clean go from My Presets to Live's first empty slots.
    window = pasteInto ("/treeRoot/PRESETS/Live", { slot (mine, 0), slot (mine, 5) }, mine, true);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (text (*window, "pasteInfoLabel"), "Place the Presets one by one above, or choose one of these quick options:");
    EXPECT_EQ (text (*window, "touchingSlotsLabel"), "Place consecutively from the\nfirst chosen slot onwards");
    window->performAction ("pasteToFirstEmptySlot", {});
    // Waits for both halves of the move, the arrival in "Live" and the emptying of slots 0 and 5
    // in "My Presets", since the first can be seen before the second.
    ASSERT_TRUE (until ([&] { return slots (live, { 1, 2 }) == "Crunch,Clean" && slots (mine, { 0, 5 }) == "-,-"; }));
    clock.step (2000);
    flush();
    EXPECT_EQ (toast(), "2 Presets moved to Live");
}

TEST_F (PresetWindow, CellsHeadersTooltipsAndTheFullBanner)
{
    auto window = pasteInto ("/treeRoot/PRESETS/Gig", { slot (gig, 7), slot (gig, 20), slot (gig, 21) }, gig);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getNumSections(), 32);
    EXPECT_EQ (window->getNumRows(), 8);
    auto* list = window->getSlotList();
    // Section 1, row 5 is slot 1 * 8 + 5 = 13, shown as 2F: second bank, sixth letter.
    auto thirteen = window->getCell (*list, { 1, 5 });
    auto* cell = dynamic_cast<DirectoryEntryCell*> (thirteen.get());
    ASSERT_NE (cell, nullptr);
    EXPECT_EQ (element (cell, "PresetAddress"), "2F") << "slot 13";
    EXPECT_EQ (cell->getCellWidth(), 406);
    EXPECT_EQ (cell->getCellHeight(), 34);
    EXPECT_EQ (element (cell, "name"), "Empty");
    EXPECT_EQ (element (cell, "overwrite"), "Add here");
    // The tooltip names the preset that the next click would place and its position in the row,
    // here the first of three.
    EXPECT_EQ (cell->getLabel ("name")->getTooltip(), "Pick a slot for 'Lead' (1/3)");
    thirteen.reset();

    // Row -1 of a section is its bank header, made from the same cell class as the slots but two
    // pixels wider.
    auto* bank = dynamic_cast<DirectoryEntryCell*> (list->findCell ({ 1, -1 }));
    ASSERT_NE (bank, nullptr);
    EXPECT_EQ (bank->getCellWidth(), 408);
    EXPECT_EQ (element (bank, "BankText"), "BANK 2");
    EXPECT_EQ (element (bank, "BankNum"), "2");
    EXPECT_EQ (bank->getLabel ("BankNum")->getX() - bank->getLabel ("BankText")->getX(), 346) << "the large number on the right";

    // The name label only shows: a cell's "Empty" and previews never rename the library's presets.
    choose (*window, 1, 'A');
    EXPECT_EQ (element (cellAt (*window, 0, 0), "name"), "Lead");
    // One name is looked up in three places: the cell shows the preview, while the unit's library
    // and the application's model must both stay as they were.
    EXPECT_EQ (slots (gig, { 0, 7 }), "-,Lead");
    EXPECT_FALSE (slot (gig, 0)->get<bool> ("isSaved"));
    for (const char* shownName : { "Lead", "Empty" })
        EXPECT_NE (slot (gig, 0)->get ("name").toString(), shownName);

    // A cell made again by scrolling keeps its slot's lock.
    window->scrollToBank (20, false);
    flush();
    // Going twenty banks down and back takes the first bank out of view, so its cells have to be
    // set up again.
    window->scrollToBank (0, false);
    flush();
    auto again = window->getCell (*list, { 0, 7 });
    ASSERT_GT (window->getSlots().size(), 7u);
    EXPECT_TRUE (window->getSlots()[7].isLocked);
    window->cellClicked (*list, 0, 7);
    flush();
    // The one choice is 1A from above; the click on the locked 1H has added nothing.
    EXPECT_EQ (pastePathsOf (*window)->getNumItems(), 1) << "still not choosable";
    again.reset();

    // A mode with presets on the second footswitch row: 64 banks of 4, the slots from E.
    main->getMainModel()->set<int> ("availableModes", scenePresetModes);
    // 64 banks of 4 are the same 256 slots. The letters start at E, so the second bank's first
    // slot reads 2E instead of 2A.
    EXPECT_EQ (window->getNumSections(), 64);
    EXPECT_EQ (window->getNumRows(), 4);
    auto second = window->getCell (*list, { 1, 0 });
    EXPECT_EQ (element (dynamic_cast<DirectoryEntryCell*> (second.get()), "PresetAddress"), "2E");
    second.reset();
    // Back to banks of eight before the window's height is measured.
    main->getMainModel()->set<int> ("availableModes", plainModes);

    // "Full": the banner grows the window by 40 once, and shrinks it back once for My Presets.
    const auto height = [&] (const char* name) { return window->getView()->getNodeBounds (name).items[3].number; };
    // Positions are measured inside the panel, so they do not change when the panel itself moves
    // on the screen. A missing component gives -1, which matches none of the expected values.
    const auto top = [&] (const char* name) {
        auto* panel = window->getComponent ("presetWindow").get();
        auto* component = window->getComponent (name).get();
        return panel != nullptr && component != nullptr ? panel->getLocalArea (component, component->getLocalBounds()).getY() : -1;
    };
    const int treeTop = top ("presetsBrowser");
    EXPECT_EQ (treeTop, 53 + 8) << "the body starts below the header";
    // The state is 0 with no banner, 1 when the chosen setlist is full and 2 when the whole
    // library is full.
    EXPECT_EQ (window->getFullState(), 0);
    EXPECT_EQ (height ("presetWindow"), 577.0);
    // Writes the property that a choice in the window's tree sets, so the target changes without a
    // click.
    browser()->set ("selectedPasteItem", "/treeRoot/PRESETS/Full");
    flush();
    EXPECT_EQ (window->getFullState(), 1);
    EXPECT_EQ (height ("presetWindow"), 617.0);
    EXPECT_EQ (top ("presetsBrowser"), treeTop + 40) << "the banner pushes the body down";
    EXPECT_EQ (height ("setlistOrPresetsFullBanner"), 40.0);
    EXPECT_EQ (text (*window, "messageMultiLabel"), "Setlist full. Remove or overwrite existing Presets, or create a new Setlist.");
    EXPECT_FALSE (enabled (*window, "slotsButton"));
    browser()->set ("selectedPasteItem", "/treeRoot/PRESETS/My Presets");
    // Returning to a setlist with room must take off exactly the 40 that were added: 617 goes back
    // to 577, for the panel and its container alike.
    flush();
    EXPECT_EQ (window->getFullState(), 0);
    EXPECT_EQ (height ("presetWindow"), 577.0);
    EXPECT_EQ (height ("container"), 577.0);
    EXPECT_TRUE (enabled (*window, "slotsButton"));
}

TEST_F (PresetWindow, TheTreeOffersTheUsersFoldersOnly)
{
    auto window = pasteInto ("/treeRoot/PRESETS/My Presets", sources ({ 1 }), setlist1);
    ASSERT_NE (window, nullptr);
    auto& tree = window->getBrowserTree()->getTreeView();
    auto* root = tree.getRootItem();
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumSubItems(), 1);
    auto* header = root->getSubItem (0);
    juce::StringArray names;
    juce::String selectable;
    // Gathers the names and one digit for each row, 1 for selectable, so that two string
    // comparisons cover the order and the rules of the whole tree.
    for (int i = 0; i < header->getNumSubItems(); ++i)
    {
        auto* item = header->getSubItem (i);
        names.add (item->getUniqueName());
        selectable << (item->canBeSelected() ? "1" : "0");
    }
    const auto folders = directory().getAllPresetsFolders();
    // Three fixed rows come first, followed by the user's folders in the order in which the
    // directory lists them.
    juce::StringArray expected { "Downloads", "Cloud Presets", "Factory Presets" };
    for (const auto& folder : folders)
        expected.add (folder->get ("folderName").toString());
    // The last name is cut off before comparing, because the "New Setlist" row has no folder
    // behind it.
    EXPECT_EQ (names.joinIntoString (",").upToLastOccurrenceOf (",", false, false), expected.joinIntoString (","));
    EXPECT_TRUE (expected[3] == "My Presets");
    // The three fixed rows cannot be targets, hence "000", followed by a 1 for each of the user's
    // folders.
    EXPECT_EQ (selectable.dropLastCharacters (1), "000" + juce::String::repeatedString ("1", (int) folders.size())) << "the last is New Setlist";
    EXPECT_NE (tree.findItemFromIdentifierString ("/treeRoot/PRESETS/My Presets"), nullptr);
    EXPECT_TRUE (tree.findItemFromIdentifierString ("/treeRoot/PRESETS/My Presets")->isSelected());

    // Factory Presets is folder 0, My Presets 1, the setlists 2 onwards: each row's picture is the
    // numbered folder a row of the same text made with that number shows.
    const auto iconOf = [] (juce::TreeViewItem& item) {
        auto row = item.createItemComponent();
        if (row == nullptr)
            return juce::Image();
        row->setBounds (0, 0, 170, 34);
        // Only the left 40 of the row's 170 pixels are kept, the part with the icon.
        return row->createComponentSnapshot ({ 0, 0, 40, 34 }, true, 1.0f);
    };
    for (int i = 2; i < header->getNumSubItems() - 1; ++i)
    {
        auto* item = header->getSubItem (i);
        // Rows 0 and 1 are "Downloads" and "Cloud Presets". Row 2, "Factory Presets", thus gets
        // number 0, row 3 number 1 and the first setlist number 2.
        const int number = i - 2;
        if (item->isSelected())
            continue; // drawn on the selection's background
        velmo::layout::TreeView::ItemMetadata metadata;
        // The reference row takes the name of the real one, so any text that reaches into the
        // compared area is the same in both.
        metadata.name = metadata.text = item->getUniqueName();
        metadata.selectable = item->canBeSelected();
        auto* browserTree = window->getBrowserTree();
        auto reference = browserTree->createItem (std::move (metadata), {
            std::shared_ptr<juce::Drawable> (velmo::malvor::common::DirectoryBrowserViewController::createNumberedIcon (number, "gridPreset.svg")),
            std::shared_ptr<juce::Drawable> (velmo::malvor::common::DirectoryBrowserViewController::createNumberedIcon (number, "gridPresetOn.svg")) });
        EXPECT_TRUE (malvor::test::samePixels (iconOf (*item), iconOf (*reference))) << item->getUniqueName() << " shows folder " << number;
        if (i > 2)
        {
            // The counter-check: the same row with the next number has to look different. Without
            // it, two rows that drew no number would pass the comparison above.
            auto other = browserTree->createItem ({}, {
                std::shared_ptr<juce::Drawable> (velmo::malvor::common::DirectoryBrowserViewController::createNumberedIcon (number + 1, "gridPreset.svg")), nullptr });
            other->uniqueName = item->getUniqueName();
            EXPECT_FALSE (malvor::test::samePixels (iconOf (*item), iconOf (*other))) << "the number is drawn";
        }
    }

    // Choosing a setlist makes it the target.
    tree.findItemFromIdentifierString ("/treeRoot/PRESETS/Live")->setSelected (true, true);
    flush();
    // A choice in the tree writes the paste target to the browser's model, and the window then
    // lists the slots of that setlist.
    EXPECT_EQ (browser()->get ("selectedPasteItem").toString(), "/treeRoot/PRESETS/Live");
    EXPECT_EQ (window->getFolderItems(), setlist (live));
}

// Opens the window by moving presets instead of pasting them, then checks the layout in the
// coordinates of the fixture's content and samples one pixel of the finished picture.
TEST_F (PresetWindow, TheScreenshotPlacingThreePresets)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Gig"), nullptr);
    selection()->clearListItems (nullptr);
    // With eight slots to a bank these are slots 7, 20 and 21 of "Gig", which hold "Lead", P20 and
    // P21.
    for (const velmo::IndexPath path : { velmo::IndexPath { 0, 7 }, velmo::IndexPath { 2, 4 }, velmo::IndexPath { 2, 5 } })
        selection()->addListItem (SectionBase::makeSelectionEntry (path, false), nullptr);
    ASSERT_EQ (presets->getSelectedCellModels().size(), 3u);
    presets->moveSelectedToFolder();
    auto window = shown();
    ASSERT_NE (window, nullptr);
    auto* rootView = &content;
    auto* panel = window->getComponent ("presetWindow").get();
    ASSERT_NE (panel, nullptr);
    const auto area = rootView->getLocalArea (panel, panel->getLocalBounds());
    EXPECT_EQ (area.getWidth(), 738);
    EXPECT_EQ (area.getHeight(), 577);
    // One pixel of tolerance, since a panel 577 high cannot be centred exactly on whole pixels in
    // an even height.
    EXPECT_NEAR (area.getCentreX(), rootView->getWidth() / 2, 1);
    EXPECT_NEAR (area.getCentreY(), rootView->getHeight() / 2, 1);
    auto* cell = cellAt (*window, 0, 1);
    ASSERT_NE (cell, nullptr);
    EXPECT_EQ (cell->getWidth(), 406);
    EXPECT_EQ (cell->getHeight(), 34);
    EXPECT_EQ (text (*window, "headerLabel"), "Pick a slot for 3 Presets");
    // The header on top, the tree, bank buttons and slots below it.
    const auto within = [&] (const char* name) {
        auto* component = window->getComponent (name).get();
        return component != nullptr ? panel->getLocalArea (component, component->getLocalBounds()) : juce::Rectangle<int>();
    };
    // The header leaves a one-pixel border and ends at 1 + 52 = 53, the line that the checks below
    // measure from.
    EXPECT_EQ (within ("presetWindowHeader"), juce::Rectangle<int> (1, 1, 736, 52));
    EXPECT_LT (within ("headerLabel").getBottom(), 53);
    EXPECT_EQ (within ("presetsBrowser").getY(), 61);
    EXPECT_EQ (within ("bank1Button").getY(), 65);
    EXPECT_GE (panel->getLocalArea (cell, cell->getLocalBounds()).getY(), 53 + 34) << "below the header and the first bank's title";
    const auto image = rootView->createComponentSnapshot (rootView->getLocalBounds());
    const auto cellArea = rootView->getLocalArea (cell, cell->getLocalBounds());
    // Taken at mid-height, 200 pixels into a cell that is 406 wide, in an empty slot.
    EXPECT_EQ (image.getPixelAt (cellArea.getX() + 200, cellArea.getCentreY()), paletteColour (4)) << "a slot's background";
    keepPicture (image, "presetWindowScreenshot.png");
}

TEST_F (PresetWindow, EveryOpenerOfThePresetsSectionReachesTheWindow)
{
    // Judges the window before closing it, so that each opener starts with none open. The purpose
    // is 0 for pastes and drops, and 2 for moving, downloading and saving to a setlist.
    const auto opened = [this] (int purpose, juce::int64 count) {
        auto window = shown();
        const bool ok = window != nullptr && window->purpose == purpose && window->maxSelections == count;
        if (window != nullptr)
            window->closeSelfNow ({});
        flush();
        return ok;
    };

    // Ctrl-V with no slot chosen, and with two copied presets onto one chosen slot.
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);
    ASSERT_TRUE (clipboard (0).copyItems (sources ({ 1 }), setlist1));
    selection()->clearListItems (nullptr);
    presets->pasteItems();
    EXPECT_TRUE (opened (0, 1)) << "Ctrl-V with no slot chosen";
    ASSERT_TRUE (clipboard (0).copyItems (sources ({ 1, 2 }), setlist1));
    // One slot is chosen for two presets, so the selection cannot take them both and the window
    // has to ask for places.
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 2 }, true), nullptr);
    presets->pasteItems();
    EXPECT_TRUE (opened (0, 2)) << "Ctrl-V with two copied presets";

    // Ctrl-V in a setlist sorted by name.
    main->getMainModel()->getSubModel ("directory")->set ("sortModePresets", "Name");
    flush();
    ASSERT_TRUE (clipboard (0).copyItems (sources ({ 1, 2, 3 }), setlist1));
    selection()->clearListItems (nullptr);
    presets->pasteItems();
    EXPECT_TRUE (opened (0, 3)) << "Ctrl-V sorted by name";
    // The order by banks is restored, so that the selection of section 0, row 0 below means the
    // first slot again.
    main->getMainModel()->getSubModel ("directory")->set ("sortModePresets", "Banks");
    flush();

    // "Move to setlist".
    selection()->clearListItems (nullptr);
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 0 }, false), nullptr);
    presets->moveSelectedToFolder();
    EXPECT_TRUE (opened (2, 1)) << "Move to setlist";

    // Presets dropped on a setlist of the sidebar.
    presets->performDragAndDrop ("/treeRoot/PRESETS/Live",
                                 velmo::malvor::common::DirectoryDragAndDropData::create (slot (mine, 0), "Crunch", false, presets->getCurrentFolder()));
    EXPECT_TRUE (opened (0, 1)) << "dropped on the list";
    // The target is the setlist the preset was dropped on, not the folder the section is showing.
    EXPECT_EQ (browser()->get ("selectedPasteItem").toString(), "/treeRoot/PRESETS/Live");

    // "Download" and "Save to Setlist" in the downloads.
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Downloads"), nullptr);
    ASSERT_GT (presets->getCellModels().size(), 0u);
    selection()->clearListItems (nullptr);
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 0 }, false), nullptr);
    presets->downloadSelectedItems();
    EXPECT_TRUE (opened (2, 1)) << "Download";
    // The menu is filled but never shown; the wanted entry is found by its text and its action is
    // called directly.
    juce::PopupMenu menu;
    presets->fillContextMenu (menu, 0, presets->getSelectedCellModels(), presets->getCurrentFolder(), browser(), presets->getSortMode());
    bool saved = false;
    // The second argument makes the iterator go into submenus, so the entry is found at whatever
    // depth it sits.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == "Save to Setlist" && it.getItem().action)
        {
            it.getItem().action();
            saved = true;
        }
    // Tells a missing menu entry apart from an entry that fails to open the window.
    ASSERT_TRUE (saved);
    EXPECT_TRUE (opened (2, 1)) << "Save to Setlist";
}

TEST_F (PresetWindow, TheUnitsCancelReturnsToChoosing)
{
    auto window = pasteInto ("/treeRoot/PRESETS/My Presets", sources ({ 1 }), setlist1);
    ASSERT_NE (window, nullptr);
    window->performAction ("pasteToFirstEmptySlot", {});
    // Slot 0 of "My Presets" is taken by "Crunch", so the first empty one is slot 1.
    ASSERT_TRUE (until ([&] { return slots (mine, { 1 }) == "P1"; })) << "the first empty slot";
    ASSERT_TRUE (window->isPasteInProgress());
    notify ("confirmationMessageReceivedNotification");
    // Where OK would start the two seconds again, the cancel ends the paste: the timer stays off,
    // the quick options come back and the choices are cleared.
    notify ("confirmationMessageCancelSelectedNotification");
    EXPECT_FALSE (window->isPasteInProgress());
    EXPECT_FALSE (window->isTimerRunning());
    EXPECT_TRUE (enabled (*window, "slotsButton"));
    EXPECT_TRUE (enabled (*window, "touchingSlotsButton"));
    EXPECT_EQ (pastePathsOf (*window)->getNumItems(), 0);
    // More than twice the usual wait, to show that no close is still pending.
    clock.step (5000);
    EXPECT_NE (shown(), nullptr) << "open for choosing";

    // Closing without a paste in progress leaves no toast.
    window->performAction ("closeModal", {});
    EXPECT_EQ (shown(), nullptr);
    EXPECT_EQ (toast(), "");
}

TEST_F (PresetWindowFullLibrary, TheBannerSaysTheLibraryIsFullAndGoesToMyPresets)
{
    // The source is P3 from the full "My Presets" and the target "Live", which is full as well.
    auto window = pasteInto ("/treeRoot/PRESETS/Live", { slot (mine, 3) }, mine);
    ASSERT_NE (window, nullptr);
    // State 2 ranks above state 1: "Live" by itself is full too, but the banner speaks of the
    // whole library.
    EXPECT_EQ (window->getFullState(), 2);
    EXPECT_EQ (text (*window, "messageMultiLabel"), "The Preset Library is full. Remove or overwrite existing Presets, or create a new Setlist.");
    EXPECT_EQ (window->getView()->getNodeBounds ("presetWindow").items[3].number, 617.0);
    EXPECT_FALSE (enabled (*window, "slotsButton"));
    EXPECT_FALSE (window->canAddSetlist());
    const auto files = mark (Type::File);
    // The action is called directly, past the disabled button, so this shows that the action
    // itself does nothing: no question and no message to the unit.
    window->performAction ("pasteToFirstEmptySlot", {});
    EXPECT_EQ (dialog ("okAlert"), nullptr) << "the quick option is off while the banner shows";
    EXPECT_EQ (mark (Type::File), files);

    // "Go to My Presets" leaves the window for the library's My Presets.
    window->performAction ("goToMyPresets", {});
    // The action closes the window at once, with no step of the clock, and moves the sidebar's
    // selection from "Live" to "My Presets".
    EXPECT_EQ (shown(), nullptr);
    EXPECT_EQ (browser()->get ("selectedPresetItem").toString(), "/treeRoot/PRESETS/My Presets");
}
