// The library sidebar in the program over a simulated unit with the stock library, on the
// desktop under the X display: the column of tab buttons with "Presets" down, the tree 216 x 678
// beside it with the "PRESETS" header, the numbered rows and "My Presets" selected, and the
// captures tab's folders. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "support/TestSupport.h"
#include "velmo_layout/TreeView.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using Browser = velmo::malvor::common::DirectoryBrowserViewController;

// Starts the program over the simulated unit and opens the sidebar alone as a modal child of the
// root. The body begins only when the last preset row is on screen, so the tree's geometry can be
// measured at once.
struct SidebarScreenshot : ::testing::Test
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        // The unit is plugged in and taught the stock library before the program starts, so its
        // answers are ready when the program first asks.
        auto unit = program.plug ("/dev/hidraw-a");
        library.stock();
        library.teach (*unit);
        program.start();
        program.getWindow()->toFront (false);
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        // The window is looked up by title and by this process's id, so a window of the same title
        // from another process is not taken.
        ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));

        auto* main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        // The directory model is fetched anew on each try, and the wait ends when the "Live"
        // setlist has its items.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            return velmo::malvor::common::DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/Live") != nullptr;
        }));
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        // The tab and the folder are chosen before the sidebar is created, so it opens with them
        // already selected.
        browser->set ("selectedSidebarItem", juce::String ("presets"));
        browser->set ("selectedPresetItem", juce::String ("/treeRoot/PRESETS/My Presets"));
        // The screens beneath would otherwise show in the picture around the sidebar.
        program.hideScreensUnderModals();
        sidebar = std::dynamic_pointer_cast<Browser> (program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryBrowserViewController.xml").attachedToRoot().asModal()));
        ASSERT_NE (sidebar, nullptr);
        // "New Setlist" is the last of the rows measured later, so its showing means the tree is
        // filled that far.
        ASSERT_TRUE (InProcessProgram::until ([&] { return sidebar->isViewAttached() && rowShown ("/treeRoot/PRESETS/New Setlist"); }));
    }

    juce::TreeView& tree() { return sidebar->getTreeViewWidget()->getTreeView(); }

    // JUCE's tree keeps components only for rows in or near the visible part, so null can mean an
    // unknown path or a row without a component now. Look the component up again after the tree
    // changes instead of keeping the pointer.
    juce::Component* rowComponent (const juce::String& path)
    {
        auto* item = tree().findItemFromIdentifierString (path);
        return item != nullptr ? tree().getItemComponent (item) : nullptr;
    }

    bool rowShown (const juce::String& path)
    {
        auto* row = rowComponent (path);
        return row != nullptr && row->isShowing();
    }

    // The result is in the window's coordinates, which are also used to read pixels from the
    // grabbed picture. A null component gives an empty rectangle, so a missing part fails a
    // comparison instead of crashing.
    juce::Rectangle<int> inWindow (juce::Component* component) const
    {
        return component != nullptr ? program.getWindow()->getLocalArea (component, component->getLocalBounds()) : juce::Rectangle<int>();
    }

    juce::Image grab() { return id.has_value() ? x.grabSettled (*id) : juce::Image(); }

    // Members are destroyed from last to first: the sidebar and browser references go before the
    // program, and the display connection goes last.
    XDisplay x;
    std::optional<XDisplay::WindowId> id;
    InProcessProgram program;
    SimulatedUnitLibrary library;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
    std::shared_ptr<Browser> sidebar;
};

// Positions are checked first, relative to the view's corner, then colours in the picture, and
// last the switch to the captures tab.
TEST_F (SidebarScreenshot, TabsTreeAndTheSelectedSetlist)
{
    const auto view = inWindow (sidebar->getComponent ("directoryBrowserView").get());
    // The width is the 48 px column of tabs plus the 216 px tree.
    EXPECT_EQ (view.getWidth(), 264);
    EXPECT_EQ (view.getHeight(), 678);
    const auto treeArea = inWindow (sidebar->getComponent ("directoryBrowser").get());
    EXPECT_EQ (treeArea, juce::Rectangle<int> (view.getX() + 48, view.getY(), 216, 678));
    // 622 of 678 leaves the bottom 56 px from this view's top edge down.
    EXPECT_EQ (inWindow (sidebar->getComponent ("scrollDownView").get()).getY(), view.getY() + 622);
    const char* tabs[] = { "searchButton", "recentFavoritesButton", "pluginsButton", "presetsButton", "capturesButton", "irsButton" };
    // Tabs are 40 px squares with 8 px between them, inset 4 px in the 48 px column. The captures
    // tab (i = 4) starts at 8 + 48 * 4 = 200.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (inWindow (sidebar->getComponent (tabs[i]).get()), juce::Rectangle<int> (view.getX() + 4, view.getY() + 8 + 48 * i, 40, 40)) << tabs[i];
    auto* presetsTab = dynamic_cast<juce::Button*> (sidebar->getComponent ("presetsButton").get());
    ASSERT_NE (presetsTab, nullptr);
    EXPECT_TRUE (presetsTab->getToggleState());

    // Rows: the 32 px header, then 34 px rows from "Downloads" to "New Setlist".
    const auto header = inWindow (rowComponent ("/treeRoot/PRESETS"));
    EXPECT_EQ (header, juce::Rectangle<int> (treeArea.getX(), treeArea.getY(), 216, 32));
    const char* rows[] = { "Downloads", "Cloud Presets", "Factory Presets", "My Presets", "Live", "New Setlist" };
    // "Live" (i = 4) starts at 32 + 34 * 4 = 168, and "New Setlist" ends at 236.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (inWindow (rowComponent (juce::String ("/treeRoot/PRESETS/") + rows[i])),
                   juce::Rectangle<int> (treeArea.getX(), treeArea.getY() + 32 + 34 * i, 216, 34))
            << rows[i];

    auto picture = grab();
    keepPicture (picture, "sidebarPresets.png");
    const auto mine = inWindow (rowComponent ("/treeRoot/PRESETS/My Presets"));
    // The point lies 12 px in, left of the icon that begins at 16, so it meets only the row's
    // fill. Alpha is forced to full so that only the colour is compared.
    EXPECT_EQ (picture.getPixelAt (mine.getX() + 12, mine.getCentreY()).withAlpha ((juce::uint8) 255), juce::Colour (0xff2e2e2e))
        << "the selected row's N40 fill";
    // Skipping the first 40 px leaves out the icon, so the bright pixels must come from the name.
    EXPECT_FALSE (areaIn (picture, mine.withTrimmedLeft (40), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty())
        << "\"My Presets\" in white";
    const auto live = inWindow (rowComponent ("/treeRoot/PRESETS/Live"));
    EXPECT_FALSE (areaIn (picture, live.withTrimmedLeft (40), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "\"Live\" in N80";
    // The numbered icon: a grey disc with its black number.
    const auto icon = juce::Rectangle<int> (live.getX() + 16, live.getCentreY() - 8, 16, 16);
    EXPECT_FALSE (areaIn (picture, icon, [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "the disc";
    // The selected corners matter here: taking 3 px off each side leaves a 10 px square whose
    // corners are about 7 px from the centre, inside a disc of radius 8. Dark pixels found there
    // belong to the number, not to the row behind the disc.
    EXPECT_FALSE (areaIn (picture, icon.reduced (3), [] (juce::Colour c) { return c.getBrightness() < 0.2f; }).isEmpty()) << "the number";
    EXPECT_FALSE (areaIn (picture, header, [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "\"PRESETS\"";
    const auto tab = inWindow (presetsTab);
    EXPECT_EQ (picture.getPixelAt (tab.getX() + 3, tab.getCentreY()).withAlpha ((juce::uint8) 255), juce::Colour (0xff2e2e2e)) << "the open tab";

    // The captures tab: the library's folders below "Capture Library", its factory folder selected.
    browser->set ("selectedSidebarItem", juce::String ("captures"));
    ASSERT_TRUE (InProcessProgram::until ([&] { return rowShown ("/treeRoot/VELMO CAPTURES/LIBRARY/1_f"); }));
    // The test sets only the tab, so this selection comes from the program itself.
    EXPECT_TRUE (tree().findItemFromIdentifierString ("/treeRoot/VELMO CAPTURES/LIBRARY/1_f")->isSelected());
    // The earlier picture still shows the presets, so a new one is taken once the captures row is
    // on screen.
    picture = grab();
    keepPicture (picture, "sidebarCaptures.png");
    const auto factory = inWindow (rowComponent ("/treeRoot/VELMO CAPTURES/LIBRARY/1_f"));
    EXPECT_EQ (picture.getPixelAt (factory.getX() + 20, factory.getCentreY()).withAlpha ((juce::uint8) 255), juce::Colour (0xff2e2e2e));
}
} // namespace
