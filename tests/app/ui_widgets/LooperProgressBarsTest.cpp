// The looper transport's bars with the shipped styles at their layout sizes: the stored
// progress, the two plain rows split by the middle line, the duplicate-cycle ticks, the key
// pixels of a write window that wraps past the loop's end and of a fading window, and the
// count-in's bar and beat cells.
#include "PanelGraphicsFixture.h"

#include "app/ui/layout/LooperPrerollProgressBar.h"
#include "app/ui/layout/LooperProgressBar.h"

namespace
{
using velmo::malvor::common::layout::LooperPrerollProgressBar;
using velmo::malvor::common::layout::LooperProgressBar;

struct LooperBars : malvor::test::PanelGraphicsFixture
{
    LooperBars()
    {
        load (R"(<looperProgressBar name="looperProgressBar" styleName="looperProgressBar" bounds="rx:0px, ry:0px, w:587px, h:40px"/>
                 <looperPrerollProgressBar name="looperPrerollProgressBar" styleName="looperPrerollProgressBar"
                                           bounds="rx:0px, ry:50px, w:687px, h:40px"/>)");
        bar = get<LooperProgressBar> ("looperProgressBar");
        preroll = get<LooperPrerollProgressBar> ("looperPrerollProgressBar");
    }

    /** The pixel's colour as a skin colour name among those the bars use, or its ARGB. */
    juce::String nameOf (const juce::Image& picture, int x, int y) const
    {
        const auto c = picture.getPixelAt (x, y);
        if (c.getAlpha() == 0)
            return "none";
        for (const auto* name : { "N0", "N30", "N70", "N100", "amp", "success", "agreen" })
            if (c == paletteColour (name))
                return name;
        return c.toDisplayString (true);
    }

    std::shared_ptr<LooperProgressBar> bar;
    std::shared_ptr<LooperPrerollProgressBar> preroll;
};

TEST_F (LooperBars, ProgressIsStoredWithinTheLoopAndPlainRowsSplitAtTheMiddleLine)
{
    ASSERT_NE (bar, nullptr) << loadLog;
    for (const auto& [given, stored] : std::vector<std::pair<float, float>> { { 1.5f, 1.0f }, { -0.2f, 0.0f }, { 0.4f, 0.4f } })
    {
        bar->setRow1Progress (given);
        bar->setRow2Progress (given);
        EXPECT_EQ (bar->getRow1Progress(), stored) << given;
        EXPECT_EQ (bar->getRow2Progress(), stored) << given;
    }

    // offset 3: rows (3, 3) and (3, 23), 581 by 14; the line on row 19.
    EXPECT_EQ (bar->getRowArea (1), juce::Rectangle<float> (3.0f, 3.0f, 581.0f, 14.0f));
    EXPECT_EQ (bar->getRowArea (2), juce::Rectangle<float> (3.0f, 23.0f, 581.0f, 14.0f));
    bar->setRow1Progress (0.5f);
    bar->setRow2Progress (0.25f);
    auto picture = draw (*bar);
    const std::pair<juce::Point<int>, const char*> plain[] = { { { 100, 10 }, "N100" }, { { 400, 10 }, "N30" }, { { 100, 30 }, "N100" },
                                                                { { 200, 30 }, "N30" },  { { 300, 19 }, "N0" },   { { 1, 10 }, "none" } };
    for (const auto& [at, colour] : plain)
        EXPECT_EQ (nameOf (picture, at.x, at.y), colour) << at.toString();

    bar->setRow1Visible (false);
    bar->setRow2Visible (false);
    picture = draw (*bar);
    EXPECT_EQ (nameOf (picture, 100, 10), "none");
    EXPECT_EQ (nameOf (picture, 100, 30), "none");
    EXPECT_EQ (nameOf (picture, 300, 19), "N0") << "only the middle line remains";
}

TEST_F (LooperBars, DuplicateCyclesFrom2To256AreSplitByTicks)
{
    ASSERT_NE (bar, nullptr) << loadLog;
    bar->setTwoRowMode (true);
    // Four cycles: ticks at 3 + 581 i / 4, one pixel wide, over row 2 and its offsets.
    for (const auto& [count, ticked] : std::vector<std::pair<int, bool>> { { 4, true }, { 1, false }, { 256, true }, { 257, false } })
    {
        SCOPED_TRACE (count);
        bar->setTickCount (count);
        EXPECT_EQ (bar->getTickCount(), count);
        const auto picture = draw (*bar);
        EXPECT_EQ (nameOf (picture, 148, 30) != "N30", ticked) << nameOf (picture, 148, 30);
    }
}

TEST_F (LooperBars, AWrappedWriteWindowLightsBothEndsOfTheLoopOverStripesAndAWiderOneAllOfIt)
{
    ASSERT_NE (bar, nullptr) << loadLog;
    // Written on row 2 around 0.8, from -0.1 to +0.5: the window runs from 0.7 past the end
    // to 0.3, with the play position at 0.3.
    bar->setEditWindowVisible (true);
    bar->resetWriteWindow (false, 0.8f);
    bar->setWriteWindow (0.3f, -0.1f, 0.5f);
    EXPECT_NEAR (bar->getWriteWindow().start, 0.7f, 1.0e-6f);
    EXPECT_NEAR (bar->getWriteWindow().end, 0.3f, 1.0e-6f);
    EXPECT_TRUE (bar->getWriteWindow().wraps());
    EXPECT_FALSE (bar->doesWindowCoverLoop());
    bar->setRow1Progress (0.25f);
    bar->setRow2Progress (0.5f);
    bar->setRow2Editing (true);

    const auto picture = draw (*bar);
    const std::pair<juce::Point<int>, const char*> keys[] = {
        { { 100, 10 }, "amp" },  // the overlay's part before the loop's end, over row 1's progress
        { { 300, 10 }, "N30" },  // row 1 between the two parts
        { { 500, 10 }, "amp" },  // the overlay's part from 0.7
        { { 300, 30 }, "amp" },  // row 2's progress while editing, cut from 0.3 on
        { { 177, 30 }, "amp" },  // the marker at the end and play position, 0.3 x 581 + 2
        { { 409, 30 }, "amp" },  // the marker at the start, 0.7 x 581 + 2
        { { 300, 21 }, "N30" },  // the stripes' outline over row 2
        { { 300, 19 }, "N0" },   // the middle line
    };
    for (const auto& [at, colour] : keys)
        EXPECT_EQ (nameOf (picture, at.x, at.y), colour) << at.toString();
    // Left of the cut the stripes show: their grey and their black lines, no background.
    juce::StringArray stripes;
    for (int x = 20; x < 60; ++x)
        stripes.addIfNotAlreadyThere (nameOf (picture, x, 30));
    EXPECT_TRUE (stripes.contains ("N70")) << stripes.joinIntoString (" ");
    EXPECT_FALSE (stripes.contains ("N30")) << stripes.joinIntoString (" ");
    bar->setStripesVisible (false);
    EXPECT_EQ (nameOf (draw (*bar), 40, 30), "none");

    // A window wider than the loop fills the whole overlay row and leaves the active row's
    // progress empty, unless its background starts at the play position.
    bar->setWriteWindow (0.3f, -0.6f, 0.6f);
    EXPECT_TRUE (bar->doesWindowCoverLoop());
    auto covered = draw (*bar);
    EXPECT_EQ (nameOf (covered, 300, 10), "amp");
    EXPECT_EQ (nameOf (covered, 300, 30), "none");
    bar->setBackgroundFromWindowStart (true);
    covered = draw (*bar);
    EXPECT_EQ (nameOf (covered, 100, 30), "amp") << "progress up to 0.5";
    EXPECT_EQ (nameOf (covered, 400, 30), "N30") << "background from the play position on";
}

TEST_F (LooperBars, AFadeCopiesTheWindowAndDrawsItAtItsAlpha)
{
    ASSERT_NE (bar, nullptr) << loadLog;
    bar->setRow1Visible (false);
    bar->setRow2Visible (false);
    bar->resetWriteWindow (true, 0.2f);
    bar->setWriteWindow (0.5f, 0.1f, 0.4f);
    bar->beginFade();
    EXPECT_NEAR (bar->getFadeStart(), 0.3f, 1.0e-6f);
    EXPECT_NEAR (bar->getFadeEnd(), 0.6f, 1.0e-6f);
    EXPECT_EQ (bar->getFadeAlpha(), 1.0f);
    bar->setFadeAlpha (0.5f);
    const auto picture = draw (*bar);
    const auto inside = picture.getPixelAt (3 + (int) (0.45f * 581.0f), 10), amp = paletteColour ("amp");
    EXPECT_NEAR (inside.getAlpha(), 0x80, 2);
    EXPECT_NEAR (inside.getRed(), amp.getRed(), 2);
    EXPECT_NEAR (inside.getGreen(), amp.getGreen(), 2) << inside.toDisplayString (true);
    EXPECT_EQ (nameOf (picture, 3 + (int) (0.2f * 581.0f), 10), "none");
    EXPECT_EQ (nameOf (picture, 3 + (int) (0.45f * 581.0f), 30), "none") << "on row 1 only";
    bar->clearFade();
    EXPECT_EQ (bar->getFadeAlpha(), 0.0f);
    EXPECT_EQ (nameOf (draw (*bar), 3 + (int) (0.45f * 581.0f), 10), "none");
}

TEST_F (LooperBars, TheCountInLightsBarsBeforeTheCurrentOneAndBeatsUpToTheCurrentOne)
{
    ASSERT_NE (preroll, nullptr) << loadLog;
    EXPECT_EQ (preroll->getState().beatsPerBar, 7);
    EXPECT_EQ (preroll->getState().barCount, 4);
    struct Case
    {
        LooperPrerollProgressBar::State state;
        juce::StringArray bars, beats; // the colour in the middle of each cell
    };
    const Case cases[] = {
        { { 2, 1, 4, 4 }, { "success", "success", "agreen", "agreen" }, { "N100", "N100", "none", "none" } },
        { { 0, 0, 4, 4 }, { "agreen", "agreen", "agreen", "agreen" }, { "N100", "none", "none", "none" } },
        { { 4, -1, 4, 4 }, { "success", "success", "success", "success" }, { "none", "none", "none", "none" } },
        { { 1, 3, 4, 0 }, { "none", "none", "none", "none" }, { "N100", "N100", "N100", "N100" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.state.currentBar) + " " + juce::String (c.state.currentBeat) + " " + juce::String (c.state.barCount));
        preroll->setState (c.state);
        const auto picture = draw (*preroll);
        const auto cell = 687.0f / 4.0f;
        for (int i = 0; i < 4; ++i)
        {
            const auto middle = (int) (cell * ((float) i + 0.5f));
            EXPECT_EQ (nameOf (picture, middle, 30), c.bars[i]) << "bar " << i;
            EXPECT_EQ (nameOf (picture, middle, 10), c.beats[i]) << "beat " << i;
        }
        // The line between the first two cells, in each row that is drawn.
        EXPECT_EQ (picture.getPixelAt (171, 30).getAlpha() > 0, c.state.barCount > 0) << nameOf (picture, 171, 30);
        EXPECT_EQ (nameOf (picture, 300, 19), "N0") << "the middle line";
    }
}
} // namespace
