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
    // The graph: the skin's N20 above the curves, the selected low band's node lit.
    const auto graph = inWindow (part (*shown, "eqGraphView").get());
    EXPECT_EQ (taken.getPixelAt (graph.getX() + 20, graph.getY() + 5).withAlpha (1.0f), juce::Colour (0xff121212));
    auto graphChild = shown->findChild (Sevrin::graphChildId);
    ASSERT_NE (graphChild, nullptr);
    const auto low = inWindow (part (*graphChild, "lowFilterNode").get());
    EXPECT_EQ (low.getWidth(), 32);
    const auto lowCentre = taken.getPixelAt (low.getCentreX() - 8, low.getCentreY() + 6);
    EXPECT_NEAR (lowCentre.getFloatRed(), 0x87 / 255.0f, 0.03f);
    EXPECT_NEAR (lowCentre.getFloatBlue(), 1.0f, 0.03f);
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

// The distortion and EQ sections as the panel draws them (the window's lower edge cuts the panel,
// so the panel draws itself): the bands' knobs under their switches, the six faders on their line.
TEST_F (SevrinPanelProgram, TheDistortionAndEqSectionsDrawTheirBands)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    auto root = shown->getView()->getRootNode();
    struct Case
    {
        int section;
        const char* picture;
    };
    for (const auto& c : { Case { 0, "sevrinDistortion.png" }, Case { 2, "sevrinEq.png" } })
    {
        act (*shown, "selectPanelSection", "section" + juce::String (c.section) + "Button");
        settle (300.0);
        const auto picture = root->createComponentSnapshot (root->getLocalBounds(), true, 1.0f);
        keepPicture (picture, c.picture);
        ASSERT_EQ (picture.getWidth(), 785);
        ASSERT_EQ (picture.getHeight(), 536);
        const auto lit = [] (juce::Colour p) { return std::abs (p.getFloatRed() - 0x87 / 255.0f) < 0.05f && p.getFloatBlue() > 0.95f; };
        if (c.section == 0)
        {
            // The selected low band's switch is lit; the mid and high ones are not.
            const int y = 290 + 1 + 16;
            EXPECT_TRUE (lit (picture.getPixelAt (164 + 3, y))) << picture.getPixelAt (167, y).toString();
            EXPECT_FALSE (lit (picture.getPixelAt (398 + 3, y)));
            EXPECT_FALSE (lit (picture.getPixelAt (634 + 3, y)));
        }
        else
        {
            // The line through the thumbs in the section's light blue, between the first two faders.
            auto eq = shown->findChild (Sevrin::eqChildId);
            ASSERT_NE (eq, nullptr);
            int found = 0;
            for (int y = 290 + 32; y < 536; ++y)
                found += lit (picture.getPixelAt ((91 + 32 + 199 + 32) / 2, y)) ? 1 : 0;
            EXPECT_GT (found, 0) << "no line between the first two faders";
        }
    }
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}
