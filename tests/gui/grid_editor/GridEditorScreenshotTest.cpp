// The grid editor's view in a window of its own on the X display, over the simulated unit:
// a four-chain preset with a block on each chain, the first pair split at 2 and mixed at 6,
// and a bypassed block.
#include "app/grid_editor/GridEditorFixture.h"
#include "gui/shell/WindowPictures.h"

#include <optional>

using namespace malvor::test;

namespace
{
constexpr const char* windowTitle = "Grid editor test window";


struct GridEditorScreenshot : GridEditorFixture
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        GridEditorFixture::SetUp();
    }

    void TearDown() override
    {
        if (content.isOnDesktop())
            content.removeFromDesktop();
        GridEditorFixture::TearDown();
    }

    /** A Plexi on chain c at slot 2c and 2c + 1 (chain 3 at 6 and 7), the first pair split at 2 and mixed at 6. */
    static ::BinaryPreset fourChains()
    {
        auto made = preset();
        for (int row = 0; row < 4; ++row)
        {
            auto& chain = *made.mutable_chains (row);
            for (int column = 0; column < 8; ++column)
                *chain.mutable_models (column) = column / 2 == row ? modelMessage (1001, 5) : ::Model();
        }
        made.mutable_chains (0)->mutable_split_control_points (0)->set_split (2);
        made.mutable_chains (0)->mutable_split_control_points (0)->set_mix (5); // the unit counts the mix one lower
        return made;
    }

    juce::Image grab() { return grabWindow (content, windowTitle, x, id); }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
};
} // namespace

TEST_F (GridEditorScreenshot, AFourChainPresetShowsItsBlocksTheSplitPairAndABypassedBlock)
{
    ASSERT_NE (openEditor (fourChains()), nullptr);
    gridController->setModelBypass ({ 1, 3 }, true);
    flush();
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridEditor4Chains.png");

    auto* grid = editor->getGrid();
    auto* view = grid->getParentComponent();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getPosition(), (juce::Point<int> (272, 40))) << "in its host, as in the grid section";
    EXPECT_EQ (grid->getPosition(), (juce::Point<int> (0, 0)));
    const auto origin = content.getLocalPoint (grid, juce::Point<int>());
    EXPECT_EQ (grid->getWidth(), 784);
    EXPECT_EQ (grid->getHeight(), 376);

    const auto background = picture.getPixelAt (origin.x + 4, origin.y + 300);
    const auto differs = [&] (juce::Colour c) { return std::abs (c.getBrightness() - background.getBrightness()) > 0.08f || c.getSaturation() > 0.3f; };
    for (int chain = 0; chain < 4; ++chain)
        for (int column : { 2 * chain, 2 * chain + 1 })
        {
            const juce::Rectangle<int> slot (origin.x + 56 + 84 * column, origin.y + 94 * chain + 1, 84, 86);
            const auto drawn = areaIn (picture, slot.reduced (4), [&] (juce::Colour c) { return c.getSaturation() > 0.3f; });
            EXPECT_FALSE (drawn.isEmpty()) << "no block at chain " << chain << " column " << column << " in " << slot.toString();
        }
    // an empty slot shows no block colour
    EXPECT_TRUE (areaIn (picture, juce::Rectangle<int> (origin.x + 56 + 84 * 5, origin.y + 1, 84, 86).reduced (4),
                         [&] (juce::Colour c) { return c.getSaturation() > 0.3f; })
                     .isEmpty());

    // the bypassed block is drawn dimmer than the block beside it: its outline on the middle row
    const auto outline = [&] (int chain, int column) {
        float best = 0.0f;
        const int py = origin.y + 94 * chain + 1 + 43;
        for (int px = origin.x + 56 + 84 * column; px < origin.x + 56 + 84 * column + 84; ++px)
            if (picture.getPixelAt (px, py).getSaturation() > 0.3f)
                best = std::max (best, picture.getPixelAt (px, py).getBrightness());
        return best;
    };
    EXPECT_LT (outline (1, 3), outline (1, 2) * 0.8f) << outline (1, 3) << " " << outline (1, 2);

    // the split pair: the connector runs down from point 2 between the two chains of the pair
    EXPECT_EQ (program().getChain (0)->getSplitControlPoint (0)->get<int> ("split"), 2);
    const auto between = areaIn (picture, { origin.x, origin.y + 86, 784, 8 }, [&] (juce::Colour c) { return c.getBrightness() > 0.35f; });
    EXPECT_FALSE (between.isEmpty());
    (void) differs;
}
