// The grid section in the program over a booted simulated unit: the unit recalls a preset with
// an amplifier of twelve parameters, the grid section shows it and a selected block opens its
// panel under the grid. With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "GridScreenProgram.h"

#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/shell/TopBarViewController.h"
#include "gui/shell/WindowPictures.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

TEST_F (GridScreenProgram, ASelectedBlockOpensItsPanelUnderTheGrid)
{
    ASSERT_TRUE (bootToGrid());
    grid()->setSelectedSlot (ampSlot);
    ASSERT_GE (stepUntil ([&] { return host() != nullptr && host()->getPanel() != nullptr && host()->getPanel()->isViewAttached(); }, 5000), 0.0);
    stepTo (clock.now - start + 300.0);
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridScreen.png");

    auto gridView = screen()->getView()->getRootNode();
    const auto section = inWindow (gridView.get());
    auto editor = std::dynamic_pointer_cast<GridEditorViewController> (screen()->findChild ("gridEditorViewController"));
    ASSERT_NE (editor, nullptr);
    const auto gridArea = inWindow (editor->getGrid());
    const auto hostArea = inWindow (host()->getView()->getRootNode().get());
    const auto panelArea = inWindow (host()->getPanel()->getView()->getRootNode().get());
    EXPECT_EQ (gridArea, juce::Rectangle<int> (272, 40, 784, 376) + section.getPosition());
    EXPECT_EQ (hostArea, juce::Rectangle<int> (271, 431, 785, 247) + section.getPosition());
    EXPECT_EQ (panelArea, juce::Rectangle<int> (271, 432, 785, 247) + section.getPosition()) << "in the container, one pixel down";
    EXPECT_EQ (host()->getPanel()->getIdentifier().toString(), "modelPanelViewController");

    // The section is black around the grid and the panel; the panel has a background of its own.
    const auto black = picture.getPixelAt (section.getX() + 100, section.getBottom() - 20);
    EXPECT_LT (black.getBrightness(), 0.05f);
    int drawn = 0;
    for (int y = panelArea.getY() + 40; y < panelArea.getBottom() - 10; y += 7)
        for (int x = panelArea.getX() + 10; x < panelArea.getRight() - 10; x += 7)
            drawn += picture.getPixelAt (x, y) != black ? 1 : 0;
    EXPECT_GT (drawn, 200) << "the panel's pages are drawn";
    // The selected block on the grid: its slot is drawn in a colour.
    const auto slot = juce::Rectangle<int> (gridArea.getX() + 56 + 84 * (int) ampSlot.second, gridArea.getY() + 94 * (int) ampSlot.first + 1, 84, 86);
    EXPECT_FALSE (areaIn (picture, slot.reduced (4), [] (juce::Colour c) { return c.getSaturation() > 0.3f; }).isEmpty());
    // The preset's chains take no input and no output: their ports show the plus sign.
    expectPlusOnEveryPort (picture, *program.getWindow(), *editor->getGrid());
}

TEST_F (GridScreenProgram, ABootWithNoPresetShowsTheEmptyGridAndItsBar)
{
    // The unit boots without a preset (its recall carries none); the user clicks GRID.
    startProgram();
    stepTo (4600);
    auto withoutPreset = UnitConnection::bootable();
    withoutPreset.recalledPreset.reset();
    unit = program.plug (pathA, withoutPreset);
    ASSERT_GE (stepUntil ([&] { return sections() != nullptr && sections()->isViewLoaded() && grid() != nullptr; }, 30000), 0.0);
    ASSERT_FALSE (grid()->getGridModel()->get<bool> ("presetLoaded"));
    auto bar = program.getRoot()->findDescendant ("topBarViewController");
    ASSERT_NE (bar, nullptr);
    auto button = bar->getComponent ("gridButton");
    ASSERT_NE (button, nullptr);
    clickAt (centreOf (*button));
    ASSERT_GE (stepUntil ([&] { return screen() != nullptr && screen()->isViewAttached(); }, 5000), 0.0);
    stepTo (clock.now - start + 300.0);
    program.movePointerOffWindow();

    auto editor = std::dynamic_pointer_cast<GridEditorViewController> (screen()->findChild ("gridEditorViewController"));
    ASSERT_NE (editor, nullptr);
    auto* gridWidget = editor->getGrid();
    ASSERT_NE (gridWidget, nullptr);
    EXPECT_FALSE (gridWidget->isEnabled()) << "no gesture reaches a unit without a preset";
    auto topBar = screen()->findChild ("gridTopBarViewController");
    ASSERT_NE (topBar, nullptr);
    auto topBarView = topBar->getComponent ("gridTopBarView");
    ASSERT_NE (topBarView, nullptr);
    EXPECT_TRUE (topBarView->isShowing());

    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridScreenNoPreset.png");
    const auto section = sectionInWindow();
    EXPECT_EQ (inWindow (gridWidget), juce::Rectangle<int> (272, 40, 784, 376) + section.getPosition());
    // The bar: its scene buttons drawn, the first in white.
    const auto barArea = inWindow (topBarView.get());
    EXPECT_EQ (barArea, juce::Rectangle<int> (272, 0, 784, 32) + section.getPosition());
    EXPECT_FALSE (areaIn (picture, barArea, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "the bar is drawn";
    // The grid: its four empty chains' ports with their plus signs.
    expectPlusOnEveryPort (picture, *program.getWindow(), *gridWidget);
}
