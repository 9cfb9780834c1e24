// The grid section in the program over a booted simulated unit: the unit recalls a preset with
// an amplifier of twelve parameters, the grid section shows it and a selected block opens its
// panel under the grid. With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "gui/root_view/GridSectionProgram.h"

#include "app/presets/PresetTestSupport.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "gui/shell/WindowPictures.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
constexpr velmo::IndexPath ampSlot { 1, 2 };

struct GridScreenProgram : GridSectionProgram
{
    static juce::String catalogue()
    {
        juce::String amp = "<Model id=\"1010\" name=\"Test Amp\" blob=\"a\">";
        for (const char* name : { "GAIN", "BASS", "MID", "TREBLE", "PRESENCE", "MASTER", "DEPTH", "SAG", "BIAS", "LEVEL" })
            amp << "<Parameter name=\"" << name << "\" type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>";
        amp << "</Model>\n";
        return juce::String (presetCatalogue).replace ("<Model id=\"1002\"", amp + "<Model id=\"1002\"");
    }

    static ::BinaryPreset preset()
    {
        return gridPresetMessage ([] (int row, int column) {
            if (row == (int) ampSlot.first && column == (int) ampSlot.second)
                return modelMessage (1010, 12, 8);
            return row == 0 && column < 2 ? modelMessage (1001, 5, 8) : ::Model();
        });
    }
};
} // namespace

TEST_F (GridScreenProgram, ASelectedBlockOpensItsPanelUnderTheGrid)
{
    ASSERT_TRUE (bootToGrid (catalogue(), preset()));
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
}
