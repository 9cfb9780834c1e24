// The Sevrin panel in the program's window, the block clicked on the grid as the user does it: the
// whole panel inside the window, the three section buttons in its top bar, the graph with its
// handles inside it and its frequencies readable, and each section's controls drawn under it.
// With MALVOR_SCREENSHOT_DIR set, the pictures are kept there (sevrinPanel.png,
// sevrinDistortion.png, sevrinEq.png).
#include "SevrinPanelProgram.h"

#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"
#include "gui/shell/WindowPictures.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/GraphicalEQ.h"

using namespace malvor::test;

namespace
{
const juce::Rectangle<int> window (0, 0, 1064, 758);

/** The grey of the graph's frequency labels, bright enough to read over its curves' fill. */
bool readableLabel (juce::Colour c) { return c.getSaturation() < 0.15f && c.getBrightness() > 0.45f; }
} // namespace

TEST_F (SevrinPanelProgram, TheTopBarTheGraphAreaAndTheSectionStandInTheirPlaces)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = std::dynamic_pointer_cast<Sevrin> (clickBlock (sevrinSlot, "sevrinPanelViewController"));
    ASSERT_NE (shown, nullptr);
    act (*shown, "selectPanelSection", "section1Button");
    auto cabinet = cabinetOf (*shown);
    ASSERT_NE (cabinet, nullptr);
    settle (300.0);
    auto taken = grab();
    ASSERT_TRUE (taken.isValid());
    keepPicture (taken, "sevrinPanel.png");

    // The whole panel in the window, the cabinet section drawn under the graph.
    const auto panel = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (panel.getWidth(), 785);
    EXPECT_EQ (panel.getHeight(), 536);
    EXPECT_EQ (grid()->getGridModel()->get<int> ("bigPanelHeight"), 536);
    EXPECT_TRUE (window.contains (panel)) << panel.toString();
    for (int c = 0; c < 2; ++c)
        for (const char* id : { "irButton", "bypassButton", c == 0 ? "parameter2" : "parameter10", "phaseButton" })
        {
            SCOPED_TRACE (juce::String (c) + " " + id);
            auto shownChannel = channel (*cabinet, c);
            ASSERT_NE (shownChannel, nullptr);
            auto control = part (*shownChannel, id);
            ASSERT_NE (control, nullptr);
            EXPECT_TRUE (control->isShowing());
            // The cabinet's columns (208 + 1 + 368 + 1 + 208) reach one pixel past the panel's
            // 785, an empty one at the right channel's edge.
            const auto area = inWindow (control.get());
            EXPECT_EQ (panel.getIntersection (area), area.withRight (juce::jmin (area.getRight(), panel.getRight()))) << area.toString();
            EXPECT_LE (area.getRight(), panel.getRight() + 1) << area.toString();
            EXPECT_FALSE (areaIn (taken, area, [] (juce::Colour p) { return p.getBrightness() > 0.5f; }).isEmpty()) << "drawn";
        }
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

    // Every handle wholly inside the graph, the high one too, whose cutoff (10.5 kHz) lies past
    // the graph's 10 kHz edge; its "H" drawn.
    for (const char* id : { "lowFilterNode", "midFilterNode", "highFilterNode" })
        EXPECT_TRUE (graph.contains (inWindow (part (*graphChild, id).get()))) << id << " " << inWindow (part (*graphChild, id).get()).toString();
    const auto high = inWindow (part (*graphChild, "highFilterNode").get());
    EXPECT_FALSE (areaIn (taken, high.reduced (10), [] (juce::Colour p) { return p.getBrightness() > 0.6f; }).isEmpty()) << "the H";

    // The frequencies along the graph's foot read in light grey at their places.
    auto* analyser = dynamic_cast<velmo::layout::Graph*> (part (*graphChild, "analyserGraph").get());
    ASSERT_NE (analyser, nullptr);
    for (const float frequency : { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f })
    {
        const int x = graph.getX() + juce::roundToInt (analyser->valueToPixelX (nullptr, frequency));
        const juce::Rectangle<int> spot (x - 12, graph.getBottom() - 18, 24, 16);
        EXPECT_GE (areaIn (taken, spot, readableLabel).getWidth(), 6) << frequency << " Hz at " << spot.toString();
    }
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

// The distortion and EQ sections in the window under the graph: the bands' knobs under their
// switches, the six faders on their line, the whole panel inside the window.
TEST_F (SevrinPanelProgram, TheDistortionAndEqSectionsDrawTheirBands)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = std::dynamic_pointer_cast<Sevrin> (clickBlock (sevrinSlot, "sevrinPanelViewController"));
    ASSERT_NE (shown, nullptr);
    struct Case
    {
        int section;
        const char* picture;
        const char* childId;
    };
    for (const auto& c : { Case { 0, "sevrinDistortion.png", Sevrin::filterChildId }, Case { 2, "sevrinEq.png", Sevrin::eqChildId } })
    {
        act (*shown, "selectPanelSection", "section" + juce::String (c.section) + "Button");
        settle (300.0);
        const auto picture = grab();
        ASSERT_TRUE (picture.isValid());
        keepPicture (picture, c.picture);
        const auto panel = inWindow (shown->getView()->getRootNode().get());
        ASSERT_EQ (panel.getWidth(), 785);
        ASSERT_EQ (panel.getHeight(), 536);
        EXPECT_TRUE (window.contains (panel)) << panel.toString();
        auto section = shown->findChild (c.childId);
        ASSERT_NE (section, nullptr);
        EXPECT_TRUE (panel.contains (inWindow (section->getView()->getRootNode().get())));
        const auto at = [&] (int x, int y) { return picture.getPixelAt (panel.getX() + x, panel.getY() + y); };
        const auto lit = [] (juce::Colour p) { return std::abs (p.getFloatRed() - 0x87 / 255.0f) < 0.05f && p.getFloatBlue() > 0.95f; };
        if (c.section == 0)
        {
            // The selected low band's switch is lit; the mid and high ones are not.
            const int y = 290 + 1 + 16;
            EXPECT_TRUE (lit (at (164 + 3, y))) << at (167, y).toString();
            EXPECT_FALSE (lit (at (398 + 3, y)));
            EXPECT_FALSE (lit (at (634 + 3, y)));
        }
        else
        {
            // The line through the thumbs in the section's light blue, between the first two faders.
            int found = 0;
            for (int y = 290 + 32; y < 536; ++y)
                found += lit (at ((91 + 32 + 199 + 32) / 2, y)) ? 1 : 0;
            EXPECT_GT (found, 0) << "no line between the first two faders";
        }
    }
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}
