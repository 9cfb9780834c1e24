// The Sevrin panel in the program's window: its size, the three section buttons in the top bar,
// the graph's area and the section's container. With MALVOR_SCREENSHOT_DIR set, the picture is
// kept there (sevrinPanel.png).
#include "SevrinPanelProgram.h"

#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"
#include "gui/shell/WindowPictures.h"

using namespace malvor::test;

TEST_F (SevrinPanelProgram, TheTopBarTheGraphAreaAndTheSectionStandInTheirPlaces)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    act (*shown, "selectPanelSection", "section1Button");
    ASSERT_NE (cabinetOf (*shown), nullptr);
    settle (300.0);
    auto taken = grab();
    ASSERT_TRUE (taken.isValid());
    keepPicture (taken, "sevrinPanel.png");

    const auto panel = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (panel.getWidth(), 785);
    EXPECT_EQ (panel.getHeight(), 536);
    const auto place = [&] (const juce::String& name) { return inWindow (part (*shown, name).get()) - panel.getPosition(); };
    const int xs[] = { 328, 372, 416 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (place ("section" + juce::String (i) + "Button"), juce::Rectangle<int> (xs[i], 4, 40, 40)) << i;
    EXPECT_EQ (place ("eqGraphView"), juce::Rectangle<int> (0, 49, 785, 240));
    EXPECT_EQ (place ("modelPanelContainer"), juce::Rectangle<int> (0, 290, 785, 246));

    // The selected button lit (its white mark), the others grey; the graph's area in the skin's N20.
    const auto button = [&] (int i) { return inWindow (part (*shown, "section" + juce::String (i) + "Button").get()); };
    const auto white = [] (juce::Colour c) { return c.getBrightness() > 0.95f && c.getSaturation() < 0.05f; };
    EXPECT_FALSE (areaIn (taken, button (1), white).isEmpty()) << "the selected cabinet button";
    EXPECT_TRUE (areaIn (taken, button (0), white).isEmpty()) << "the distortion button";
    const auto graph = inWindow (part (*shown, "eqGraphView").get());
    EXPECT_EQ (taken.getPixelAt (graph.getCentreX(), graph.getCentreY()).withAlpha (1.0f), juce::Colour (0xff121212));
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}
