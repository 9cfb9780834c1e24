// The plug-in tab's refresh control in the library screen, over a simulated unit with the
// stock library, on the desktop under the X display: 32 x 32 at the right end of the
// "PLUGIN PRESETS" header, at the top of the tree, its refresh picture dark while the cloud is
// out of reach.
// With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "SectionScreenshot.h"
#include "velmo_layout/TreeView.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using Browser = velmo::malvor::common::DirectoryBrowserViewController;

struct PluginsRefreshScreenshot : SectionScreenshot
{
};

TEST_F (PluginsRefreshScreenshot, TheControlSitsAtTheHeadersRightEndAtTheTopOfTheTree)
{
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE (startProgram());
    auto* main = velmo::malvor::common::getMainStateController();
    ASSERT_NE (main, nullptr);
    main->getMainModel()->getSubModel ("cloud")->set ("loggedIn", false);
    browser = main->getMainModel()->getSubModel ("directoryBrowser");
    browser->set ("selectedSidebarItem", juce::String ("pluginPresets"));
    ASSERT_NE (showLibraryScreen(), nullptr);

    std::shared_ptr<Browser> sidebar;
    ASSERT_TRUE (InProcessProgram::until ([&] {
        sidebar = std::dynamic_pointer_cast<Browser> (program.getRoot()->findDescendant ("directoryBrowserViewController"));
        return sidebar != nullptr && sidebar->isViewAttached() && sidebar->getTreeViewWidget() != nullptr
               && sidebar->getTreeViewWidget()->getTreeView().findItemFromIdentifierString ("/treeRoot/PLUGIN PRESETS/Grit") != nullptr;
    }));
    auto& tree = sidebar->getTreeViewWidget()->getTreeView();
    tree.getViewport()->setViewPosition (0, 0);
    auto* view = sidebar->getComponent ("refreshPluginsView").get();
    auto* header = tree.getItemComponent (tree.findItemFromIdentifierString ("/treeRoot/PLUGIN PRESETS"));
    ASSERT_TRUE (view != nullptr && header != nullptr);
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->isShowing() && header->isShowing(); }));
    // Logged out (and, under the test's X display, without internet): the button is off.
    const auto state = sidebar->getPluginsRefreshState();
    EXPECT_TRUE (state == Browser::PluginsRefreshState::loggedOut || state == Browser::PluginsRefreshState::offline);
    EXPECT_FALSE (sidebar->getComponent ("refreshPluginsButton")->isEnabled());

    const auto treeArea = inWindow (sidebar->getComponent ("directoryBrowser").get());
    const auto headerArea = inWindow (header);
    const auto control = inWindow (view);
    EXPECT_EQ (headerArea, juce::Rectangle<int> (treeArea.getX(), treeArea.getY(), 216, 32)) << "the header is the tree's first row";
    EXPECT_EQ (control, juce::Rectangle<int> (treeArea.getRight() - 38, treeArea.getY(), 32, 32)) << "over the header's right end";
    const auto button = inWindow (sidebar->getComponent ("refreshPluginsButton").get());
    EXPECT_EQ (button, control.reduced (2));

    const auto picture = grab();
    keepPicture (picture, "libraryPluginsRefresh.png");
    EXPECT_FALSE (areaIn (picture, button, [] (juce::Colour c) { return isGreyNear (c, 0x52); }).isEmpty()) << "the dark refresh picture";
    EXPECT_TRUE (areaIn (picture, button, [] (juce::Colour c) { return c.getBrightness() > 0.5f; }).isEmpty()) << "no lit picture";
    EXPECT_FALSE (areaIn (picture, headerArea.withWidth (150), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty())
        << "\"PLUGIN PRESETS\" beside it";
}
} // namespace
