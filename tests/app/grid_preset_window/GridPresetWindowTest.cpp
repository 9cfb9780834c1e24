// The grid preset window over the simulated unit: slot addresses, the banked list of a setlist
// on both units, loading a slot (kept open for a saved one, closed for an empty one), save-as
// choosing a place without a word to the unit, the downloads' order, the row observers that a
// rebuild reconnects, the units' bank values, the search and Downloads rows (the library's
// preset rows, marked while current), and edit mode: the header, the name and
// instrument saved into a slot, the overwrite question, Cancel and Escape.
#include "app/grid_screen/GridScreenFixture.h"

#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "support/LayoutStepClock.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Mask.h"
#include "app/state/DirectoryStateController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

using namespace malvor::test;
using velmo::malvor::common::GridPresetWindowViewController;
using velmo::malvor::common::layout::DirectoryCell;
using velmo::malvor::common::layout::DirectoryEntryCell;
using Mode = velmo::malvor::common::IGigViewModeStateController::Mode;

namespace
{
// The folder key of the setlist used throughout. The window's tree shows this folder as "My
// Presets", so tests give the key when they talk about messages and the tree path when they choose
// a view.
const juce::String setlistKey { "/media/p4/Presets/Set" };

// Helpers for driving the window and watching the unit. A test usually calls unitWith(), fills
// slots, opens the window, takes a mark() of the messages received so far, acts, and then waits
// with unitReceived() for the next one. flush() lets pending messages run, without which the list,
// the tree and the header still show the old state.
struct GridPresetWindow : GridScreenFixture
{
    // The window and the tests share this node. It holds the chosen view, the search text, the lit
    // bank, the place to save to and the instrument, so a test can set a property in place of a
    // click and read the result of one.
    velmo::mvc::ModelNode& browser() { return *mainModel().getSubModel ("gridPresetBrowser"); }
    velmo::mvc::ModelNode& device() { return *mainModel().getSubModel ("gridDevice"); }
    velmo::mvc::ModelNode& scenes() { return *mainModel().getSubModel ("scenes"); }

    velmo::malvor::common::IGigViewModeStateController& modes()
    {
        return *velmo::malvor::common::getMainStateController()->getGigViewModeStateController();
    }

    /** The unit's banks and footswitches, its available modes and a current preset in the setlist. */
    void unitWith (int banks, int perButton, int footswitches, int perRow, std::vector<Mode> available, int current = 13)
    {
        // A failed ASSERT leaves only this helper and not the test that called it. The test still
        // stops soon after, because open() also returns nullptr without a screen.
        ASSERT_NE (openScreen(), nullptr);
        device().set ("numBanks", banks);
        device().set ("numPresetBanksPerBankButton", perButton);
        scenes().set ("numFootswitches", footswitches);
        scenes().set ("numFootswitchesPerRow", perRow);
        // The modes take part in the size of a bank: four footswitches give banks of two once a
        // combined mode such as PresetScene is available. They are therefore set before a window
        // is opened.
        modes().setAvailableModes (available);
        loadPreset (setlistKey, current, true, "Tone");
        // Sent after the preset is in place, since those who listen read the current preset when
        // they are told.
        postNotification ("currentPresetDidChangeNotification");
    }

    std::shared_ptr<GridPresetWindowViewController> open (int mode = 0)
    {
        if (openScreen() == nullptr)
            return nullptr;
        // The two false arguments are edit mode and the choice of the first free slot;
        // openEditing() passes true for the first. Mode 0 browses and mode 1 is save-as.
        auto window = GridPresetWindowViewController::showPresetWindow (*screen, false, false, mode);
        flush();
        // A window without its presets list counts as not opened, so one check for nullptr in a
        // test is enough before it uses getPresetsList().
        return window != nullptr && window->getPresetsList() != nullptr ? window : nullptr;
    }

    // Looks the window up on the screen each time and does not keep it, so it returns nullptr as
    // soon as the window is closed. Tests poll it to wait for the closing.
    std::shared_ptr<GridPresetWindowViewController> shown() { return screen != nullptr ? GridPresetWindowViewController::findPresetWindow (*screen) : nullptr; }

    std::vector<pb::SetlistPositionMessage> setlistSince (size_t since) { return received<pb::SetlistPositionMessage> (Type::SetlistPosition, since); }

    std::shared_ptr<GridPresetWindowViewController> openEditing (int mode, bool firstFree = false)
    {
        if (openScreen() == nullptr)
            return nullptr;
        auto window = GridPresetWindowViewController::showPresetWindow (*screen, true, firstFree, mode);
        flush();
        return window != nullptr && window->getPresetsList() != nullptr ? window : nullptr;
    }

    /** Runs the header's transitions (the edit mode's, the instrument buttons') to their ends. */
    void settle (GridPresetWindowViewController& window)
    {
        // The pending messages come first, because they are what starts the transitions. Finishing
        // an animation before it has begun would leave the header to move later, in the middle of
        // the checks.
        flush();
        auto* layer = window.getAnimationLayer();
        if (layer == nullptr)
            return;
        // "01" is the way into edit mode and "10" the way out, so the window's present state says
        // which of the two is running.
        layer->finishAnimation (window.isEditMode() ? "editPresetAnimation01" : "editPresetAnimation10");
        // Each of the five buttons has a pair of animations. With "Bass" chosen this finishes
        // BassInstrumentSelect and the Deselect of the other four; with no instrument it finishes
        // five Deselects. Button widths can then be read without waiting.
        const auto chosen = browser().get ("instrument").toString();
        for (const juce::String instrument : { "Guitar", "Bass", "Synth", "Vocal", "Other" })
            layer->finishAnimation (instrument + (instrument == chosen ? "InstrumentSelect" : "InstrumentDeselect"));
    }

    template <typename C = juce::Component>
    static std::shared_ptr<C> part (GridPresetWindowViewController& window, const char* name)
    {
        // Gives nullptr both for a name that is not there and for a component of another type than
        // the one asked for.
        return std::dynamic_pointer_cast<C> (window.getComponent (name));
    }

    /** The editor's text, as typed: its change message has arrived. */
    void typeName (GridPresetWindowViewController& window, const juce::String& name)
    {
        if (auto editor = part<velmo::malvor::common::layout::MalvorNameTextEditor> (window, "presetNameEditor"))
            editor->setText (name, true);
        flush();
    }

    static bool saveEnabled (GridPresetWindowViewController& window)
    {
        auto save = part (window, "saveButton");
        return save != nullptr && save->isEnabled();
    }

    std::shared_ptr<velmo::mvc::GenericDialogViewController> alert()
    {
        // The dialog sits inside a wrapper on the modal stack, so each wrapper is opened and its
        // content checked by identifier. The result is nullptr when no such question is shown,
        // which is also how a test sees that it was answered.
        for (const auto& wrapper : manager.getRootViewController()->getModalStack())
            if (auto* modal = dynamic_cast<velmo::mvc::ModalWrapperController*> (wrapper.get()))
                if (auto dialog = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (modal->getContent());
                    dialog != nullptr && dialog->getIdentifier().toString() == "yesCancelAlert")
                    return dialog;
        return nullptr;
    }

    std::vector<pb::FileMessage> filesSince (size_t since) { return received<pb::FileMessage> (Type::File, since); }

    static void press (GridPresetWindowViewController& window, int keyCode)
    {
        velmo::mvc::ViewController::ActionArguments key;
        // The action expects its key as an array with the key code first. The other two entries
        // are left at 0, as these tests press keys without modifiers.
        key.value = juce::Array<juce::var> { keyCode, 0, 0 };
        window.performAction ("keyPressed", key);
    }

    static juce::String textOf (GridPresetWindowViewController& window, const velmo::IndexPath& path, const char* element)
    {
        // Row -1 of a section is its bank header, so { 3, -1 } with "BankText" reads the header of
        // the fourth bank. A missing cell or label gives "(none)", which fails a comparison with a
        // readable text and does not crash the test.
        auto* cell = dynamic_cast<DirectoryEntryCell*> (window.getPresetsList()->findCell (path));
        auto* label = cell != nullptr ? cell->getLabel (element) : nullptr;
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }
};

/** The window on a layout clock that moves only when the test steps it (it outlives every
    window's tick drivers). */
struct GridPresetWindowOnAClock : GridPresetWindow
{
    // One clock for all tests of this kind, created at first use and kept until the program ends.
    // Its time carries on from test to test, so tests count in steps and not in absolute times.
    static LayoutStepClock& clock()
    {
        static LayoutStepClock shared;
        return shared;
    }
    void SetUp() override
    {
        // The clock is set before the base fixture is built, so that what the fixture creates
        // already runs on it. In TearDown() the order is reversed: the windows go first, and then
        // the shared setting is cleared so that later tests get the usual clock back.
        velmo::layout::LayoutClock::setInterfaceClock (&clock());
        GridPresetWindow::SetUp();
    }
    void TearDown() override
    {
        GridPresetWindow::TearDown();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }
};
} // namespace

//==============================================================================
TEST (GridPresetWindowRules, SlotAddressesAndBankedViews)
{
    struct Case
    {
        int index, perBank, offset;
        const char* address;
    };
    // The bank is index / perBank + 1 and the letter is index % perBank + offset, counted from A.
    // Index 13 in banks of 8 gives 1 + 1 and 5, so "2F". Index 5 in banks of 4 with offset 4 gives
    // 1 + 1 and 1 + 4, which is "2F" too. The letters end at H, and 255 reaches the last slot as
    // "32H".
    const Case cases[] {
        { 13, 8, 0, "2F" }, { 5, 4, 4, "2F" }, { 29, 8, 0, "4F" }, { 0, 8, 0, "1A" }, { 255, 8, 0, "32H" },
        { 3, 0, 0, "" },  // no slots per bank: no bank and no address
        { 1, 8, 8, "" },  // the letter would lie past "H"
        { -1, 8, 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GridPresetWindowViewController::slotAddress (c.index, c.perBank, c.offset), c.address) << c.index << " " << c.perBank << " " << c.offset;
    // A bank size of zero or less cannot be divided by, so it selects nothing. { -1, -1 } is the
    // value for no selection throughout the window.
    EXPECT_EQ (GridPresetWindowViewController::bankSelection (13, 0), (velmo::IndexPath { -1, -1 }));
    EXPECT_EQ (GridPresetWindowViewController::bankSelection (13, -2), (velmo::IndexPath { -1, -1 }));

    // A view is banked when it shows the slots of one folder. The PLUGIN PRESETS heading is a
    // group and not a folder of presets, and Downloads is a plain list although its path lies
    // under PRESETS.
    for (const char* banked : { "/treeRoot/PRESETS/My Presets", "/treeRoot/PRESETS/Factory Presets", "/treeRoot/PLUGIN PRESETS/Amp/User" })
        EXPECT_TRUE (GridPresetWindowViewController::isBankedFolderView (banked)) << banked;
    for (const char* plain : { "/treeRoot/SEARCH", "/treeRoot/recent", "/treeRoot/favorites", "/treeRoot/PRESETS/Downloads", "/treeRoot/PLUGIN PRESETS" })
        EXPECT_FALSE (GridPresetWindowViewController::isBankedFolderView (plain)) << plain;
}

TEST_F (GridPresetWindow, TheUnitsGiveTheirBanksButtonsFootswitchesAndMaskWidths)
{
    // A separate set of documents, so that both units' models can be created side by side whatever
    // the fixture itself has loaded.
    ModelDocuments made;
    struct Unit
    {
        const char* device;
        const char* scenes;
        int banks, perButton, mask, footswitches, perRow;
    };
    // The number of slots is 256 either way: 32 banks of 8 footswitches or 64 banks of 4. Both
    // units have 32 bank buttons, so on the second each button has to cover two banks.
    for (const auto& unit : { Unit { "pmGridDeviceModel.xml", "pmScenesModel.xml", 32, 1, 438, 8, 4 },
                              Unit { "udraGridDeviceModel.xml", "udraScenesModel.xml", 64, 2, 370, 4, 2 } })
    {
        auto grid = made.create (unit.device);
        auto footswitches = made.create (unit.scenes);
        ASSERT_NE (grid, nullptr);
        ASSERT_NE (footswitches, nullptr);
        EXPECT_EQ ((int) grid->get ("numBanks"), unit.banks) << unit.device;
        EXPECT_EQ ((int) grid->get ("numPresetBanksPerBankButton"), unit.perButton) << unit.device;
        EXPECT_EQ ((int) grid->get ("gridPresetModalMaskWidth"), unit.mask) << unit.device;
        EXPECT_EQ ((int) footswitches->get ("numFootswitches"), unit.footswitches) << unit.scenes;
        EXPECT_EQ ((int) footswitches->get ("numFootswitchesPerRow"), unit.perRow) << unit.scenes;
        // 32 bank buttons reach the last bank: banks per button x 32 = banks.
        EXPECT_EQ (unit.perButton * GridPresetWindowViewController::numBankButtons, unit.banks) << unit.device;
    }
    EXPECT_EQ (browser().get ("sortModeDownloads").toString(), "Name");
    // This is the starting value in the model. Opening a window in the tests below moves it to the
    // folder of the current preset.
    EXPECT_EQ (browser().get ("selectedItem").toString(), "/treeRoot/recent");
}

TEST_F (GridPresetWindow, AFullSizeUnitsSetlistShowsBanksOfEightAndLoadsTheChosenSlot)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto set = setlist (setlistKey, -1);
    // Slot 29 is section 3, row 5, as 3 x 8 + 5 = 29. Paths in the list count from 0, while bank
    // names and button numbers count from 1, so the same slot reads "4F".
    fillSlot (set, 29, true, "Lead");
    auto window = open();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (browser().get ("selectedItem").toString(), "/treeRoot/PRESETS/My Presets") << "the current preset's folder";
    EXPECT_EQ (window->getNumSections(), 32);
    EXPECT_EQ (window->getNumRows (3), 8);
    EXPECT_EQ (window->getPresetsList()->getSelectedIndexPaths(), std::vector<velmo::IndexPath> ({ { 1, 5 } })) << "the current preset, 13";
    EXPECT_EQ (window->getPresetsList()->getViewPosition(), window->getPresetsList()->getCellPosition (1, -1)) << "its bank at the top";

    // Bank button 4 scrolls to bank 4, whose header and sixth slot read "BANK 4" and "4F Lead".
    velmo::mvc::ViewController::ActionArguments none;
    window->performAction ("scrollToBank4", none);
    auto* list = window->getPresetsList();
    // The scroll is animated, so its end is waited for. A position read straight after the action
    // would still be near the start.
    EXPECT_TRUE (until ([&] { return list->getViewPosition() == list->getCellPosition (3, -1); })) << "the scroll's end";
    EXPECT_EQ (textOf (*window, { 3, -1 }, "BankText"), "BANK 4");
    EXPECT_EQ (textOf (*window, { 3, 5 }, "PresetAddress"), "4F");
    EXPECT_EQ (textOf (*window, { 3, 5 }, "name"), "Lead");
    EXPECT_EQ (textOf (*window, { 3, 6 }, "name"), "Unsaved");
    EXPECT_EQ (textOf (*window, { 1, 5 }, "PresetAddress"), "2F");
    // The scroll lights the button of the bank in the middle of the view; a click on a button
    // lights it and scrolls to its bank.
    auto* tree = window->getView()->getTree();
    auto bank9 = tree->getComponent<juce::Button> ("bank9Button");
    ASSERT_NE (bank9, nullptr);
    bank9->triggerClick();
    EXPECT_TRUE (until ([&] { return list->getViewPosition() == list->getCellPosition (8, -1); }));
    // Button 9 is bank index 8, because each button covers one bank on this unit. The value comes
    // from the scroll passing over the banks and is right only once the list has arrived.
    EXPECT_EQ ((int) browser().get ("selectedBank"), 8);
    EXPECT_TRUE (bank9->getToggleState());
    window->performAction ("scrollToBank4", none);
    flush();

    // A saved slot: the unit loads it under the 1200 ms spinner, the window stays.
    auto since = mark (Type::SetlistPosition);
    // spinnerDelays() runs the click and returns the delays asked for while it ran. Comparing the
    // whole list also shows that the spinner was asked for once and not twice.
    EXPECT_EQ (spinnerDelays ([&] { window->selectSlot (3, 5); }), std::vector<int> ({ 1200 }));
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    auto sent = setlistSince (since).front();
    EXPECT_EQ (sent.folder_key(), setlistKey);
    EXPECT_EQ (sent.position(), 29u);
    EXPECT_NE (shown(), nullptr);

    // An empty slot: loaded, and the window closes.
    since = mark (Type::SetlistPosition);
    // Section 3, row 6 is slot 30, which nothing was saved to. The closing is waited for before
    // the message, and both have to happen.
    window->selectSlot (3, 6);
    EXPECT_TRUE (until ([&] { return shown() == nullptr; }));
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    EXPECT_EQ (setlistSince (since).front().position(), 30u);
}

TEST_F (GridPresetWindow, SaveAsChoosesAPlaceAndTellsTheUnitNothing)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open (1);
    ASSERT_NE (window, nullptr);
    // The mark is taken before the choice, so that it can be shown later that the count has not
    // moved.
    const auto since = mark (Type::SetlistPosition);
    const auto delays = spinnerDelays ([&] { window->selectSlot (2, 1); });
    EXPECT_TRUE (delays.empty());
    // The choice is kept in the browser node alone, where a later save reads its target. Outside
    // save-as the same call to selectSlot() would load the slot.
    EXPECT_EQ (velmo::IndexPath::fromVar (browser().get ("selectedSavePath")), (velmo::IndexPath { 2, 1 }));
    EXPECT_EQ (window->getPresetsList()->getSelectedIndexPaths(), std::vector<velmo::IndexPath> ({ { 2, 1 } }));
    // There is no message to wait for when nothing should be sent, so this goes between the choice
    // and the comparison to give a stray one time to turn up.
    post ("gridPresetWindowSettle");
    EXPECT_EQ (mark (Type::SetlistPosition), since);
    EXPECT_NE (shown(), nullptr);
}

TEST_F (GridPresetWindow, ASmallerUnitInACombinedModeShowsBanksOfTwoAndLightsTheButtonOfTheMiddleBank)
{
    unitWith (64, 2, 4, 2, { Mode::Preset, Mode::Scene, Mode::PresetScene }, 5);
    auto window = open();
    ASSERT_NE (window, nullptr);
    // The combined mode leaves one row of two footswitches for presets, so each bank of four
    // becomes two: 64 x 4 / 2 = 128 sections. Slot 5 is then section 2, row 1.
    EXPECT_EQ (window->getNumSections(), 128);
    EXPECT_EQ (window->getNumRows (0), 2);
    EXPECT_EQ (window->getPresetsList()->getSelectedIndexPaths(), std::vector<velmo::IndexPath> ({ { 2, 1 } }));
    EXPECT_EQ (window->getPresetsList()->getViewPosition(), window->getPresetsList()->getCellPosition (0, -1))
        << "slot 5 lies under the first button, which starts at bank 1";

    velmo::mvc::ViewController::ActionArguments none;
    // 128 sections over 32 buttons make four to a button, so button 2 starts at section 4. In the
    // same way section 9 in the middle of the view belongs to button index 9 / 4 = 2.
    window->performAction ("scrollToBank2", none);
    auto* list = window->getPresetsList();
    EXPECT_TRUE (until ([&] { return list->getViewPosition() == list->getCellPosition (4, -1); })) << "button 2 covers sections 4 to 7";
    window->visibleRangeChanged ({ 9, 0 });
    EXPECT_EQ ((int) browser().get ("selectedBank"), 2);

    // A unit that names no footswitches has no banks to show, address or select.
    scenes().set ("numFootswitchesPerRow", 0);
    // With no footswitches in a row the bank size is 0. The window has to end up with an empty
    // list and no selection here, and must not divide by that size.
    window->rebuildBrowserList();
    EXPECT_EQ (window->getNumSections(), 0);
    EXPECT_EQ (window->findRow (0, 0), nullptr);
    EXPECT_EQ (velmo::IndexPath::fromVar (browser().get ("selectedSavePath")), (velmo::IndexPath { -1, -1 }));
}

TEST_F (GridPresetWindow, TheDownloadsListInTheirOrderAndLoadByProduct)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto list = downloads();
    // The downloads are added as C, A, B, so that neither the order of adding nor its reverse can
    // pass for the sorted order.
    for (const auto& [name, id] : { std::pair { "C", "c-id" }, std::pair { "A", "a-id" }, std::pair { "B", "b-id" } })
        addDownload (*list, name, id)->set ("isDownloads", true);
    auto window = open();
    ASSERT_NE (window, nullptr);
    // Setting the chosen item is what a click in the tree comes down to. The list is rebuilt from
    // it during the flush.
    browser().set ("selectedItem", GridPresetWindowViewController::downloadsPath);
    flush();
    ASSERT_EQ (window->getNumSections(), 1);
    juce::StringArray names;
    for (int row = 0; row < window->getNumRows (0); ++row)
        names.add (window->findRow (0, row)->item->get ("name").toString());
    EXPECT_EQ (names.joinIntoString (","), "A,B,C");
    browser().set ("sortModeIsDescending", true);
    flush();
    EXPECT_EQ (window->findRow (0, 0)->item->get ("name").toString(), "C") << "the order follows the direction";

    const auto since = mark (Type::SetlistPosition);
    // The list now runs C, B, A, and row 1 is B in both directions. The message names it by its
    // product id, since a download has no slot number that the unit could use.
    window->selectSlot (0, 1);
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    const auto sent = setlistSince (since).front();
    EXPECT_TRUE (sent.is_downloads());
    EXPECT_EQ (sent.key_in_downloads(), "b-id");
}

TEST_F (GridPresetWindow, ARebuildReconnectsTheRowObservers)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto set = setlist (setlistKey, -1);
    auto window = open();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->areObserversConnected());
    // Each rebuild drops the observers of the old rows and connects those of the new ones, so
    // a change after any number of rebuilds still reaches the list.
    for (int round = 0; round < 3; ++round)
    {
        // Called directly, several times in a row, because a mistake in dropping or connecting
        // observers may show only from the second rebuild on. The name differs in each round, so
        // text left from the round before cannot pass.
        window->rebuildBrowserList();
        EXPECT_TRUE (window->areObserversConnected()) << round;
        const juce::String name ("Renamed " + juce::String (round));
        fillSlot (set, 2, true, name);
        flush();
        EXPECT_EQ (textOf (*window, { 0, 2 }, "name"), name) << round;
    }
    fillSlot (set, 2, false);
    flush();
    EXPECT_EQ (textOf (*window, { 0, 2 }, "name"), "Unsaved");
}

TEST_F (GridPresetWindow, SearchesAreRememberedNewestFirstAndRecalled)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    fillSlot (setlist (setlistKey, -1), 40, true, "Crunch Lead");
    auto window = open();
    ASSERT_NE (window, nullptr);
    browser().set ("selectedItem", GridPresetWindowViewController::searchPath);
    // Each text set counts as one search, although no flush comes between them. The last one is
    // empty and must neither be remembered nor push an older search out.
    for (const char* text : { "a", "ab", "abc", "" })
        browser().set ("searchText", juce::String (text));
    flush();
    EXPECT_EQ (browser().get ("recentSearch0").toString(), "abc");
    EXPECT_EQ (browser().get ("recentSearch1").toString(), "ab");
    EXPECT_EQ (browser().get ("recentSearch2").toString(), "a") << "an emptied search forgets nothing";
    EXPECT_EQ (window->getNumSections(), 0) << "nothing is searched for";

    // "Lead" finds the slot in its folder; a recalled search comes back to the front.
    browser().set ("searchText", juce::String ("lead"));
    flush();
    // The search text is in lower case and matches the end of "Crunch Lead", so case is ignored
    // and a part of the name is enough.
    ASSERT_EQ (window->getNumSections(), 1);
    EXPECT_EQ (window->findRow (0, 0)->item->get ("name").toString(), "Crunch Lead");
    velmo::mvc::ViewController::ActionArguments none;
    // After "lead" the three remembered searches are "lead", "abc" and "ab", and "a" has dropped
    // out. Search 2, counted from 0, is therefore "ab", and using it moves it to the front.
    window->performAction ("recallSearch2", none);
    flush();
    EXPECT_EQ (browser().get ("searchText").toString(), "ab");
    EXPECT_EQ (browser().get ("recentSearch0").toString(), "ab");
    window->performAction ("clearRecentSearches", none);
    for (const char* name : { "recentSearch0", "recentSearch1", "recentSearch2" })
        EXPECT_TRUE (browser().get (name).toString().isEmpty()) << name;
}

TEST_F (GridPresetWindow, TheSearchFieldTakesOnlyWhatANameCanHold)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open();
    ASSERT_NE (window, nullptr);
    browser().set ("selectedItem", GridPresetWindowViewController::searchPath);
    flush();
    // The field the tree's search row shows.
    auto tree = part<velmo::layout::TreeView> (*window, "presetsBrowser");
    ASSERT_NE (tree, nullptr);
    auto* item = tree->getTreeView().findItemFromIdentifierString (GridPresetWindowViewController::searchPath);
    ASSERT_NE (item, nullptr);
    // The tree wraps each row in a holder, the row is the holder's first child and the text field
    // is the first child of that. Each step is checked for nullptr, so a changed row layout fails
    // the ASSERT below and does not crash.
    auto* holder = tree->getTreeView().getItemComponent (item);
    auto* row = holder != nullptr && holder->getNumChildComponents() > 0 ? holder->getChildComponent (0) : nullptr;
    auto* field = row != nullptr && row->getNumChildComponents() > 0 ? dynamic_cast<juce::TextEditor*> (row->getChildComponent (0)) : nullptr;
    ASSERT_NE (field, nullptr);

    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // The sixth case matters as much as the others: it holds the signs that are allowed and has to
    // come through unchanged. The last one has 36 characters and is cut after "0123", which makes
    // 26 letters and 4 digits.
    const Case cases[] {
        { "Lead/Rhythm", "LeadRhythm" },                             // a path's separators
        { "C:\\Tones", "CTones" },
        { "v1.2, final", "v12 final" },                              // full stops and commas
        { "\"Quoted\" <b> | * ? + = ;", "Quoted b" },               // quotes, brackets and the other signs
        { "Caf\xc3\xa9 \xe2\x82\xac", "Caf" },                       // letters and signs beyond the base set
        { "Lead #2 (live)! {A} ~^_$@&'-%", "Lead #2 (live)! {A} ~^_$@&'-%" }, // what a name holds
        { "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123" }, // 30 at most
    };
    for (const auto& c : cases)
    {
        const auto typed = juce::String::fromUTF8 (c.typed);
        // Emptied without a change message, so that the case before leaves no text behind and no
        // search for an empty text is started.
        field->setText ({}, false);
        // Inserting at the caret is the way typed and pasted text takes, and it is where the
        // editor applies its input filter. setText() would go past the filter and prove nothing.
        field->insertTextAtCaret (typed);
        EXPECT_EQ (field->getText(), juce::String (c.kept)) << typed;
        // Return hands the field's text on to the model, where the stored search text has to be
        // the filtered one as well.
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        flush();
        EXPECT_EQ (browser().get ("searchText").toString(), juce::String (c.kept)) << typed;
    }
}

//==============================================================================
TEST_F (GridPresetWindow, EditingSavesTheCleanNameAndInstrumentIntoTheChosenSlotAndLeavesEditMode)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open();
    ASSERT_NE (window, nullptr);
    auto header = part (*window, "topHeaderBackground");
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->getHeight(), 96);
    EXPECT_FALSE (part (*window, "presetNameEditor")->isVisible());

    // Every slot row is framed while editing, and a row still blinking stops.
    const auto framedRows = [&] {
        // Counts the slot rows and those among them with a frame. Bank headers are cells of the
        // same type, so a row is recognised by its "PresetAddress" label.
        int framed = 0, rows = 0;
        for (const auto& made : window->getPresetsList()->getCells())
            if (auto* cell = dynamic_cast<DirectoryEntryCell*> (made.get()); cell != nullptr && cell->getLabel ("PresetAddress") != nullptr)
            {
                ++rows;
                framed += cell->outlineVisible ? 1 : 0;
            }
        return std::pair { framed, rows };
    };
    auto* blinking = dynamic_cast<DirectoryEntryCell*> (window->getPresetsList()->findCell ({ 0, 2 }));
    ASSERT_NE (blinking, nullptr);
    blinking->startNotifyAnimation();
    EXPECT_EQ (framedRows().first, 0);

    velmo::mvc::ViewController::ActionArguments none;
    window->performAction ("editPreset", none);
    // The sizes below are those at the end of the transition, so it has to be finished first.
    settle (*window);
    ASSERT_TRUE (window->isEditMode());
    EXPECT_FALSE (blinking->isNotifying());
    // Without this line the next one would also pass for a list with no rows, as 0 equals 0.
    EXPECT_GT (framedRows().second, 0);
    EXPECT_EQ (framedRows().first, framedRows().second);
    EXPECT_FLOAT_EQ (window->getEditProgress(), 1.0f);
    // The header grows from 96 to 224 and the section below it starts 4 further down, at 228. The
    // tree loses height so that it still fits the window.
    EXPECT_EQ (header->getHeight(), 224);
    EXPECT_EQ (part (*window, "bottomSection")->getY(), 228);
    EXPECT_EQ (part (*window, "presetsBrowser")->getHeight(), 322);
    for (const char* shown : { "presetNameEditor", "cancelButton", "saveButton", "guitarButton", "preferredInstrument" })
        EXPECT_TRUE (part (*window, shown)->isVisible()) << shown;
    for (const char* hidden : { "presetNameLabel", "editButton" })
        EXPECT_FALSE (part (*window, hidden)->isVisible()) << hidden;
    EXPECT_EQ (part<velmo::malvor::common::layout::MalvorNameTextEditor> (*window, "presetNameEditor")->getText(), "Tone");
    // Editing in browse mode locks the tree and the bank buttons.
    EXPECT_TRUE (part (*window, "presetsBrowserDisabledOverlay")->isVisible());
    EXPECT_FALSE (part (*window, "banksView")->isEnabled());

    // The save goes to the current preset's slot (13); three clean characters are too few.
    EXPECT_EQ (velmo::IndexPath::fromVar (browser().get ("selectedSavePath")), (velmo::IndexPath { 1, 5 }));
    // Spaces at the ends are dropped and runs of spaces become one, so this counts as "a b", which
    // is three characters and one too few. "My  new   tone " becomes "My new tone", the name
    // expected in the request.
    typeName (*window, " a  b ");
    EXPECT_FALSE (saveEnabled (*window)) << "3 clean characters";
    typeName (*window, "My  new   tone ");
    EXPECT_TRUE (saveEnabled (*window));
    browser().set ("instrument", juce::String ("Bass"));

    const auto since = mark (Type::File);
    // Starts at -1, so a click that never ran cannot be taken for one that left no frames. It is
    // read inside the same call, before any message loop can deliver the unit's answer.
    int framedOnSave = -1; // before the unit can answer
    EXPECT_EQ (spinnerDelays ([&] {
                   window->performAction ("savePreset", none);
                   framedOnSave = framedRows().first;
               }),
               std::vector<int> ({ 500 }));
    EXPECT_EQ (framedOnSave, 0) << "the save leaves edit mode and its frames at once";
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    const auto request = filesSince (since).front();
    EXPECT_EQ (request.action(), 0) << "CREATE";
    EXPECT_EQ (request.folder().key(), setlistKey);
    ASSERT_EQ (request.folder().files_size(), 1);
    EXPECT_EQ (request.folder().files (0).name(), "My new tone");
    // The index is the slot from selectedSavePath, 1 x 8 + 5. It was filled in when editing began,
    // without a click on a slot.
    EXPECT_EQ (request.folder().files (0).index(), 13);
    EXPECT_EQ (request.folder().files (0).instrument(), 2) << "Bass";
    EXPECT_FALSE (window->isEditMode());
    settle (*window);
    EXPECT_EQ (framedRows().first, 0) << "no frame outside edit mode";
    EXPECT_EQ (header->getHeight(), 96);
    EXPECT_EQ (part<velmo::layout::TextLabel> (*window, "presetNameLabel")->getText(), "My new tone");
    EXPECT_NE (shown(), nullptr);
}

TEST_F (GridPresetWindow, EditModeLaysOutTheInstrumentRowAndTheChosenButtonWidens)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    // The instrument is stored on the preset in the slot before the window opens, because the
    // window takes its starting instrument from the current preset.
    setlist (setlistKey, -1)->getItemUnchecked (13)->set ("instrument", "Guitar");
    auto window = openEditing (0);
    ASSERT_NE (window, nullptr);
    settle (*window);
    EXPECT_TRUE (window->wasOpenedInEditMode());
    // Guitar widened, the others collapsed; the row centred, 16 apart, at y 136.
    const char* names[] { "guitarButton", "bassButton", "synthButton", "vocalButton", "otherButton" };
    const int widths[] { 76, 32, 32, 32, 32 };
    // The row is 76 + 4 x 32 + 4 x 16 = 268 wide, so a start at 302 puts its middle at 436. Each
    // button begins where the last one ends plus 16: 302, 394, 442, 490 and 538.
    int x = 302;
    for (int i = 0; i < 5; ++i)
    {
        auto button = part (*window, names[i]);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 136, widths[i], 32)) << names[i];
        x += widths[i] + 16;
    }
    EXPECT_EQ (part (*window, "preferredInstrument")->getY(), 176);

    // Bass chosen, then clicked again: it widens, then collapses and clears the instrument.
    EXPECT_EQ (browser().get ("instrument").toString(), "Guitar") << "the current preset's";
    auto bass = part<juce::Button> (*window, "bassButton");
    // triggerClick() delivers the click later through the message loop, so the model is polled and
    // not read at once.
    bass->triggerClick();
    EXPECT_TRUE (until ([&] { return browser().get ("instrument").toString() == "Bass"; }));
    settle (*window);
    // The wide size belongs to the button's own text, 69 for Bass and 76 for Guitar. Only the
    // chosen button is wide, so choosing Bass also has to take Guitar back to 32.
    EXPECT_EQ (bass->getWidth(), 69);
    EXPECT_EQ (part (*window, "guitarButton")->getWidth(), 32);
    bass->triggerClick();
    EXPECT_TRUE (until ([&] { return browser().get ("instrument").toString().isEmpty(); }));
    settle (*window);
    EXPECT_EQ (bass->getWidth(), 32);

    // Opened in edit mode, Escape cancels by closing the window.
    press (*window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (until ([&] { return shown() == nullptr; }));
}

TEST_F (GridPresetWindow, SaveAsAsksBeforeOverwritingAnotherPresetOnly)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto set = setlist (setlistKey, -1);
    // Slot 29 gets a saved preset with a key of its own, different from the current preset's in
    // slot 13. Saving over the first has to ask, saving over the second does not.
    fillSlot (set, 29, true, "Lead")->set ("key", "lead-key");
    set->getItemUnchecked (13)->set ("key", "tone-key");
    auto window = openEditing (1);
    ASSERT_NE (window, nullptr);
    settle (*window);
    EXPECT_FALSE (part (*window, "presetsBrowserDisabledOverlay")->isVisible()) << "save-as picks the place while editing";
    typeName (*window, "Fresh Tone");

    // Over another preset: the question, and nothing sent until yes.
    auto since = mark (Type::File);
    window->selectSlot (3, 5);
    ASSERT_TRUE (saveEnabled (*window));
    window->performSave();
    // The question opens through the message loop. Until it is answered the save is held back,
    // which the unchanged count of file messages shows below.
    flush();
    auto question = alert();
    ASSERT_NE (question, nullptr);
    const auto labelText = [&question] (const char* name) {
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (question->getComponent (name));
        return label != nullptr ? label->getText() : juce::String ("(none)");
    };
    EXPECT_EQ (labelText ("titleLabel1"), "Overwrite Preset");
    EXPECT_EQ (labelText ("titleLabel2"), "ARE YOU SURE?");
    EXPECT_EQ (labelText ("messageLabel"), "This will overwrite selected preset 'Lead'.");
    post ("gridPresetWindowSettle");
    EXPECT_EQ (mark (Type::File), since);
    // Only the answer sends the file. The target is still slot 29, so the choice has to survive
    // the time the question is shown.
    std::dynamic_pointer_cast<juce::Button> (question->getComponent ("yesButton"))->triggerClick();
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    EXPECT_EQ (filesSince (since).front().folder().files (0).index(), 29);
    EXPECT_EQ (filesSince (since).front().folder().files (0).name(), "Fresh Tone");
    EXPECT_TRUE (until ([&] { return alert() == nullptr; }));

    // Over the current preset and into a free slot: saved at once.
    for (const auto& [section, row, index] : { std::tuple { 1, 5, 13 }, std::tuple { 4, 0, 32 } })
    {
        // The save before has left edit mode, so each round has to enter it again and type the
        // name anew. Section 4, row 0 is slot 4 x 8 = 32, which is free.
        window->performAction ("editPreset", {});
        typeName (*window, "Fresh Tone");
        // A new mark in each round, as the file message of the round before would otherwise
        // satisfy the wait.
        since = mark (Type::File);
        window->selectSlot (section, row);
        window->performSave();
        flush();
        EXPECT_EQ (alert(), nullptr) << index;
        ASSERT_TRUE (unitReceived (Type::File, since + 1)) << index;
        EXPECT_EQ (filesSince (since).front().folder().files (0).index(), index);
    }
}

TEST_F (GridPresetWindow, CancelRestoresTheNameAndHeaderNamesShowTheirState)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto current = mainModel().getSubModel ("directory")->getSubModel ("currentPreset");
    auto window = open();
    ASSERT_NE (window, nullptr);
    auto nameLabel = part<velmo::layout::TextLabel> (*window, "presetNameLabel");
    auto slotLabel = part<velmo::layout::TextLabel> (*window, "presetSlotLabel");
    EXPECT_EQ (slotLabel->getText(), "2F");

    // A long dirty name: its first 20 characters and "*"; an unsaved dirty preset: "Unsaved*".
    auto slot = setlist (setlistKey, -1)->getItemUnchecked (13);
    // The name is 28 characters long. The cut falls after the "n" of "name", and the star is added
    // after the cut, so the text shown has 21 characters.
    slot->set ("name", juce::String ("A very long preset name here"));
    current->set ("dirty", true);
    postNotification ("currentPresetDirtyChangedNotification");
    EXPECT_EQ (nameLabel->getText(), "A very long preset n*");
    // An unsaved slot still has a name in its node, but the header shows "Unsaved" in its place.
    // The star for changes is kept in both cases.
    slot->set ("isSaved", false);
    postNotification ("currentPresetDirtyChangedNotification");
    EXPECT_EQ (nameLabel->getText(), "Unsaved*");
    // The slot is put back to a saved, unchanged "Tone", since the loop below expects Cancel to
    // bring back exactly that name.
    slot->set ("isSaved", true);
    slot->set ("name", juce::String ("Tone"));
    current->set ("dirty", false);
    postNotification ("currentPresetDidChangeNotification");

    // Cancel puts the name back and leaves edit mode; Escape does the same, and closes outside it.
    for (const bool byKey : { false, true })
    {
        // Both ways of cancelling start from a freshly opened edit with another name typed in, so
        // the second round does not depend on what the first one left.
        window->performAction ("editPreset", {});
        settle (*window);
        typeName (*window, "Something else");
        if (byKey)
            press (*window, juce::KeyPress::escapeKey);
        else
            window->performAction ("cancel", {});
        settle (*window);
        EXPECT_FALSE (window->isEditMode()) << byKey;
        EXPECT_EQ (part<velmo::malvor::common::layout::MalvorNameTextEditor> (*window, "presetNameEditor")->getText(), "Tone");
        EXPECT_EQ (part (*window, "topHeaderBackground")->getHeight(), 96);
        EXPECT_NE (shown(), nullptr);
    }

    // A factory preset's details cannot be edited.
    slot->set ("isFactory", true);
    // The action is ignored for a factory preset, so the window stays in browse mode. The flag is
    // cleared again before the last step.
    window->performAction ("editPreset", {});
    EXPECT_FALSE (window->isEditMode());
    slot->set ("isFactory", false);

    // Outside edit mode there is nothing left to cancel, so the same key now closes the window.
    press (*window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (until ([&] { return shown() == nullptr; }));
}

TEST_F (GridPresetWindow, AnotherSlotChosenWhileEditingInBrowseModeSavesTheEditFirstThenLoadsIt)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    fillSlot (setlist (setlistKey, -1), 29, true, "Lead");
    auto window = open();
    ASSERT_NE (window, nullptr);
    window->performAction ("editPreset", {});
    settle (*window);
    typeName (*window, "Tone Two");

    // The save and the load are different message types with counts of their own, so each needs
    // its own mark before the click.
    const auto files = mark (Type::File);
    const auto positions = mark (Type::SetlistPosition);
    // One click does two things here. The edit is saved to slot 13, the place chosen when editing
    // began, and slot 29 is loaded. If the new choice replaced the save target first, "Tone Two"
    // would overwrite "Lead".
    window->selectSlot (3, 5);
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    EXPECT_EQ (filesSince (files).front().folder().files (0).index(), 13) << "the edit goes where it was going";
    EXPECT_EQ (filesSince (files).front().folder().files (0).name(), "Tone Two");
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, positions + 1));
    EXPECT_EQ (setlistSince (positions).front().position(), 29u);
    EXPECT_TRUE (window->isEditMode()) << "a save on the way keeps editing";
    EXPECT_EQ (alert(), nullptr) << "browse mode never asks";

    // A plain list has no slot index: Save stays off there.
    browser().set ("selectedItem", GridPresetWindowViewController::recentPath);
    flush();
    EXPECT_FALSE (saveEnabled (*window));
}

//==============================================================================
TEST_F (GridPresetWindow, TheTreeOffersTheSearchAndEveryPlaceAndWhileEditingOnlyTheFoldersAndANewSetlist)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    // Writes two levels of the tree into one string, with two spaces before each child. One
    // comparison then covers the names, their order and which group they belong to.
    const auto places = [] (GridPresetWindowViewController& window) {
        juce::StringArray found;
        auto tree = std::dynamic_pointer_cast<velmo::layout::TreeView> (window.getComponent ("presetsBrowser"));
        auto* root = tree != nullptr ? tree->getTreeView().getRootItem() : nullptr;
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
        {
            auto* item = root->getSubItem (i);
            found.add (item->getUniqueName());
            for (int j = 0; j < item->getNumSubItems(); ++j)
                found.add ("  " + item->getSubItem (j)->getUniqueName());
        }
        return found.joinIntoString ("|");
    };
    auto window = open();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (places (*window), "SEARCH|recent|favorites|PRESETS|  Downloads|  Cloud Presets|  Factory Presets|  My Presets|  New Setlist");

    // Editing: only the places a preset can be saved to; a view elsewhere moves to the first of them.
    browser().set ("selectedItem", GridPresetWindowViewController::recentPath);
    flush();
    // Recent is shown when editing begins and is no place to save to. The window has to move the
    // view itself, because the item chosen before is gone from the tree.
    window->performAction ("editPreset", {});
    flush();
    EXPECT_EQ (places (*window), "PRESETS|  My Presets|  New Setlist");
    EXPECT_EQ (browser().get ("selectedItem").toString(), "/treeRoot/PRESETS/My Presets");

    // The folders' pictures carry their number, drawn black over the grey folder.
    const auto numberInk = [] (GridPresetWindowViewController& window, const juce::String& name) {
        auto tree = std::dynamic_pointer_cast<velmo::layout::TreeView> (window.getComponent ("presetsBrowser"));
        auto* root = tree != nullptr ? tree->getTreeView().getRootItem() : nullptr;
        juce::TreeViewItem* found = nullptr;
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            for (int j = 0; j < root->getSubItem (i)->getNumSubItems(); ++j)
                if (root->getSubItem (i)->getSubItem (j)->getUniqueName() == name)
                    found = root->getSubItem (i)->getSubItem (j);
        // Makes a new component for the row, so the check does not depend on whether the tree
        // shows that row at the moment. It has no parent to lay it out, so it gets a size before
        // its picture is taken.
        auto row = found != nullptr ? found->createItemComponent() : nullptr;
        if (row == nullptr)
            return -1;
        row->setBounds (0, 0, 240, 34);
        const auto image = row->createComponentSnapshot (row->getLocalBounds(), true, 1.0f);
        int ink = 0;
        // Counts pixels that are nearly opaque and nearly black in the first 80 of 240 columns.
        // The limits leave out the grey of the folder. A row that was not found gives -1, which
        // fails the check for more than 0.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < 80; ++x)
                if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 200 && c.getBrightness() < 0.15f)
                    ++ink;
        return ink;
    };
    EXPECT_GT (numberInk (*window, "My Presets"), 0);
}

TEST_F (GridPresetWindow, TheSearchPageShowsRecentSearchesOrSortedHitsAndAFactoryHitBlinksInItsFolder)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto factory = setlist ("/opt/brantel/Factory Library", -1, "factory");
    factory->set ("folderName", "Factory Presets");
    // The state controller has to see this very list as its factory folder. If it did not, the
    // search below would look elsewhere and fail for a reason hard to find.
    ASSERT_EQ (velmo::malvor::common::getMainStateController()->getDirectoryStateController()->getFactoryPresetsRootFolder(), factory);
    // The slot filled next is number 20, so the list needs at least 21 entries.
    ASSERT_GT (factory->getNumItems(), 20);
    auto hit = fillSlot (factory, 20, true, "Factory Lead");
    hit->set ("isFactory", true);
    hit->set ("index", 20);
    fillSlot (setlist (setlistKey, -1), 40, true, "Crunch Lead");
    auto window = open();
    ASSERT_NE (window, nullptr);
    browser().set ("selectedItem", GridPresetWindowViewController::searchPath);
    flush();
    EXPECT_TRUE (part (*window, "noSearchResultsView")->isVisible()) << "nothing searched yet";
    EXPECT_FALSE (part (*window, "sortModeSearchView")->isVisible());
    // The same view serves for two cases, no search yet and a search without hits. The sort
    // buttons take its place only when there is something to sort.
    browser().set ("searchText", juce::String ("zzz"));
    flush();
    EXPECT_TRUE (part (*window, "noSearchResultsView")->isVisible()) << "no hits";

    browser().set ("searchText", juce::String ("lead"));
    flush();
    EXPECT_FALSE (part (*window, "noSearchResultsView")->isVisible());
    EXPECT_TRUE (part (*window, "sortModeSearchView")->isVisible());
    // Hits are grouped by the folder they were found in, one section for each folder that has any.
    // Rows count from 0 within their section.
    ASSERT_EQ (window->getNumSections(), 2) << "the factory presets, then the user folder";
    EXPECT_EQ (window->findRow (0, 0)->item->get ("name").toString(), "Factory Lead");
    EXPECT_EQ (window->findRow (1, 0)->item->get ("name").toString(), "Crunch Lead");

    // The factory hit: "Factory Presets" shown, its slot (bank 3, F) scrolled to and blinking.
    const auto since = mark (Type::SetlistPosition);
    // Showing a hit changes the chosen view, and the rebuild, the scroll and the blinking follow
    // during the flush. Slot 20 is then looked up in the banked folder at 2 x 8 + 4.
    window->showSearchHit (0, 0);
    flush();
    EXPECT_EQ (browser().get ("selectedItem").toString(), GridPresetWindowViewController::factoryPath);
    auto* cell = dynamic_cast<DirectoryEntryCell*> (window->getPresetsList()->findCell ({ 2, 4 }));
    ASSERT_NE (cell, nullptr);
    EXPECT_TRUE (cell->isNotifying());
    EXPECT_EQ (mark (Type::SetlistPosition), since) << "a hit is shown, not loaded";
}

TEST_F (GridPresetWindow, TheLitBankHasItsLightAndAFolderIsShownAgainWhereItWasScrolledTo)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open();
    ASSERT_NE (window, nullptr);
    auto* list = window->getPresetsList();
    window->performAction ("scrollToBank6", {});
    // The target is worked out once and kept, since it is compared again after the view has been
    // changed twice.
    const auto scrolled = list->getCellPosition (5, -1);
    ASSERT_TRUE (until ([&] { return list->getViewPosition() == scrolled; }));
    // Gives the window a middle row directly, section 6, in place of a real scroll. With one bank
    // to a button that is the light of bank 7, and the light of bank 1 has to be off.
    window->visibleRangeChanged ({ 6, 0 });
    auto light = part<juce::Button> (*window, "bank7ButtonLight");
    ASSERT_NE (light, nullptr);
    EXPECT_TRUE (until ([&] { return light->getToggleState(); })) << "the middle bank's light";
    EXPECT_FALSE (part<juce::Button> (*window, "bank1ButtonLight")->getToggleState());

    // Away to Recent and back: the setlist's list is where it was left.
    browser().set ("selectedItem", GridPresetWindowViewController::recentPath);
    flush();
    browser().set ("selectedItem", juce::String ("/treeRoot/PRESETS/My Presets"));
    // The list component is the same for both views, so its position has to be stored with the
    // folder and put back when the folder is shown again.
    flush();
    EXPECT_EQ (list->getViewPosition(), scrolled);
}

TEST_F (GridPresetWindow, TheWindowFollowsTheCurrentPresetAndTheSetlistsMadeRenamedOrDeletedElsewhere)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open();
    ASSERT_NE (window, nullptr);
    const auto folder = setlist (setlistKey, -1);
    auto current = folder->getItemUnchecked (13);
    auto header = part<velmo::layout::TextLabel> (*window, "presetNameLabel");
    ASSERT_NE (header, nullptr);

    // The current preset renamed or given an instrument: the header and the instrument follow.
    current->set ("name", juce::String ("Renamed Tone"));
    EXPECT_TRUE (until ([&] { return header->getText() == "Renamed Tone"; }));
    current->set ("instrument", juce::String ("Bass"));
    EXPECT_TRUE (until ([&] { return browser().get ("instrument").toString() == "Bass"; }));

    // Another preset current: the header and the selection follow it, and the last one's row
    // follows its renames again.
    loadPreset (setlistKey, 20, true, "Other");
    postNotification ("currentPresetDidChangeNotification");
    flush();
    EXPECT_TRUE (until ([&] { return header->getText() == "Other"; })) << header->getText();
    // The selection moves to slot 20, which is section 2, row 4 in banks of eight.
    const auto selected = window->getPresetsList()->getSelectedIndexPaths();
    EXPECT_TRUE (selected.size() == 1 && (selected.front() == velmo::IndexPath { 2, 4 })) << "slot 20 is bank 3, E";
    // This preset is no longer the current one. Its row in the list must have an observer of its
    // own, or the rename would have reached the header before and would reach nothing now.
    current->set ("name", juce::String ("Back In The List"));
    EXPECT_TRUE (until ([&] { return textOf (*window, { 1, 5 }, "name") == "Back In The List"; })) << "slot 13 is bank 2, F";

    // A setlist made elsewhere appears in the tree; a rename elsewhere keeps it shown.
    const auto places = [&] {
        juce::StringArray found;
        auto tree = std::dynamic_pointer_cast<velmo::layout::TreeView> (window->getComponent ("presetsBrowser"));
        auto* root = tree != nullptr ? tree->getTreeView().getRootItem() : nullptr;
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            for (int j = 0; j < root->getSubItem (i)->getNumSubItems(); ++j)
                found.add (root->getSubItem (i)->getSubItem (j)->getUniqueName());
        return found;
    };
    auto subfolders = velmo::malvor::common::getMainStateController()->getDirectoryStateController()->getPresetsSubfoldersNode();
    ASSERT_NE (subfolders, nullptr);
    // Key, class and name are set before the setlist is added, so the tree finds a complete entry
    // when it hears of the addition.
    auto made = documents.create ("presetSetlistModel.xml");
    made->set ("folderKey", juce::String ("/media/p4/Presets/Gig"));
    made->set ("folderClass", juce::String ("custom"));
    made->set ("folderName", juce::String ("Gig"));
    subfolders->addListItem (made, nullptr);
    EXPECT_TRUE (until ([&] { return places().contains ("Gig"); }));
    browser().set ("selectedItem", juce::String ("/treeRoot/PRESETS/Gig"));
    flush();
    made->set ("folderKey", juce::String ("/media/p4/Presets/Tour"));
    made->set ("folderName", juce::String ("Tour"));
    // The notification carries the old key and the new one, which is how the window can tell that
    // the folder it shows is the one renamed. With the name alone changed, the chosen path
    // "/treeRoot/PRESETS/Gig" would lead nowhere.
    postNotification ("folderRenamedNotification", juce::StringArray { "/media/p4/Presets/Gig", "/media/p4/Presets/Tour" });
    flush();
    EXPECT_EQ (browser().get ("selectedItem").toString(), "/treeRoot/PRESETS/Tour");
    EXPECT_TRUE (places().contains ("Tour"));
    EXPECT_FALSE (places().contains ("Gig"));

    // Deleted elsewhere: gone from the tree.
    subfolders->removeListItem (made, nullptr);
    EXPECT_TRUE (until ([&] { return ! places().contains ("Tour"); }));
}

TEST_F (GridPresetWindow, NewSetlistIsOffOnceNoMoreSetlistsFit)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open();
    ASSERT_NE (window, nullptr);
    const auto newSetlistAlpha = [&] {
        // Looks for the row by its name and returns the alpha of a newly made component for it. -1
        // means that there is no such row.
        auto tree = std::dynamic_pointer_cast<velmo::layout::TreeView> (window->getComponent ("presetsBrowser"));
        auto* root = tree != nullptr ? tree->getTreeView().getRootItem() : nullptr;
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            for (int j = 0; j < root->getSubItem (i)->getNumSubItems(); ++j)
                if (auto* item = root->getSubItem (i)->getSubItem (j); item->getUniqueName() == "New Setlist")
                    if (auto row = item->createItemComponent())
                        return row->getAlpha();
        return -1.0f;
    };
    EXPECT_EQ (newSetlistAlpha(), 1.0f);

    auto* state = velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    auto subfolders = state->getPresetsSubfoldersNode();
    ASSERT_NE (subfolders, nullptr);
    // Asks the same limits that decide in the program whether one more folder may be added to the
    // presets.
    const auto fits = [&] { return state->getLimitsState().getSection (*state->getPresetsInfoProvider()).canAddFolders (state->getPresetsModel(), 1); };
    // The number of setlists allowed is not written into the test; it adds them until no more fit.
    // The bound of 20 ends the loop if the limit is not reached, and the ASSERT after it then
    // reports that. The counter also gives each setlist its own key.
    for (int i = 0; i < 20 && fits(); ++i)
    {
        auto made = documents.create ("presetSetlistModel.xml");
        made->set ("folderKey", "/media/p4/Presets/S" + juce::String (i));
        made->set ("folderClass", juce::String ("custom"));
        made->set ("folderName", "S" + juce::String (i));
        subfolders->addListItem (made, nullptr);
    }
    ASSERT_FALSE (fits());
    flush();
    EXPECT_LT (newSetlistAlpha(), 1.0f) << "drawn faded, and its click does nothing";
    // Needed beside the check above: a row that had disappeared would give -1, which is less than
    // 1 as well.
    EXPECT_GE (newSetlistAlpha(), 0.0f);
}

TEST_F (GridPresetWindowOnAClock, ABankButtonScrollsThereIn600MsAndAnotherGoesOnFromWhereTheListIs)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto window = open();
    ASSERT_NE (window, nullptr);
    auto* list = window->getPresetsList();
    const auto start = list->getViewPosition();
    ASSERT_EQ (start, list->getCellPosition (1, -1)) << "the current preset's bank";
    flush();
    // Kept to compare with later, since the click lights bank 20 for a moment and the scroll then
    // sets the lights from where the list is.
    const int litBefore = browser().get ("selectedBank");

    // The button lights at once; the lights then start from the bank lit before and follow
    // the scroll, which takes 600 ms.
    auto bank20 = part<juce::Button> (*window, "bank20Button");
    ASSERT_NE (bank20, nullptr);
    bank20->triggerClick();
    flush();
    EXPECT_EQ ((int) browser().get ("selectedBank"), litBefore);
    const auto target = list->getCellPosition (19, -1);
    EXPECT_EQ (list->getViewPosition(), start) << "nothing moves before the clock does";
    // The steps of 300, 200 and 100 add up to the full 600 ms. The checks after 500 and after 600
    // together rule out a scroll that is shorter or longer.
    clock().step (300);
    const auto midway = list->getViewPosition();
    EXPECT_GT (midway.y, start.y);
    EXPECT_LT (midway.y, target.y);
    clock().step (200);
    EXPECT_LT (list->getViewPosition().y, target.y) << "not there after 500 ms";
    clock().step (100);
    EXPECT_EQ (list->getViewPosition(), target) << "there after 600 ms";
    flush();
    EXPECT_EQ ((int) browser().get ("selectedBank"), 19);

    // Another button while a scroll runs: the new scroll starts where the list is, with no jump
    // back to where the first one started.
    window->performAction ("scrollToBank1", {});
    // Half of the way from bank 20 back to bank 1, so the list is between the two and a jump to
    // either end would show.
    clock().step (300);
    const auto between = list->getViewPosition();
    ASSERT_LT (between.y, target.y);
    window->performAction ("scrollToBank24", {});
    // The new scroll must take this position as its start at once. Its 600 ms count from the
    // second press, so two steps of 300 bring it to section 23.
    EXPECT_EQ (list->getViewPosition(), between);
    clock().step (300);
    EXPECT_GT (list->getViewPosition().y, between.y);
    clock().step (300);
    EXPECT_EQ (list->getViewPosition(), list->getCellPosition (23, -1));

    // Closed while a scroll runs: the scroll stops with it.
    window->performAction ("scrollToBank1", {});
    GridPresetWindowViewController::closePresetWindow (*screen);
    flush();
    // The clock runs past the time the scroll would have ended. A scroll still attached to it
    // would now move a list whose window has been closed.
    clock().step (600);
    EXPECT_EQ (shown(), nullptr);
}

TEST_F (GridPresetWindow, TheMasksOpeningIsAsWideAsTheUnitSaysAndItsEscapeAndReturnReachTheWindow)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    const auto openingOf = [&] (GridPresetWindowViewController& window) {
        auto mask = part<velmo::layout::Mask> (window, "modalMask");
        // A missing mask gives an empty rectangle, which fails the comparison and does not crash.
        return mask != nullptr ? mask->getMaskArea() : juce::Rectangle<float>();
    };
    auto window = open();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (openingOf (*window), (juce::Rectangle<float> (270.0f, 48.0f, 438.0f, 32.0f))) << "over the bar's preset buttons";
    // The smaller unit's width at the same place; a unit that names none keeps the opening as
    // it is, since one of no width would be the whole mask and let every click through.
    for (const auto& [width, shownWidth] : { std::pair { 370, 370.0f }, std::pair { 0, 438.0f } })
    {
        // The width is set before the window is opened again, as it is taken up on opening. In the
        // second round the result is 438 and not the 370 of the first, so each window starts from
        // the width in its own layout.
        device().set ("gridPresetModalMaskWidth", width);
        window = open();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (openingOf (*window), (juce::Rectangle<float> (270.0f, 48.0f, shownWidth, 32.0f))) << width;
    }

    // The mask reports a key by its code alone: Return still saves the edit, Escape still
    // closes the window.
    auto mask = part<velmo::layout::Mask> (*window, "modalMask");
    ASSERT_NE (mask, nullptr);
    window->performAction ("editPreset", {});
    settle (*window);
    ASSERT_TRUE (window->isEditMode());
    typeName (*window, "Through The Mask");
    const auto since = mark (Type::File);
    // The result true says that the mask has used the key. Saving leaves edit mode, so the Escape
    // that follows closes the window and does not just cancel.
    EXPECT_TRUE (mask->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    EXPECT_EQ (filesSince (since).front().folder().files (0).name(), "Through The Mask");
    EXPECT_FALSE (window->isEditMode());
    mask->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (until ([&] { return shown() == nullptr; }));
}

TEST_F (GridPresetWindow, ThePluginPresetsShowByPluginWithTheirFoldersAndLoadAndAreFoundByTheirFile)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    // Grit (with User and its Artists folder) and Aurora are supported plug-ins; Zed is not.
    const juce::String root ("/opt/brantel/Plugins/");
    auto top = mainModel().getSubModel ("directory")->getSubModel ("pluginPresets")->getSubModel<velmo::mvc::ListModelNode> ("subfolders");
    ASSERT_NE (top, nullptr);
    // Adds a folder to a list and works out its name and its parent from the key:
    // "/opt/brantel/Plugins/Grit/User" gives "User" and "/opt/brantel/Plugins/Grit". The new
    // folder is returned so that others can be put into its own subfolders list.
    const auto folder = [&] (velmo::mvc::ListModelNode& into, const juce::String& key) {
        auto made = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (documents.create ("folderModel.xml"));
        made->set ("folderKey", key);
        made->set ("folderName", key.fromLastOccurrenceOf ("/", false, false));
        made->set ("parentKey", key.upToLastOccurrenceOf ("/", false, false));
        into.addListItem (made, nullptr);
        return made;
    };
    // The plug-ins are added as Grit, Zed, Aurora. The tree has to show "Aurora,Grit", which tests
    // both the sorting and the leaving out of Zed.
    auto grit = folder (*top, root + "Grit");
    auto user = folder (*grit->getSubModel<velmo::mvc::ListModelNode> ("subfolders"), root + "Grit/User");
    auto artists = folder (*grit->getSubModel<velmo::mvc::ListModelNode> ("subfolders"), root + "Grit/Artists");
    folder (*artists->getSubModel<velmo::mvc::ListModelNode> ("subfolders"), root + "Grit/Artists/Someone");
    folder (*top, root + "Zed");
    folder (*top, root + "Aurora");
    auto preset = documents.create ("presetModel.xml");
    preset->set ("name", juce::String ("Crunch Plug"));
    // The key is the path of the file, and folderKey has to equal the key of the folder the preset
    // is put in. The unit is later asked for exactly this key.
    preset->set ("key", root + "Grit/User/Crunch Plug.pb");
    preset->set ("folderKey", root + "Grit/User");
    preset->set ("isSaved", true);
    preset->set ("isPlugin", true);
    user->addListItem (preset, nullptr);

    // Declared before the lambda that uses it and set anew for each window, because a tree belongs
    // to the window it was taken from.
    std::shared_ptr<velmo::layout::TreeView> tree;
    const auto rowsUnder = [&] (const juce::String& path) {
        juce::StringArray names;
        auto* item = tree != nullptr ? tree->getTreeView().findItemFromIdentifierString (path) : nullptr;
        for (int i = 0; item != nullptr && i < item->getNumSubItems(); ++i)
            names.add (item->getSubItem (i)->getUniqueName());
        return names.joinIntoString (",");
    };
    // While editing the plug-in presets stay offered beside the folders.
    auto window = openEditing (0);
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (window->isEditMode());
    tree = part<velmo::layout::TreeView> (*window, "presetsBrowser");
    EXPECT_EQ (rowsUnder ("/treeRoot/PLUGIN PRESETS"), "Aurora,Grit") << "while editing";

    window = open();
    ASSERT_NE (window, nullptr);
    tree = part<velmo::layout::TreeView> (*window, "presetsBrowser");
    ASSERT_NE (tree, nullptr);
    EXPECT_EQ (rowsUnder ("/treeRoot/PLUGIN PRESETS"), "Aurora,Grit") << "supported plug-ins only, by name";
    // User stands before Artists, so folders inside a plug-in are not ordered by name as the
    // plug-ins are.
    EXPECT_EQ (rowsUnder ("/treeRoot/PLUGIN PRESETS/Grit"), "User,Artists");
    EXPECT_EQ (rowsUnder ("/treeRoot/PLUGIN PRESETS/Grit/Artists"), "Someone");
    auto* artistsRow = tree->getTreeView().findItemFromIdentifierString ("/treeRoot/PLUGIN PRESETS/Grit/Artists");
    ASSERT_NE (artistsRow, nullptr);
    EXPECT_FALSE (artistsRow->canBeSelected()) << "the plug-in's own Artists folder only groups";

    // Chosen in the tree: the folder's presets, one a click loads by its file on the unit.
    auto* userRow = tree->getTreeView().findItemFromIdentifierString ("/treeRoot/PLUGIN PRESETS/Grit/User");
    ASSERT_NE (userRow, nullptr);
    // Selects the row and deselects the others, as a click would. The browser's chosen item
    // follows from it, which the next check confirms before the list is read.
    userRow->setSelected (true, true);
    flush();
    ASSERT_EQ (browser().get ("selectedItem").toString(), "/treeRoot/PLUGIN PRESETS/Grit/User");
    EXPECT_EQ (textOf (*window, { 0, 0 }, "name"), "Crunch Plug");
    const auto since = mark (Type::SetlistPosition);
    // A plug-in preset has no slot in a setlist either. The message marks it with is_plugin and
    // names its file, as a download is named by its product id.
    window->selectSlot (0, 0);
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    const auto sent = setlistSince (since).front();
    EXPECT_TRUE (sent.is_plugin());
    EXPECT_EQ (juce::String (sent.key_in_plugin_folder()), root + "Grit/User/Crunch Plug.pb");

    // Found by a search, after the other folders; a click on the hit shows it in its folder.
    browser().set ("selectedItem", juce::String (GridPresetWindowViewController::searchPath));
    browser().set ("searchText", juce::String ("Crunch Plug"));
    flush();
    const auto& found = window->getSections();
    // back() must not be called on an empty vector, so this stops the test first.
    ASSERT_FALSE (found.empty());
    EXPECT_EQ (found.back().rows.front().item, preset);
    window->showSearchHit ((int) found.size() - 1, 0);
    flush();
    EXPECT_EQ (browser().get ("selectedItem").toString(), "/treeRoot/PLUGIN PRESETS/Grit/User");

}

TEST_F (GridPresetWindow, DownloadsAndSearchHitsAreTheLibrarysPresetRowsMarkedWhileTheirPresetIsCurrent)
{
    unitWith (32, 1, 8, 4, { Mode::Preset, Mode::Scene, Mode::Stomp });
    auto list = downloads();
    for (const auto& [name, id] : { std::pair { "Drift", "d-id" }, std::pair { "Bloom", "b-id" } })
        addDownload (*list, name, id)->set ("isDownloads", true);
    auto window = open();
    ASSERT_NE (window, nullptr);
    browser().set ("selectedItem", GridPresetWindowViewController::downloadsPath);
    flush();
    auto* presets = window->getPresetsList();
    // Looks the cell up each time it is called. A rebuild can replace the cells, so a pointer
    // taken before a flush should not be used after one.
    const auto row = [presets] (velmo::IndexPath path) { return dynamic_cast<DirectoryCell*> (presets->findCell (path)); };
    // The parts are looked up in the cell's own layout tree, because each row has parts with the
    // same names and a search from the window could find another row's.
    const auto named = [] (DirectoryCell* cell, const char* name) {
        auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
        return tree != nullptr ? tree->getComponent<juce::Component> (name) : nullptr;
    };
    const auto nameOf = [&] (DirectoryCell* cell) {
        auto label = std::dynamic_pointer_cast<juce::Label> (named (cell, "nameLabel"));
        return label != nullptr ? label->getText() : juce::String ("(none)");
    };
    const auto marked = [&] (DirectoryCell* cell) {
        auto speaker = named (cell, "speaker");
        return speaker != nullptr && speaker->isVisible();
    };
    // Builds a single left click at (5, 5) on the given cell. The callbacks are called with it
    // directly, so the tests need no real mouse and no visible window.
    const auto mouse = [] (DirectoryCell& cell) {
        const juce::Point<float> at (5.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &cell, &cell, now, at, now, 1, false);
    };

    // The library's 48-high preset rows, as wide as the list less its scroll bar, one record
    // each; the name kept to 180, no menu button.
    auto* bloom = row ({ 0, 0 });
    ASSERT_NE (bloom, nullptr) << "a Downloads row is the library's preset row";
    EXPECT_EQ (bloom->getHeight(), 48);
    EXPECT_EQ (bloom->getWidth(), presets->getWidth() - 14);
    EXPECT_EQ (nameOf (bloom), "Bloom");
    EXPECT_EQ (nameOf (row ({ 0, 1 })), "Drift");
    ASSERT_NE (named (bloom, "nameLabel"), nullptr);
    EXPECT_EQ (named (bloom, "nameLabel")->getWidth(), 180);
    ASSERT_NE (named (bloom, "contextMenuButton"), nullptr);
    EXPECT_FALSE (named (bloom, "contextMenuButton")->isVisible()) << "Downloads rows have no menu";
    EXPECT_EQ (window->getDirectoryCells().size(), 2u);
    EXPECT_FALSE (marked (bloom));

    // The unit loads Bloom elsewhere: its row is marked, and unmarked once another loads.
    setCurrent ({}, 0, "b-id");
    postNotification ("currentPresetDidChangeNotification");
    flush();
    // Both rows are checked, since marking each download as soon as one of them is current would
    // pass a check of the first alone.
    EXPECT_TRUE (marked (row ({ 0, 0 })));
    EXPECT_FALSE (marked (row ({ 0, 1 })));
    loadPreset (setlistKey, 13, true, "Tone");
    postNotification ("currentPresetDidChangeNotification");
    flush();
    EXPECT_FALSE (marked (row ({ 0, 0 })));

    // A press, or Return, loads the row's download and the window stays; other keys are not the row's.
    auto since = mark (Type::SetlistPosition);
    auto* drift = row ({ 0, 1 });
    ASSERT_NE (drift, nullptr);
    // Calling an empty std::function throws, so it is made certain first that the row has its
    // callbacks.
    ASSERT_TRUE (drift->onMouseDown && drift->onKeyPressed);
    drift->onMouseDown (*drift, mouse (*drift));
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    EXPECT_EQ (setlistSince (since).back().key_in_downloads(), "d-id");
    since = mark (Type::SetlistPosition);
    // False tells the caller that the key was not used, so it can go on to others. Return gives
    // true and loads the row just as a press does.
    EXPECT_FALSE (drift->onKeyPressed (*drift, juce::KeyPress ('a')));
    EXPECT_EQ (mark (Type::SetlistPosition), since) << "a letter loads nothing";
    EXPECT_TRUE (drift->onKeyPressed (*drift, juce::KeyPress (juce::KeyPress::returnKey)));
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, since + 1));
    EXPECT_EQ (setlistSince (since).back().key_in_downloads(), "d-id");
    EXPECT_NE (shown(), nullptr);

    // A search hit is the same row with the binoculars button and no callbacks of its own,
    // marked while current (Drift, once the unit has loaded it); a click on it shows it
    // blinking in Downloads.
    auto* directory = velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    // Drift has to be the current preset before the search is made. Otherwise the check that its
    // hit is marked could run before the unit's answer has come in.
    ASSERT_TRUE (until ([&] {
        auto current = directory->getCurrentPresetStateController().getCurrentPresetModel();
        return current != nullptr && current->get ("name").toString() == "Drift";
    }));
    flush();
    browser().set ("selectedItem", GridPresetWindowViewController::searchPath);
    browser().set ("searchText", juce::String ("Drift"));
    flush();
    ASSERT_EQ (window->getNumSections(), 1);
    auto* hit = row ({ 0, 0 });
    ASSERT_NE (hit, nullptr);
    EXPECT_EQ (hit->getHeight(), 48);
    EXPECT_EQ (hit->getWidth(), presets->getWidth() - 14);
    EXPECT_EQ (nameOf (hit), "Drift");
    EXPECT_TRUE (marked (hit));
    ASSERT_NE (named (hit, "contextMenuButton"), nullptr);
    EXPECT_TRUE (named (hit, "contextMenuButton")->isVisible());
    // A hit must not act on the press, because that would load the preset where it should only be
    // shown. It reacts to the finished click, through onClick.
    EXPECT_FALSE (hit->onMouseDown);
    EXPECT_FALSE (hit->isDoubleClickEnabled());
    EXPECT_EQ (window->getDirectoryCells().size(), 1u) << "the rebuild dropped the Downloads rows' records";
    since = mark (Type::SetlistPosition);
    ASSERT_TRUE (hit->onClick);
    hit->onClick (*hit, mouse (*hit));
    EXPECT_TRUE (until ([&] { return browser().get ("selectedItem").toString() == GridPresetWindowViewController::downloadsPath; }));
    flush();
    // The Downloads list is built again by now, so the rows are looked up afresh. Drift is again
    // in row 1 by name, and only that row may blink.
    ASSERT_NE (row ({ 0, 1 }), nullptr);
    EXPECT_EQ (nameOf (row ({ 0, 1 })), "Drift");
    EXPECT_TRUE (row ({ 0, 1 })->isNotifying());
    EXPECT_FALSE (row ({ 0, 0 })->isNotifying());
    EXPECT_EQ (mark (Type::SetlistPosition), since) << "a hit is shown, not loaded";

    // A double click on a Downloads row closes the window.
    auto* again = row ({ 0, 0 });
    ASSERT_NE (again, nullptr);
    ASSERT_TRUE (again->isDoubleClickEnabled() && again->onDoubleClick);
    // This calls the double click alone; with a real mouse the first press would have loaded the
    // preset already. That is why this handler has only the closing to do.
    again->onDoubleClick (*again, mouse (*again));
    EXPECT_TRUE (until ([&] { return shown() == nullptr; }));
}
