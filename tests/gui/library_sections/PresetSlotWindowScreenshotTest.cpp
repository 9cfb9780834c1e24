// The preset slot window in the program over a simulated unit with the stock library, on the
// desktop under the X display, opened as a user opens it: the library's Downloads chosen in the
// sidebar, the downloaded preset's row clicked and "Move to" pressed. Its folder tree's numbers
// stand on their filled folder pictures, the Downloads row shows its picture at the other rows'
// text size, and the two quick options are framed buttons, not plain text on the window's grey.
// With MALVOR_SCREENSHOT_DIR set, the picture is kept there ("presetSlotWindow.png").
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/directory/PresetWindowViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "gui/root_view/FolderTreePictures.h"
#include "gui/root_view/ProgramScreenshot.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

struct PresetSlotWindowScreenshot : ProgramScreenshot
{
    void SetUp() override
    {
        ProgramScreenshot::SetUp();
        if (IsSkipped())
            return;
        unit = startWithUnit ([this] (SimulatedUnit& plugged) {
            library.stock();
            library.teach (plugged);
        });
        ASSERT_NE (unit, nullptr);
        ASSERT_GE (stepUntil ([&] {
                       auto directory = getMainStateController()->getMainModel()->getSubModel ("directory");
                       return DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/Live") != nullptr;
                   },
                              30000),
                   0.0);
    }

    std::shared_ptr<DirectoryBrowserViewController> sidebar() const
    {
        auto root = program.getRoot();
        auto found = root != nullptr ? root->findDescendant (DirectoryBrowserViewController::defaultChildType) : nullptr;
        auto shown = std::dynamic_pointer_cast<DirectoryBrowserViewController> (found);
        return shown != nullptr && shown->isViewAttached() ? shown : nullptr;
    }

    std::shared_ptr<DirectoryPresetsViewController> presets() const
    {
        auto root = program.getRoot();
        auto found = root != nullptr ? root->findDescendant (DirectoryPresetsViewController::defaultChildType) : nullptr;
        auto shown = std::dynamic_pointer_cast<DirectoryPresetsViewController> (found);
        return shown != nullptr && shown->isViewAttached() ? shown : nullptr;
    }

    std::shared_ptr<PresetWindowViewController> slotWindow() const
    {
        auto root = program.getRoot();
        auto window = PresetWindowViewController::fromChild (root != nullptr ? root->findDescendant (PresetWindowViewController::windowName) : nullptr);
        return window != nullptr && window->isViewAttached() && window->getSlotList() != nullptr ? window : nullptr;
    }

    juce::Rectangle<int> inWindow (juce::Component* component) const
    {
        return component != nullptr ? program.getWindow()->getLocalArea (component, component->getLocalBounds()) : juce::Rectangle<int>();
    }

    std::shared_ptr<SimulatedUnit> unit;
    SimulatedUnitLibrary library;
};

TEST_F (PresetSlotWindowScreenshot, MovingADownloadOpensItWithNumberedFoldersTheDownloadsRowAndFramedQuickOptions)
{
    // The library, its presets tab on Downloads, the download chosen and moved.
    getMainStateController()->showDirectory();
    ASSERT_GE (stepUntil ([&] { return sidebar() != nullptr; }, 5000), 0.0);
    auto& sidebarTree = sidebar()->getTreeViewWidget()->getTreeView();
    const auto downloadsInSidebar = [&] { return treeRowIn (*program.getWindow(), sidebarTree, "/treeRoot/PRESETS/Downloads"); };
    ASSERT_GE (stepUntil ([&] { return ! downloadsInSidebar().isEmpty(); }, 5000), 0.0);
    clickAt (downloadsInSidebar().getCentre());
    ASSERT_GE (stepUntil ([&] {
                   auto section = presets();
                   auto* cell = section != nullptr ? section->getCellAt (0) : nullptr;
                   return cell != nullptr && cell->isShowing() && section->getCurrentFolder() != nullptr
                          && section->getCurrentFolder()->get ("folderName").toString() == "Downloads";
               },
                          5000),
               0.0);
    clickAt (centreOf (*presets()->getCellAt (0)));
    ASSERT_GE (stepUntil ([&] { return presets()->getSelectedCellModels().size() == 1; }, 3000), 0.0);
    clickAt (centreOf (*presets()->getComponent ("moveToFolderButtonDownloads")));
    ASSERT_GE (stepUntil ([&] { return slotWindow() != nullptr; }, 5000), 0.0);
    stepTo (clock.now - start + 300.0);
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "presetSlotWindow.png");

    // 738 x 577 in the middle of the program's window.
    auto window = slotWindow();
    const auto panel = inWindow (window->getComponent ("presetWindow").get());
    EXPECT_EQ (panel.getWidth(), 738);
    EXPECT_EQ (panel.getHeight(), 577);
    EXPECT_TRUE (program.getWindow()->getLocalBounds().contains (panel)) << panel.toString();
    EXPECT_NEAR (panel.getCentreX(), 1064 / 2, 1);
    EXPECT_NEAR (panel.getCentreY(), 758 / 2, 1);

    // The tree: Factory Presets is folder 0, My Presets (the target, selected) 1, Live 2. The
    // unselected folders' numbers differ in black on their grey fill.
    auto& tree = window->getBrowserTree()->getTreeView();
    const auto row = [&] (const char* name) { return treeRowIn (*program.getWindow(), tree, juce::String ("/treeRoot/PRESETS/") + name); };
    const auto factory = row ("Factory Presets"), live = row ("Live"), downloads = row ("Downloads");
    ASSERT_FALSE (factory.isEmpty());
    ASSERT_FALSE (live.isEmpty());
    ASSERT_FALSE (downloads.isEmpty());
    EXPECT_TRUE (tree.findItemFromIdentifierString ("/treeRoot/PRESETS/My Presets")->isSelected());
    EXPECT_GE (pixelsDifferingBy (picture, rowPictureIn (factory), rowPictureIn (live), 0x50), 6) << "the numbers 0 and 2 on their folders";
    EXPECT_FALSE (areaIn (picture, rowPictureIn (factory), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty())
        << "the folder is filled grey";

    // Downloads: 34 high like the folders, its picture drawn, its text as tall as theirs.
    EXPECT_EQ (downloads.getHeight(), 34);
    EXPECT_FALSE (areaIn (picture, rowPictureIn (downloads), [] (juce::Colour c) { return c.getGreen() > 0x60; }).isEmpty()) << "its picture";
    const auto downloadsText = rowTextIn (picture, downloads), liveText = rowTextIn (picture, live);
    ASSERT_FALSE (downloadsText.isEmpty());
    ASSERT_FALSE (liveText.isEmpty());
    EXPECT_NEAR (downloadsText.getHeight(), liveText.getHeight(), 1) << downloadsText.toString() << " vs " << liveText.toString();
    EXPECT_GE (downloadsText.getHeight(), 9) << "the rows' 16.9 px text";

    // The quick options: a frame lighter than the fill, the fill lighter than the window's grey.
    const auto body = picture.getPixelAt (panel.getX() + 8, inWindow (window->getComponent ("pasteInfoLabel").get()).getCentreY());
    for (const char* name : { "touchingSlotsButton", "slotsButton" })
    {
        SCOPED_TRACE (name);
        const auto button = inWindow (window->getComponent (name).get());
        ASSERT_EQ (button.getHeight(), 54);
        const auto frame = picture.getPixelAt (button.getX(), button.getCentreY());
        const auto fill = picture.getPixelAt (button.getRight() - 12, button.getCentreY());
        EXPECT_GT ((int) fill.getGreen(), (int) body.getGreen() + 8) << "filled apart from the window";
        EXPECT_GT ((int) frame.getGreen(), (int) fill.getGreen() + 16) << "framed";
        EXPECT_FALSE (areaIn (picture, button.reduced (8), [] (juce::Colour c) { return c.getGreen() > 0xb0; }).isEmpty()) << "its text";
    }
}
} // namespace
