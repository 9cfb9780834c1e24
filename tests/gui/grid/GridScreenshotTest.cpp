// The grid in a window of its own on the X display: four chains of eight slots, the first
// pair split at 2 and mixed at 6, with the shipped style and the point pictures. The lines
// and connector corners are read off the display, then again while the mix is dragged.
#include "app/ui_grid/GridFixture.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"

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
        container.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        container.setVisible (true);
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
    const auto line = malvor::test::areaIn (picture, { 0, 43, 784, 1 }, [] (juce::Colour c) { return lit (c) && c.getSaturation() < 0.1f; });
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
} // namespace
