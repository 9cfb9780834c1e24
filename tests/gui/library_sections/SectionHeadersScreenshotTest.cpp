// Every shipped section's list header where the program shows it, in the library screen beside
// the sidebar, over a simulated unit with the stock library: the "Sort by: " selector and the
// select-all checkbox attached and drawn, an entry of the selector and the direction button
// reordering the list, and a click on "Select All" selecting every row. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/ui/directory/DirectorySearchViewController.h"
#include "app/ui/directory/GlobalCheckboxViewController.h"
#include "SectionScreenshot.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using velmo::malvor::common::DirectorySectionViewControllerBase;
using velmo::malvor::common::GlobalCheckboxViewController;
using velmo::malvor::common::SortModeViewController;

// Green must be strong while red and blue stay lower, so neither white nor a grey counts: white
// fails on red, and grey 0xab (171 in each channel) fails on green.
bool isGreen (juce::Colour c) { return c.getGreen() > 180 && c.getRed() < 140 && c.getBlue() < 170; }

// Adds the library screen to the base's program and unit. The base has no SetUp of its own, so
// startProgram is called here, and the inherited browser model is set here too because
// openSectionAt is not used.
struct SectionHeaders : SectionScreenshot
{
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests may
        // use main, browser, directory and screen without checking them again.
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (startProgram());
        main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        // The folders fill while the program runs, so each is waited for. The counts are minimums
        // that match the rows expected later: four captures and two impulse responses.
        ASSERT_TRUE (untilFolderHolds ("/treeRoot/VELMO CAPTURES/LIBRARY", 4));
        ASSERT_TRUE (untilFolderHolds ("/treeRoot/IMPULSE RESPONSES/LIBRARY", 2));
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        directory = main->getMainModel()->getSubModel ("directory");
        // This asks only that the folder's items exist, not how many there are. The sorting test
        // waits for the exact rows itself.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            return velmo::malvor::common::DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/My Presets") != nullptr;
        }));
        ASSERT_NE (screen = showLibraryScreen(), nullptr);
    }

    /** The names of the section's rows as its cells show them, in order. */
    static juce::StringArray shownNames (const DirectorySectionViewControllerBase& section)
    {
        // A cell that is missing or has no name label gives "?" instead of being left out. The
        // list therefore has one entry per cell model, and a half-built section fails the
        // comparison, which the callers repeat until it holds.
        juce::StringArray names;
        for (size_t i = 0; i < section.getCellModels().size(); ++i)
        {
            auto* cell = section.getCellAt (i);
            auto label = cell != nullptr ? cell->getLayoutTree()->getComponent<velmo::layout::TextLabel> ("nameLabel") : nullptr;
            names.add (label != nullptr ? label->getText() : juce::String ("?"));
        }
        return names;
    }

    /** The selector's combo box the user sees: the plain one in banks, else the one beside the
        direction button. */
    static juce::ComboBox* shownBox (SortModeViewController& selector)
    {
        // The order of the names matters only if both boxes are visible. A name the layout lacks,
        // or one that is not a combo box, casts to null and is passed over.
        for (const char* name : { "sortModeComboBox", "sortModeComboBoxWithButton" })
            if (auto* box = dynamic_cast<juce::ComboBox*> (selector.getComponent (name).get()); box != nullptr && box->isVisible())
                return box;
        return nullptr;
    }

    /** Picks the entry with that text, as a click in the selector's pop-up list does. */
    static bool choose (SortModeViewController& selector, const juce::String& entry)
    {
        // False means that no box is visible, that no entry has this text, or that the message
        // queue did not drain.
        auto* box = shownBox (selector);
        if (box == nullptr)
            return false;
        for (int i = 0; i < box->getNumItems(); ++i)
            if (box->getItemText (i) == entry)
            {
                // The synchronous notification runs the box's listeners before the call returns,
                // and draining the queue then lets the work they posted finish. JUCE notifies only
                // on a change, so picking the entry already shown would run no listener.
                box->setSelectedItemIndex (i, juce::sendNotificationSync);
                return drainMessageQueue();
            }
        return false;
    }

    velmo::malvor::common::MainStateController* main = nullptr;
    // These references are members of the derived fixture, so they are released before the base
    // destroys the program.
    std::shared_ptr<velmo::mvc::ModelNode> directory;
    std::shared_ptr<velmo::mvc::ViewController> screen;
};

// Each round opens one section through the browser model, sorts it by name, reverses it, then
// selects all its rows. The selection and the sort direction are shared between sections, so every
// round resets both before it begins.
TEST_F (SectionHeaders, EachSectionInTheLibraryScreenSortsAndSelectsAll)
{
    struct Case
    {
        const char* child;
        // This value opens the section, and selectionProperty is the browser property that takes
        // the folder to list in it.
        const char* sidebarItem;
        const char* selectionProperty;
        juce::String folder;
        const char* sortProperty; // null: the header has no selector
        juce::StringArray byName; // the rows sorted by name, ascending
        // The name for the sorted header's picture. The one taken after "Select All" gets
        // "Selected" before the extension.
        const char* picture;
    };
    const std::vector<Case> cases {
        { "directoryPresetsViewController", "presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets", "sortModePresets", { "Clean", "Crunch" },
          "sectionHeaderPresets.png" },
        { "directoryCapturesViewController", "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY", "sortModeCaptures",
          { "Capture 1", "Capture 2", "Capture 3", "Capture 4" }, "sectionHeaderCaptures.png" },
        { "directoryIRsViewController", "irs", "selectedIRItem", "/treeRoot/IMPULSE RESPONSES/LIBRARY", "sortModeIRs", { "Hall", "Room" },
          "sectionHeaderIRs.png" },
        { "directoryPluginPresetsViewController", "pluginPresets", "selectedPluginItem", "/treeRoot/PLUGIN PRESETS/Grit/Factory",
          "sortModePluginPresets", { "Warm" }, "sectionHeaderPluginPresets.png" },
        { "directoryRecentFavoritesViewController", "recentFavorites", "selectedRecentFavoritesItem", "/treeRoot/FAVORITES AND RECENT/Presets",
          nullptr, { "Crunch", "Warm" }, "sectionHeaderFavorites.png" },
    };
    // Only the last case depends on this mode, and nothing in the loop changes it, so setting it
    // once is enough.
    browser->set ("selectedRecentFavoritesMode", juce::String ("favorites"));
    const auto selection = DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths();
    ASSERT_NE (selection, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.child);
        // Paths left from another section would be added to the count checked after "Select All".
        selection->clearListItems (nullptr);
        // The previous round's click on the direction button left this true. Without the reset the
        // next list would start descending, and its click would turn it ascending.
        directory->set ("sortModeIsDescending", false);
        browser->set ("selectedSidebarItem", juce::String (c.sidebarItem));
        browser->set (c.selectionProperty, c.folder);
        auto section = std::dynamic_pointer_cast<DirectorySectionViewControllerBase> (screen->findChild (c.child));
        ASSERT_NE (section, nullptr);
        // Cell models can exist before their cells have a layout, so the first row must also be
        // showing before names are read or anything is clicked.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            return section->isViewAttached() && ! section->getCellModels().empty() && rowShown (*section, 0);
        }));

        // The header's children came with the section.
        auto box = std::dynamic_pointer_cast<GlobalCheckboxViewController> (section->findChild ("globalCheckboxViewController"));
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isViewAttached());
        auto selector = std::dynamic_pointer_cast<SortModeViewController> (section->findChild ("sortModeViewController"));
        if (c.sortProperty != nullptr)
        {
            ASSERT_NE (selector, nullptr);
            ASSERT_TRUE (selector->isViewAttached());
            ASSERT_TRUE (choose (*selector, "Name"));
            // Each section keeps its sort mode in its own property, while the direction is one
            // property for all of them.
            EXPECT_EQ (directory->get (c.sortProperty).toString(), "Name");
            ASSERT_TRUE (InProcessProgram::until ([&] { return shownNames (*section) == c.byName; })) << shownNames (*section).joinIntoString (",");

            auto* direction = dynamic_cast<juce::Button*> (selector->getComponent ("sortModeIsDescendingButton").get());
            ASSERT_NE (direction, nullptr);
            ASSERT_TRUE (direction->isShowing());
            // JUCE delivers triggerClick through the message queue, so the flag is waited for
            // instead of being read at once.
            direction->triggerClick();
            ASSERT_TRUE (InProcessProgram::until ([&] { return (bool) directory->get ("sortModeIsDescending"); }));
            // For presets, "Clean, Crunch" becomes "Crunch, Clean". The single plug-in preset
            // reads the same both ways, so there the model's flag is what shows that the click
            // arrived.
            auto reversed = c.byName;
            std::reverse (reversed.begin(), reversed.end());
            ASSERT_TRUE (InProcessProgram::until ([&] { return shownNames (*section) == reversed; })) << shownNames (*section).joinIntoString (",");
            // This also moves the mouse pointer away from the header, so that no hover colour gets
            // into the picture.
            expectSortSelectorShowsItsLabelOnly (*section, c.picture);
        }
        else
        {
            EXPECT_EQ (selector, nullptr);
        }

        if (c.sortProperty == nullptr)
        {
            // With no selector nothing has been sorted here, so this is the order in which the
            // list itself presents the favorites.
            ASSERT_TRUE (InProcessProgram::until ([&] { return shownNames (*section) == c.byName; })) << shownNames (*section).joinIntoString (",");
        }

        // A click on "Select All": every row selected, the full box drawn.
        auto zone = box->getComponent ("mouseTriggerZone");
        ASSERT_NE (zone, nullptr);
        ASSERT_TRUE (zone->isShowing());
        EXPECT_FALSE (inWindow (zone.get()).isEmpty()) << inWindow (zone.get()).toString();
        // The press goes to whatever component the window finds at the zone's centre. If something
        // covered the zone, it would take the press and the count below would be wrong.
        ASSERT_TRUE (pressWhereTheWindowHits (*program.getWindow(), inWindow (zone.get()).getCentre()));
        EXPECT_EQ (selection->getNumItems(), c.byName.size());
        ASSERT_TRUE (InProcessProgram::until ([&] { return box->getComponent ("allItemsSelectedIcon")->isVisible(); }));
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (box->getComponent ("numSelectedLabel"));
        ASSERT_NE (label, nullptr);
        // For the four captures the label reads "4 selected".
        EXPECT_EQ (label->getText(), juce::String (c.byName.size()) + " selected");
        const auto picture = grab();
        // "sectionHeaderIRs.png" becomes "sectionHeaderIRsSelected.png". The temporary string
        // lives until the call returns, so the raw pointer stays valid for it.
        keepPicture (picture, juce::String (c.picture).replace (".png", "Selected.png").toRawUTF8());
        // The green area must be more than 10 px wide, so a few stray green pixels do not pass for
        // the drawn box.
        EXPECT_GT (areaIn (picture, inWindow (box->getComponent ("allItemsSelectedIcon").get()), isGreen).getWidth(), 10) << "the full box";
        selection->clearListItems (nullptr);
    }
}
TEST_F (SectionHeaders, SearchUpdatesPassOverTheFilterButtonsTheViewLacks)
{
    // The search view has one filter button; the captures section's cloud and downloads
    // headers have theirs. A search and a filter change look only for those there are.
    browser->set ("searchType", juce::String ("captures"));
    browser->set ("selectedSidebarItem", juce::String ("search"));
    browser->set ("selectedSearchItem", juce::String ("/treeRoot/SEARCH/captures"));
    auto search = std::dynamic_pointer_cast<velmo::malvor::common::DirectorySearchViewController> (screen->findChild ("directorySearchViewController"));
    ASSERT_NE (search, nullptr);
    ASSERT_TRUE (InProcessProgram::until ([&] { return search->isViewAttached(); }));
    // Capture starts once the view is attached, so only lines logged during the searches and
    // filter changes below count.
    LogCapture log;
    // The text grows as if typed, and each step is followed by a filter notification, so both
    // kinds of update run three times.
    for (const char* text : { "C", "Ca", "Capture" })
    {
        browser->set ("searchText", juce::String (text));
        program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("captureFilterUpdatedNotification"));
        ASSERT_TRUE (drainMessageQueue());
    }
    // Waiting for displayed sections proves that the search produced results. Without it, an empty
    // log could merely mean that nothing had run yet.
    ASSERT_TRUE (InProcessProgram::until ([&] { return ! search->getDisplayedSections().empty(); }));
    flushLogger();
    EXPECT_TRUE (log.linesWith ("filterButton").isEmpty()) << log.linesWith ("filterButton").joinIntoString ("\n");
    EXPECT_TRUE (log.linesWith ("CANNOT FIND").isEmpty()) << log.linesWith ("CANNOT FIND").joinIntoString ("\n");
}
} // namespace
