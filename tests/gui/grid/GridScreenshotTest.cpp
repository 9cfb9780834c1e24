// The grid in a window of its own on the X display: four chains of eight slots, the first
// pair split at 2 and mixed at 6, with the shipped style and the point pictures. The lines
// and connector corners are read off the display, then again while the mix is dragged.
#include "app/ui_grid/GridFixture.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/GridLooks.h"
#include "support/PointerOffWindow.h"

#include <optional>

namespace
{
using malvor::test::GridFixture;

constexpr const char* windowTitle = "Grid test window";

struct GridScreenshot : GridFixture
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_NE (grid, nullptr) << loadLog;
        setup (4, 8);
        grid->setSplitPointImages (*velmo::layout::grid::PointImageSet::fromPictures ("splitPoint"));
        grid->setMixPointImages (*velmo::layout::grid::PointImageSet::fromPictures ("mixPoint"));
        grid->setSplitPosition (0, 2);
        grid->setMixPosition (0, 6);
        container.setName (windowTitle);
        malvor::test::showAwayFromPointer (container);
    }

    void TearDown() override
    {
        if (container.isOnDesktop())
            container.removeFromDesktop();
    }

    juce::Image grab()
    {
        if (! id.has_value())
        {
            EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow (windowTitle, (int) getpid())).has_value(); }, 5000));
        }
        container.repaint();
        return id.has_value() ? x.grabSettled (*id) : juce::Image();
    }

    static bool lit (juce::Colour c) { return c.getBrightness() > 0.35f; }

    malvor::test::XDisplay x;
    std::optional<malvor::test::XDisplay::WindowId> id;
};

TEST_F (GridScreenshot, TheFirstPairDrawsItsTopLineAndBothConnectorsWithTheirCorners)
{
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    ASSERT_GE (picture.getWidth(), 784);
    malvor::test::keepPicture (picture, "grid4x8SplitMix.png");

    // the top line in "N100" from the input anchor to the output anchor on the centre line
    // (between the ports, whose plus signs lie on the same line)
    const auto line = malvor::test::areaIn (picture, { 32, 43, 720, 1 }, [] (juce::Colour c) { return lit (c) && c.getSaturation() < 0.1f; });
    EXPECT_NEAR (line.getX(), 46, 1) << line.toString();
    EXPECT_NEAR (line.getRight(), 738, 1) << line.toString();
    EXPECT_TRUE (lit (picture.getPixelAt (120, 43)));
    EXPECT_FALSE (lit (picture.getPixelAt (120, 38)));

    // split: down from point 2, along the jog at y 90, down at the bottom chain's slot 0;
    // mix: up at its last slot's right edge, along the jog, up to point 6
    for (const auto& [px, py] : std::vector<std::pair<int, int>> { { 224, 70 }, { 140, 90 }, { 56, 110 }, { 728, 110 }, { 640, 90 }, { 560, 70 }, { 400, 137 } })
        EXPECT_TRUE (lit (picture.getPixelAt (px, py)) || lit (picture.getPixelAt (px + 1, py)) || lit (picture.getPixelAt (px, py + 1)))
            << px << "," << py << " " << picture.getPixelAt (px, py).toDisplayString (true);
    EXPECT_FALSE (lit (picture.getPixelAt (140, 60)));
    // a rounded corner, not a square one: the corner point itself stays dark
    EXPECT_FALSE (lit (picture.getPixelAt (56, 90)));
    EXPECT_TRUE (lit (picture.getPixelAt (58, 92)) || lit (picture.getPixelAt (59, 92)) || lit (picture.getPixelAt (58, 93)));
    // the second pair, empty, draws no line
    EXPECT_TRUE (malvor::test::areaIn (picture, { 80, 188 + 43, 620, 1 }, lit).isEmpty());
    EXPECT_TRUE (malvor::test::areaIn (picture, { 80, 188 + 137, 620, 1 }, lit).isEmpty());
    // the split and mix pictures on the top chain
    EXPECT_FALSE (malvor::test::areaIn (picture, { 209, 28, 30, 30 }, [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty());
}

TEST_F (GridScreenshot, TheConnectorsAreDashedWhileTheMixIsDragged)
{
    state.setDraggedPoint (grid->getChain (0)->getInsertionPoint (6));
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    malvor::test::keepPicture (picture, "grid4x8MixDragged.png");
    int litCount = 0, darkCount = 0;
    for (int px = 580; px < 700; ++px)
        (lit (picture.getPixelAt (px, 137)) ? litCount : darkCount)++;
    EXPECT_GT (litCount, 10);
    EXPECT_GT (darkCount, 40) << "dashes of 1 and 3";
}

TEST_F (GridScreenshot, EveryLookOfTheSlotsAndPortsShowsWhereTheStyleSaysOnTheDisplay)
{
    malvor::test::setDecorationPictures (*grid);

    const auto fill = [&] (int chain, int slot) {
        grid->setSlotHasModel ({ chain, slot }, true);
        grid->setSlotIcon ({ chain, slot }, malvor::test::ringBlockStyle());
    };
    for (int i = 0; i < 8; ++i)
        fill (0, i);
    for (int i : { 5, 6 })
        fill (1, i);
    fill (2, 2);
    for (int i : { 1, 2 })
        fill (3, i);
    for (int chain = 0; chain < 4; ++chain)
    {
        grid->setChainOccupancy ((unsigned long) chain, true, false);
        grid->setChainInputConnected ((unsigned long) chain, true);
        grid->setChainOutputConnected ((unsigned long) chain, true);
    }
    grid->setSlotSelected ({ 0, 1 }, true);
    grid->setSlotMultiSelected ({ 0, 2 }, true);
    grid->setSlotBypassed ({ 0, 3 }, true);
    grid->setSlotBypassed ({ 0, 4 }, true);
    grid->setSlotMuted ({ 0, 4 }, true);
    grid->setSlotModelMissing ({ 0, 5 }, true);
    grid->setSlotIsCapture ({ 0, 6 }, true);
    grid->setSlotCpuLoad ({ 0, 7 }, 0.45f);
    grid->setSlotCpuLoadVisible ({ 0, 7 }, true);
    grid->getSlot ({ 1, 1 })->setHovered (true);
    grid->setSlotDropMarkerVisible ({ 1, 3 }, true);
    grid->setSlotGloballyBypassed ({ 1, 5 }, true);
    grid->setSlotUpdateFlag ({ 1, 6 }, true);
    grid->getChain (2)->setAuditioningMode (true); // the swap look, on one chain only
    grid->setSlotSidechainSource ({ 3, 1 }, true);
    grid->setSlotSidechainSink ({ 3, 2 }, true);
    grid->setInputPortName (0, "In 1");
    grid->setInputPortSelected (0, true);
    grid->setInputPortClipping (0, true);
    grid->setOutputPortName (0, "Out 1");
    grid->setOutputPortSoloed (0, true);
    grid->setOutputPortMuted (0, true);
    grid->setInputPortName (2, "In 2");
    grid->setInputPortGateEnabled (2, true);
    grid->setInputPortGateLevel (2, 0.5f);

    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    malvor::test::keepPicture (picture, "grid4x8Looks.png");
    const auto px = [&picture] (int x, int y) { return picture.getPixelAt (x, y); };
    const auto near = [] (juce::Colour a, juce::Colour b, int tolerance = 6) {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
               && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    };
    const auto white = [] (juce::Colour c) { return c.getBrightness() > 0.8f && c.getSaturation() < 0.15f; };
    const auto red = juce::Colour (0xffff4d4d), fillColour = juce::Colour (0xff402020);
    // block i of the top chain is centred at (98 + 84 i, 43); the square is 55 pixels (56 selected)
    EXPECT_TRUE (near (px (78, 23), fillColour)) << px (78, 23).toDisplayString (true);
    EXPECT_TRUE (near (px (73, 43), fillColour)) << "a 2-pixel outline";
    EXPECT_TRUE (near (px (162, 23), juce::Colour (0xff604040))) << "selected fill";
    EXPECT_TRUE (near (px (155, 43), red)) << "a 5-pixel outline when selected: " << px (155, 43).toDisplayString (true);
    EXPECT_GT (px (266, 74).getGreen(), 0xb0) << "the multi-selection ring: " << px (266, 74).toDisplayString (true);
    EXPECT_TRUE (near (px (330, 23), fillColour.withMultipliedBrightness (0.6f), 10)) << "bypassed at 0.6: " << px (330, 23).toDisplayString (true);
    EXPECT_TRUE (near (px (434, 63), red)) << "the mute marker: " << px (434, 63).toDisplayString (true);
    EXPECT_FALSE (near (px (350, 63), red)) << "bypassed without mute: no marker";
    EXPECT_FALSE (malvor::test::areaIn (picture, { 535, 2, 24, 24 }, white).isEmpty()) << "the missing-model triangle";
    EXPECT_FALSE (malvor::test::areaIn (picture, { 561, 60, 24, 24 }, white).isEmpty()) << "the capture icon";
    EXPECT_TRUE (near (px (562, 61), juce::Colours::black)) << "on its black ground";
    // the load: its label below the block, the meter filling the bottom 45 % of the square
    EXPECT_FALSE (malvor::test::areaIn (picture, { 651, 78, 70, 16 }, [] (juce::Colour c) { return c.getBrightness() > 0.25f; }).isEmpty());
    EXPECT_GT (px (671, 66).getRed(), px (671, 25).getRed() + 60) << px (671, 66).toDisplayString (true);
    EXPECT_TRUE (near (px (671, 25), fillColour));
    // the bottom chain: the hovered empty slot's square and plus, the drop marker, the update marker
    EXPECT_TRUE (near (px (162, 117), grid->styleColour ("selectorOnColour")));
    EXPECT_TRUE (white (px (181, 128)) || white (px (182, 128)) || px (182, 128).getBrightness() > 0.4f) << px (182, 128).toDisplayString (true);
    EXPECT_TRUE (near (px (350, 142), grid->styleColour ("slotContentDropColour"))) << px (350, 142).toDisplayString (true);
    EXPECT_TRUE (near (px (63 + 6 * 84 + 52, 94 + 8 + 18), grid->styleColour ("slotUpdateColour")));
    EXPECT_FALSE (malvor::test::areaIn (picture, { 63 + 5 * 84 + 52, 94 + 60, 24, 24 }, white).isEmpty()) << "the global-bypass button";
    // ports: the clipping selected input's outline, the output's solo and mute marks
    EXPECT_TRUE (near (px (2, 43), red)) << px (2, 43).toDisplayString (true);
    EXPECT_TRUE (near (px (762, 15), grid->styleColour ("portSoloedColour")));
    EXPECT_TRUE (near (px (762, 71), grid->styleColour ("portMutedColour")));
    EXPECT_FALSE (malvor::test::areaIn (picture, { 0, 22, 44, 40 }, [&] (juce::Colour c) { return near (c, red, 40); }).isEmpty()) << "clipping text";
    // the auditioned chain's swap icon, the gate bar half off
    EXPECT_FALSE (malvor::test::areaIn (picture, { 225, 190, 24, 24 }, white).isEmpty());
    EXPECT_TRUE (near (px (14, 188 + 15), grid->styleColour ("portGateOffColour")));
    EXPECT_TRUE (near (px (30, 188 + 15), grid->styleColour ("portGateColour")));
}
} // namespace
