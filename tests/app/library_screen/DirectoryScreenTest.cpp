// The library screen over a booted unit with the stock library, on the root view: which
// section the selected tree path loads (and the bank column beside the presets), which model
// changes look again, the missing presets child, the reveals the program asks for, and the
// bank column's buttons, clicks and selection.
#include "app/library_sections/SectionFixture.h"

#include "app/directory/DirectoryItem.h"
#include "app/ui/directory/DirectoryBankBrowserViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/directory/DirectoryViewController.h"
#include "app/ui/layout/DirectoryBankCell.h"
#include "support/LogCapture.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryBankBrowserViewController;
using velmo::malvor::common::DirectoryItem;
using velmo::malvor::common::DirectoryPresetsViewController;
using velmo::malvor::common::DirectoryViewController;

namespace
{
// The order here is the order of the names in loaded(), so the presets with their bank column read
// "presets banks". The sidebar is left out on purpose, since it would be in each result.
const char* const shortNames[][2] = {
    { "directorySearchViewController", "search" },     { "directoryRecentFavoritesViewController", "recents" },
    { "directoryPresetsViewController", "presets" },   { "directoryCapturesViewController", "captures" },
    { "directoryIRsViewController", "irs" },           { "directoryBankBrowserViewController", "banks" },
    { "directoryPluginPresetsViewController", "plugins" },
};

// One of the open() functions has to run first: it sets screen, which loaded(), banks() and
// presetsSection() use without a null check. Model changes take effect on the screen at flush(),
// so the helpers that change models end with one.
class DirectoryScreen : public SectionFixture
{
protected:
    void TearDown() override
    {
        // Lets go of the screen while the root view and its manager still exist.
        screen.reset();
        SectionFixture::TearDown();
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel() const { return main->getMainModel()->getSubModel ("directory"); }

    /** The main view's library section, shown. */
    std::shared_ptr<velmo::mvc::ViewController> open()
    {
        // The section is switched and flushed before the search, so that the screen is looked up
        // after the change has been carried out.
        main->getMainModel()->set<int> ("selectedSection", 0);
        flush();
        screen = manager.getRootViewController()->findDescendant ("directoryViewController");
        return screen;
    }

    /** A stand-in screen from a definition of the test's, on the root. */
    std::shared_ptr<velmo::mvc::ViewController> open (const char* definition)
    {
        screen = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot().asModal());
        flush();
        return screen;
    }

    // Sets the sidebar item and the path before a single flush, so the screen is judged with both
    // in place and not with a new sidebar item and an old path.
    void select (const juce::String& sidebar, const juce::String& property, const juce::String& path)
    {
        browser()->set ("selectedSidebarItem", sidebar);
        browser()->set (property, path);
        flush();
    }

    /** The loaded section children (the sidebar always is), as "presets banks". */
    juce::String loaded() const
    {
        juce::StringArray names;
        // A child can exist without its view, as one marked lazyLoad does, so being found is not
        // enough to count as loaded.
        for (const auto& [identifier, shortName] : shortNames)
            if (auto child = screen->findChild (identifier); child != nullptr && child->isViewLoaded())
                names.add (shortName);
        return names.joinIntoString (" ");
    }

    std::shared_ptr<DirectoryBankBrowserViewController> banks() const
    {
        return std::dynamic_pointer_cast<DirectoryBankBrowserViewController> (screen->findChild ("directoryBankBrowserViewController"));
    }

    std::shared_ptr<DirectoryPresetsViewController> presetsSection() const
    {
        return std::dynamic_pointer_cast<DirectoryPresetsViewController> (screen->findChild ("directoryPresetsViewController"));
    }

    // A null item with a file type of 0 or more sends a record without an item. A null item with a
    // negative type sends plain text instead, which is no record at all.
    void reveal (const std::shared_ptr<velmo::mvc::ModelNode>& item, int fileType, bool cloud = false)
    {
        velmo::mvc::Notification notification;
        notification.setName (cloud ? "performShowCloudCounterpartInDirectoryNotification" : "performShowInDirectoryNotification")
            .setData (item != nullptr || fileType >= 0 ? juce::var (new DirectoryItem::NotificationData (item, fileType)) : juce::var ("text"));
        manager.getNotificationManager()->sendNotification (notification);
    }

    std::shared_ptr<velmo::mvc::ModelNode> preset (const juce::String& folderKey, int slot)
    {
        auto list = setlist (folderKey);
        return list != nullptr ? list->getItemUnchecked (slot) : nullptr;
    }

    // Changes the three values that decide the bank buttons and flushes once, so the column is
    // rebuilt for the complete set.
    void setBanks (int numBanks, int perButton, int modes)
    {
        auto device = main->getMainModel()->getSubModel ("gridDevice");
        device->set<int> ("numBanks", numBanks);
        device->set<int> ("numPresetBanksPerBankButton", perButton);
        main->getMainModel()->set<int> ("availableModes", modes);
        flush();
    }

    std::shared_ptr<velmo::mvc::ViewController> screen;
};

// Walks one open screen through the paths. Since loaded() lists each loaded section, a row also
// proves that the section of the row before was unloaded.
TEST_F (DirectoryScreen, LoadsTheSectionTheSelectedTreePathCallsFor)
{
    ASSERT_NE (std::dynamic_pointer_cast<DirectoryViewController> (open()), nullptr);
    ASSERT_TRUE (screen->findChild ("directoryBrowserViewController")->isViewLoaded());

    // The bank column needs a bank-sorted setlist: "Live" sorted by name goes without it, and so
    // do Downloads and Cloud Presets even with "Banks". A path that belongs to no section, as in
    // the last row, loads nothing.
    const struct
    {
        const char* sidebar;
        const char* property;
        const char* path;
        const char* sortMode;
        const char* loaded;
    } cases[] = {
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets", "Banks", "presets banks" },
        { "pluginPresets", "selectedPluginItem", "/treeRoot/PLUGIN PRESETS", "Banks", "plugins" },
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/Live", "Name", "presets" },
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/Downloads", "Banks", "presets" },
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/Cloud Presets", "Banks", "presets" },
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/Factory Presets", "Banks", "presets banks" },
        { "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", "Banks", "captures" },
        { "irs", "selectedIRItem", "/treeRoot/IMPULSE RESPONSES/LIBRARY", "Banks", "irs" },
        { "search", "selectedSearchItem", "/treeRoot/SEARCH/presets", "Banks", "search" },
        { "recentFavorites", "selectedRecentFavoritesItem", "/treeRoot/FAVORITES AND RECENT/Presets", "Banks", "recents" },
        { "presets", "selectedPresetItem", "/treeRoot/ELSEWHERE", "Banks", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        // Set before select(), whose flush then applies the sort mode together with the path.
        directoryModel()->set ("sortModePresets", juce::String (c.sortMode));
        select (c.sidebar, c.property, c.path);
        EXPECT_EQ (loaded(), c.loaded);
    }

    // "Name" unloads the bank column, "Banks" brings it back.
    select ("presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets");
    EXPECT_EQ (loaded(), "presets banks");
    directoryModel()->set ("sortModePresets", juce::String ("Name"));
    flush();
    EXPECT_EQ (loaded(), "presets");
}

TEST_F (DirectoryScreen, LooksAgainOnTheObservedSortModesOnly)
{
    open();
    directoryModel()->set ("sortModePresets", juce::String ("Banks"));
    select ("presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets");
    ASSERT_EQ (loaded(), "presets banks");

    // Unloaded behind the screen's back: only a change it hears brings the column back.
    banks()->unloadView();
    // The column should be loaded by the current path and sort mode, so its absence after this
    // change shows that the screen did not look again.
    directoryModel()->set ("sortModeSearch", juce::String ("Name"));
    flush();
    EXPECT_EQ (loaded(), "presets") << "the search's sort mode is not heard";
    // This does not alter which sections belong on the screen. It brings the column back just
    // because the screen hears it and checks once more.
    directoryModel()->set ("sortModeIsDescending", true);
    flush();
    EXPECT_EQ (loaded(), "presets banks");
}

TEST_F (DirectoryScreen, WithoutAPresetsChildSaysSoAndShowsNoBankColumn)
{
    // Leaves out both the presets and the plug-in presets child. The bank column is there but
    // lazy, so it has a chance to load and must not take it.
    documents.add ("testDirectoryWithoutPresets.xml", R"(
        <directoryViewController name="testDirectoryWithoutPresets" layout="directoryView.xml">
          <children>
            <child name="directoryBrowserViewController" definition="directoryBrowserViewController.xml"/>
            <child name="directoryBankBrowserViewController" definition="directoryBankBrowserViewController.xml" lazyLoad="true"/>
          </children>
        </directoryViewController>)");
    // With "Banks" and a setlist selected the column would normally load, so the missing presets
    // child is what keeps it away.
    directoryModel()->set ("sortModePresets", juce::String ("Banks"));
    // Starts before the screen opens, so messages written while it opens are counted too.
    LogCapture log;
    open ("testDirectoryWithoutPresets.xml");
    select ("presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets");
    // At least one and not exactly one, because the screen may look for its sections more than
    // once.
    EXPECT_GE (log.count ("CANNOT FIND CHILD VIEW CONTROLLER: directoryPresetsViewController"), 1);
    EXPECT_GE (log.count ("CANNOT FIND CHILD VIEW CONTROLLER: directoryPluginPresetsViewController"), 1);
    EXPECT_EQ (loaded(), "");
}

TEST_F (DirectoryScreen, RevealsTheItemInTheSectionThatTakesIt)
{
    open();
    // Begins in another tree and, below, in another main section, so each value checked after the
    // reveal has to come from the reveal.
    select ("captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f");
    main->getMainModel()->set<int> ("selectedSection", 1);

    // Two reveals before the first runs: the first one wins.
    reveal (preset ("/media/p4/Presets/My Presets", 0), 0);
    // Its target is "Live", but the path checked after the flush is "My Presets", which shows that
    // this second request was dropped.
    reveal (preset ("/media/p4/Presets/Live", 0), 0);
    // Checked before the flush: the section changes inside the notification, while choosing the
    // tree item waits for the next turn.
    EXPECT_EQ ((int) main->getMainModel()->get ("selectedSection"), 0) << "the directory is shown at once";
    flush();
    EXPECT_EQ (browser()->get ("selectedSidebarItem").toString(), "presets");
    EXPECT_EQ (browser()->get ("selectedPresetItem").toString(), "/treeRoot/PRESETS/My Presets");
    EXPECT_EQ (loaded(), "presets banks");

    // A plug-in preset goes to the plug-in presets, never to the presets.
    auto plugin = folder ("pluginPresets", "/opt/brantel/Plugins/Grit/Factory");
    ASSERT_NE (plugin, nullptr);
    ASSERT_GT (plugin->getNumItems(), 0);
    // Uses file type 0, the same as for the ordinary presets above, so the type alone cannot
    // decide which section takes the item.
    reveal (plugin->getItemUnchecked (0), 0);
    flush();
    EXPECT_EQ (browser()->get ("selectedSidebarItem").toString(), "pluginPresets");
    EXPECT_EQ (loaded(), "plugins");

    // Nobody takes it, no item, no record: at most the directory is shown.
    const struct
    {
        // The last field is the main section expected afterwards. A real item of type 7 still
        // brings up the directory (0), though no section takes it; a record without an item and a
        // payload that is no record leave section 1 in place.
        std::shared_ptr<velmo::mvc::ModelNode> item;
        int fileType;
        int section;
    } ignored[] = { { preset ("/media/p4/Presets/Live", 0), 7, 0 }, { nullptr, 0, 1 }, { nullptr, -1, 1 } };
    for (const auto& c : ignored)
    {
        // Put back to 1 each time, so a 0 can come only from this case's reveal.
        main->getMainModel()->set<int> ("selectedSection", 1);
        reveal (c.item, c.fileType);
        flush();
        EXPECT_EQ ((int) main->getMainModel()->get ("selectedSection"), c.section) << c.fileType;
        EXPECT_EQ (browser()->get ("selectedSidebarItem").toString(), "pluginPresets");
    }
}

TEST_F (DirectoryScreen, BankButtonsByTheUnitsBanksAndModes)
{
    open();
    directoryModel()->set ("sortModePresets", juce::String ("Banks"));
    select ("presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets");
    auto column = banks();
    ASSERT_NE (column, nullptr);
    ASSERT_TRUE (column->isViewAttached());
    auto* list = column->getBankList();
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getCurrentWidth(), 48);

    // Buttons are banks divided by banks per button: 64 / 2 = 32. With modes 0x312 each button
    // stands for twice as many, so the last of 32 reads "125-128" and row 3 starts at bank 3 * 4 =
    // 12, counted from zero. The font gets smaller as the label gets longer.
    const struct
    {
        int banks, perButton, modes;
        int buttons;
        const char *first, *last;
        float lastFont;
        int clickedRow, scrolledBank;
    } cases[] = {
        { 32, 1, 0x012, 32, "1", "32", 16.9f, 4, 4 },
        { 64, 2, 0x012, 32, "1-2", "63-64", 13.0f, 1, 2 },
        { 64, 2, 0x312, 32, "1-4", "125-128", 11.0f, 3, 12 },
        { 16, 0, 0x012, 16, "1", "16", 16.9f, 2, 2 }, // no size from the unit: one bank per button
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.banks) + " banks, " + juce::String (c.perButton) + " per button, modes " + juce::String::toHexString (c.modes));
        setBanks (c.banks, c.perButton, c.modes);
        int buttons = 0;
        juce::String first, last;
        float lastFont = 0;
        // Asks for each possible row. Rows beyond the last button give no cell, so 16 banks count
        // as 16 buttons.
        for (int row = 0; row < DirectoryBankBrowserViewController::numBankRows; ++row)
            if (auto cell = column->getCell (*list, { 0, row }))
            {
                auto* bank = dynamic_cast<velmo::malvor::common::layout::DirectoryBankCell*> (cell.get());
                ASSERT_NE (bank, nullptr);
                EXPECT_EQ (bank->getCellWidth(), 44);
                EXPECT_EQ (bank->getCellHeight(), 38);
                // The first label found goes to first; later ones overwrite last, which therefore
                // ends as the label of the final button, as lastFont does with its font.
                ++buttons;
                (first.isEmpty() ? first : last) = bank->getLabel().getText();
                lastFont = bank->getFontHeight();
            }
        EXPECT_EQ (buttons, c.buttons);
        EXPECT_EQ (first, c.first);
        EXPECT_EQ (last, c.last);
        EXPECT_FLOAT_EQ (lastFont, c.lastFont);
        // True only for the case ending in "63-64". There, row 5 starts at bank 5 * 2 + 1 = 11,
        // giving a label in the middle of the column that is as long as the last one.
        if (juce::String (c.last).length() == 5)
        {
            EXPECT_FLOAT_EQ (dynamic_cast<velmo::malvor::common::layout::DirectoryBankCell&> (*column->getCell (*list, { 0, 5 })).getFontHeight(), 13.0f)
                << "\"11-12\"";
        }

        // A click scrolls the presets to the group's first bank over 600 ms.
        auto presets = presetsSection();
        auto* presetsList = presets->getList();
        ASSERT_NE (presetsList, nullptr);
        // Back to the top, so the scroll does not start from where the previous case ended.
        presetsList->setViewPosition ({ 0, 0 });
        column->cellClicked (*list, 0, c.clickedRow);
        auto* animation = presets->getScrollAnimation();
        ASSERT_NE (animation, nullptr);
        // 599 ms is one short of the end and 1 ms more completes it, which fixes the duration at
        // exactly 600 ms without waiting in real time.
        EXPECT_FALSE (animation->advance (599.0));
        EXPECT_TRUE (animation->advance (1.0));
        // The row of -1 asks for the position of the bank as a whole and not of a preset in it, so
        // the list has to stop at the bank's start.
        EXPECT_EQ (presetsList->getViewPosition().y, presetsList->getCellPosition (c.scrolledBank, -1).y);
    }

    // Two clicks in quick succession: the first scroll jumps to its end before the second starts.
    auto presets = presetsSection();
    auto* presetsList = presets->getList();
    presetsList->setViewPosition ({ 0, 0 });
    // The last case of the table is still set, with one bank per button, so row 3 means bank 3.
    column->cellClicked (*list, 0, 3);
    column->cellClicked (*list, 0, 1);
    // The second animation has not been advanced yet, so the view is exactly where the first one
    // ends.
    EXPECT_EQ (presetsList->getViewPosition().y, presetsList->getCellPosition (3, -1).y);
}

TEST_F (DirectoryScreen, BankColumnFollowsTheSelectedBankAndRebuildsOncePerTurn)
{
    open();
    directoryModel()->set ("sortModePresets", juce::String ("Banks"));
    select ("presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets");
    setBanks (32, 1, 0x012);
    auto column = banks();
    auto* list = column->getBankList();
    ASSERT_NE (list, nullptr);

    // The presets list writes the bank it scrolls to: the column follows at once.
    browser()->set<int> ("selectedBank", 7);
    // No flush before this: the selection has to follow within the same call that writes the bank.
    ASSERT_EQ (list->getSelectedIndexPaths().size(), 1u);
    EXPECT_EQ (list->getSelectedIndexPaths().front(), (velmo::IndexPath { 0, 7 })) << "the eighth button";
    auto* eighth = list->findCell ({ 0, 7 });
    ASSERT_NE (eighth, nullptr);
    // Selecting is not enough, the button must also be scrolled into view. Its centre is tested,
    // so a partly cut edge is allowed.
    EXPECT_TRUE (list->getViewport().getViewArea().contains (eighth->getBounds().getCentre()));

    // Two changes of the modes in one turn: one rebuild, which keeps the selection.
    main->getMainModel()->set<int> ("availableModes", 0x312);
    // The rebuild is put off to the next turn, which is what lets the second change below share
    // it.
    EXPECT_TRUE (column->isRebuildPending());
    main->getMainModel()->set<int> ("availableModes", 0x412);
    flush();
    EXPECT_FALSE (column->isRebuildPending());
    // One bank per button, doubled under these modes, gives "1-2". The label also shows that the
    // rebuild used the modes and not the cells from before.
    EXPECT_EQ (dynamic_cast<velmo::malvor::common::layout::DirectoryBankCell*> (list->findCell ({ 0, 0 }))->getLabel().getText(), "1-2");
    EXPECT_EQ (list->getSelectedIndexPaths().size(), 1u) << "kept by the rebuild";

    // Not shown: no rebuild waits.
    directoryModel()->set ("sortModePresets", juce::String ("Name"));
    // Sorting by name unloads the column, and that has to be done before the modes change again.
    flush();
    main->getMainModel()->set<int> ("availableModes", 0x012);
    EXPECT_FALSE (column->isRebuildPending());
}

TEST_F (DirectoryScreen, AClickWithoutAPresetsSectionDoesNothing)
{
    // The column is the only child and not lazy, so it loads with the screen, and a click finds no
    // presets section beside it.
    documents.add ("testBankColumnAlone.xml", R"(
        <viewController name="testBankColumnAlone" layout="directoryView.xml">
          <children><child name="directoryBankBrowserViewController" definition="directoryBankBrowserViewController.xml"/></children>
        </viewController>)");
    open ("testBankColumnAlone.xml");
    setBanks (32, 1, 0x012);
    auto column = banks();
    ASSERT_NE (column, nullptr);
    auto* list = column->getBankList();
    ASSERT_NE (list, nullptr);
    column->cellClicked (*list, 0, 4);
    // With 32 buttons row 40 does not exist, so this covers a click past the last button as well.
    column->cellClicked (*list, 0, 40);
    // Runs whatever a click might have put off, so trouble there would still fall within the test.
    flush();
    // There is no state to compare; the test passes by getting this far.
    SUCCEED();
}
} // namespace
