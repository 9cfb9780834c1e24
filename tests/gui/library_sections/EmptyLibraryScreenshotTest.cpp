// The library screen of a unit whose library is empty (no presets, setlists, captures or
// impulse responses on it, and no factory content in the program), reached as a user does:
// the unit boots and the top bar's DIRECTORY button is clicked. The factory folder shows its
// empty state, not a header for every bank; the bank column marks the first bank; no setlist
// row without a name; the missing factory content is one line of the log, not a list of
// errors. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "SectionScreenshot.h"

#include "app/state/DirectoryStateController.h"
#include "app/ui/directory/DirectoryBankBrowserViewController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "support/LogCapture.h"
#include "velmo_layout/TreeView.h"

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

struct EmptyLibraryScreenshot : SectionScreenshot
{
    /** Boots the unit (taught the library when given) and clicks DIRECTORY; false when the
        library screen did not show. */
    bool bootAndShowLibrary (bool teachLibrary)
    {
        auto unit = program.plug ("/dev/hidraw-a");
        if (teachLibrary)
            library.teach (*unit);
        program.start();
        program.getWindow()->toFront (false);
        if (! InProcessProgram::until ([&] { return program.isShowingMainScreen(); })
            || ! InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }))
            return false;
        main = getMainStateController();
        if (main == nullptr)
            return false;
        browser = main->getMainModel()->getSubModel ("directoryBrowser");

        std::shared_ptr<velmo::mvc::ViewController> bar;
        if (! InProcessProgram::until ([&] { return (bar = program.getRoot()->findDescendant ("topBarViewController")) != nullptr && bar->isViewAttached(); }))
            return false;
        auto button = bar->getComponent ("directoryButton");
        if (button == nullptr || ! InProcessProgram::until ([&] { return button->isShowing(); }))
            return false;
        click (*button);
        if (! InProcessProgram::until ([&] {
                screen = program.getRoot()->findDescendant ("directoryViewController");
                presets = screen != nullptr ? std::dynamic_pointer_cast<DirectoryPresetsViewController> (screen->findChild ("directoryPresetsViewController"))
                                            : nullptr;
                banks = screen != nullptr ? std::dynamic_pointer_cast<DirectoryBankBrowserViewController> (screen->findChild ("directoryBankBrowserViewController"))
                                          : nullptr;
                return presets != nullptr && presets->isViewAttached() && banks != nullptr && banks->isViewAttached();
            }))
            return false;
        return drainMessageQueue();
    }

    /** A press and release of the left button at the centre of the component, through the window. */
    void click (juce::Component& component)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = program.getWindow()->getLocalPoint (&component, component.getLocalBounds().getCentre()).toFloat();
        auto time = juce::Time::currentTimeMillis();
        for (const auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time++);
        drainMessageQueue();
    }

    /** The sidebar's presets rows, top to bottom, by their tree paths. */
    juce::StringArray sidebarRows()
    {
        auto sidebar = std::dynamic_pointer_cast<DirectoryBrowserViewController> (screen->findChild ("directoryBrowserViewController"));
        juce::StringArray rows;
        if (sidebar == nullptr || sidebar->getTreeViewWidget() == nullptr)
            return rows;
        auto& tree = sidebar->getTreeViewWidget()->getTreeView();
        if (auto* section = tree.findItemFromIdentifierString ("/treeRoot/PRESETS"))
            for (int i = 0; i < section->getNumSubItems(); ++i)
                rows.add (section->getSubItem (i)->getItemIdentifierString().fromLastOccurrenceOf ("/", false, false));
        return rows;
    }

    MainStateController* main = nullptr;
    std::shared_ptr<velmo::mvc::ViewController> screen;
    std::shared_ptr<DirectoryPresetsViewController> presets;
    std::shared_ptr<DirectoryBankBrowserViewController> banks;
};

TEST_F (EmptyLibraryScreenshot, TheFactoryFolderShowsItsEmptyStateAndTheLogSaysOnceThatNoFactoryContentShips)
{
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";
    LogCapture log;
    ASSERT_TRUE (bootAndShowLibrary (false));
    EXPECT_EQ (browser->get ("selectedPresetItem").toString(), "/treeRoot/PRESETS/Factory Presets");

    // No bank of the empty folder gets a header: the list is empty and the empty state shows.
    auto* list = presets->getList();
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (presets->getNumSections (*list), 0u);
    auto emptyState = presets->getComponent ("emptyDirectoryStateView");
    ASSERT_NE (emptyState, nullptr);
    EXPECT_TRUE (emptyState->isShowing());
    // The bank column marks its first button, the bank a list would start with.
    EXPECT_EQ ((int) browser->get ("selectedBank"), 0);
    auto* bankList = banks->getBankList();
    ASSERT_NE (bankList, nullptr);
    ASSERT_EQ (bankList->getSelectedIndexPaths().size(), 1u);
    EXPECT_EQ (bankList->getSelectedIndexPaths().front(), (velmo::IndexPath { 0, 0 }));
    // The unit reported no setlist of its own: no row without a name among the sidebar's.
    EXPECT_EQ (sidebarRows(), juce::StringArray ({ "Downloads", "Cloud Presets", "Factory Presets", "New Setlist" }));
    for (const auto& folder : main->getDirectoryStateController()->getAllPresetsFolders())
        EXPECT_TRUE (folder->get ("folderKey").toString().isNotEmpty()) << "a setlist without a key";

    auto picture = grab();
    keepPicture (picture, "emptyLibrary.png");
    const auto section = inWindow (presets->getComponent ("directoryPresetsView").get());
    const auto header = inWindow (presets->getComponent ("directoryEmptyStateHeader").get());
    const auto heading = areaIn (picture, header, [] (juce::Colour c) { return c.getBrightness() > 0.8f; });
    EXPECT_FALSE (heading.isEmpty()) << "\"No Presets\"";
    EXPECT_NEAR (heading.getCentreX(), header.getCentreX(), 3) << heading.toString();
    // Nothing but the empty state between the section's header and its bottom: no header rows.
    const auto rows = section.withTrimmedLeft (56).withTrimmedTop (51);
    const auto lit = areaIn (picture, rows, [] (juce::Colour c) { return c.getBrightness() > 0.3f; });
    EXPECT_TRUE (inWindow (emptyState.get()).contains (lit)) << lit.toString();

    // One line for the missing factory content, and no error line naming its files.
    EXPECT_LE (log.count ("This build carries no factory content: the library's factory folders stay empty"), 1);
    EXPECT_TRUE (log.linesWith ("NO FACTORY CONTENT").isEmpty());
    EXPECT_TRUE (log.linesWith (".dat {loadResourceFrom").isEmpty());
}

TEST_F (EmptyLibraryScreenshot, AnEmptySetlistShowsItsNameAndItsBanksWithTheColumnAtTheFirst)
{
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";
    SimulatedUnitLibrary::FolderInfo mine;
    mine.set_key ("/media/p4/Presets/My Presets");
    mine.set_name ("My Presets");
    library.addFolder (SimulatedUnitLibrary::presets, mine);
    ASSERT_TRUE (bootAndShowLibrary (true));
    EXPECT_EQ (sidebarRows(), juce::StringArray ({ "Downloads", "Cloud Presets", "Factory Presets", "My Presets", "New Setlist" }));

    // The user opens the setlist: its empty slots under their bank headers, the first bank at
    // the top and marked in the column.
    browser->set ("selectedPresetItem", juce::String ("/treeRoot/PRESETS/My Presets")); // the row's click
    ASSERT_TRUE (InProcessProgram::until ([&] { return presets->isViewAttached() && rowShown (*presets, 0); }));
    auto* list = presets->getList();
    EXPECT_GT (presets->getNumSections (*list), 1u);
    EXPECT_EQ (list->getViewPosition().getY(), 0);
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ ((int) browser->get ("selectedBank"), 0);
    auto* bankList = banks->getBankList();
    ASSERT_NE (bankList, nullptr);
    ASSERT_EQ (bankList->getSelectedIndexPaths().size(), 1u);
    EXPECT_EQ (bankList->getSelectedIndexPaths().front(), (velmo::IndexPath { 0, 0 }));

    auto picture = grab();
    keepPicture (picture, "emptySetlist.png");
    auto sidebar = std::dynamic_pointer_cast<DirectoryBrowserViewController> (screen->findChild ("directoryBrowserViewController"));
    ASSERT_NE (sidebar, nullptr);
    auto& tree = sidebar->getTreeViewWidget()->getTreeView();
    auto* item = tree.findItemFromIdentifierString ("/treeRoot/PRESETS/My Presets");
    ASSERT_NE (item, nullptr);
    const auto row = inWindow (tree.getItemComponent (item));
    EXPECT_FALSE (areaIn (picture, row.withTrimmedLeft (40), [] (juce::Colour c) { return c.getBrightness() > 0.5f; }).isEmpty())
        << "the setlist's name on its row";
}
} // namespace
