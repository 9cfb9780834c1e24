// The presets section in the program over a simulated unit with the stock library, on the
// desktop under the X display: "My Presets" as banks of four slots ("BANK 1", "BANK 2", ...),
// the header cells and the rows where the layout puts them, their fills and texts, and the
// drop zone of a drag of several presets. With MALVOR_SCREENSHOT_DIR set, the pictures are
// kept there.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "support/TestSupport.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using Presets = velmo::malvor::common::DirectoryPresetsViewController;


struct PresetsSectionScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (startProgram());

        auto* main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        ASSERT_TRUE (InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            return velmo::malvor::common::DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/My Presets") != nullptr;
        }));
        main->getMainModel()->set<int> ("availableModes", 0x012);
        presets = openSectionAt<Presets> ("directoryPresetsViewController.xml", "presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets", { 0, 5 });
        ASSERT_NE (presets, nullptr);
    }

    juce::Rectangle<int> partOf (size_t index, const char* name) const
    {
        auto* cell = presets->getCellAt (index);
        return cell != nullptr ? inWindow (cell->getLayoutTree()->findComponent (name).get()) : juce::Rectangle<int>();
    }

    std::shared_ptr<Presets> presets;
};

TEST_F (PresetsSectionScreenshot, MyPresetsAsBanksOfFourSlots)
{
    auto* list = presets->getList();
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (inWindow (presets->getComponent ("directoryPresetsView").get()).getX(), 264);
    EXPECT_EQ (inWindow (presets->getComponent ("directoryEntryBrowser").get()), juce::Rectangle<int> (308, 52, 736, 626));
    EXPECT_FALSE (presets->getComponent ("directoryEntryBrowserNoBanks")->isVisible());

    // Header of bank 1 at the top, its four slots under it, then bank 2's header.
    auto* header1 = list->findCell ({ 0, -1 });
    auto* header2 = list->findCell ({ 1, -1 });
    ASSERT_NE (header1, nullptr);
    ASSERT_NE (header2, nullptr);
    EXPECT_EQ (inWindow (header1), juce::Rectangle<int> (308, 52, 768, 34));
    EXPECT_EQ (inWindow (presets->getCellAt (0)), juce::Rectangle<int> (308, 86, 732, 48));
    EXPECT_EQ (inWindow (presets->getCellAt (3)).getY(), 86 + 3 * 48);
    EXPECT_EQ (inWindow (header2).getY(), 86 + 4 * 48);
    EXPECT_EQ (inWindow (presets->getCellAt (5)), juce::Rectangle<int> (308, 86 + 4 * 48 + 34 + 48, 732, 48)) << "\"Clean\" in slot 6";

    // The header row: the like, copy, paste, edit, upload and delete buttons after the
    // checkbox and the sort selector, 32 x 32 and 4 px apart.
    const auto like = inWindow (presets->getComponent ("likeButton").get());
    EXPECT_EQ (like.getY(), 10);
    EXPECT_EQ (like.getWidth(), 32);
    EXPECT_EQ (inWindow (presets->getComponent ("copyButton").get()).getX(), like.getRight() + 4);
    EXPECT_EQ (inWindow (presets->getComponent ("deleteButton").get()).getX(), like.getX() + 5 * 36);

    auto picture = grab();
    keepPicture (picture, "presetsBanks.png");
    expectSortSelectorShowsItsLabelOnly (*presets, "presetsSortSelector.png");
    const auto crunch = inWindow (presets->getCellAt (0));
    EXPECT_EQ (picture.getPixelAt (crunch.getX() + 40, crunch.getY() + 4).withAlpha ((juce::uint8) 255), juce::Colour (0xff1e1e1e))
        << "a row's fill";
    EXPECT_FALSE (areaIn (picture, partOf (0, "nameLabel"), [] (juce::Colour c) { return isGreyNear (c, 0xcd); }).isEmpty()) << "\"Crunch\"";
    EXPECT_FALSE (areaIn (picture, partOf (5, "nameLabel"), [] (juce::Colour c) { return isGreyNear (c, 0xcd); }).isEmpty()) << "\"Clean\"";
    const auto bank1 = inWindow (header1).withWidth (120);
    EXPECT_FALSE (areaIn (picture, bank1, [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "\"BANK 1\"";
    EXPECT_FALSE (areaIn (picture, inWindow (header2).withWidth (120).withHeight (2), [] (juce::Colour c) { return isGreyNear (c, 0x2e); })
                      .isEmpty())
        << "the line above bank 2";

    // The drop zone of a drag of several presets covers the section.
    auto* directoryBrowser = velmo::malvor::common::getMainStateController()->getMainModel();
    directoryBrowser->set<bool> ("dragAndDropActive", true);
    presets->getComponent ("presetsDragTarget")->setVisible (true);
    auto zone = inWindow (presets->getComponent ("presetsDragTarget").get());
    EXPECT_EQ (zone, juce::Rectangle<int> (264, 0, 784, zone.getHeight()));
    picture = grab();
    keepPicture (picture, "presetsDropZone.png");
    EXPECT_FALSE (areaIn (picture, inWindow (presets->getComponent ("dragAndDropLabel").get()), [] (juce::Colour c) { return c.getBrightness() > 0.9f; })
                      .isEmpty())
        << "\"Drag here\"";
    directoryBrowser->set<bool> ("dragAndDropActive", false);
    EXPECT_FALSE (presets->getComponent ("presetsDragTarget")->isVisible()) << "hidden when the drag ends";
}
} // namespace
