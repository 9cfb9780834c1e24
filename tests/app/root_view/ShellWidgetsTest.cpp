// The expression marker and the two progress bars as the shipped skin and the layout factory
// make them: where the marker puts its text and dots, how far a bar fills (an empty range
// fills nothing), and the stated bar's segments and steps.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/layout/StatedProgressBar.h"
#include "support/LayoutTypes.h"
#include "support/TestSupport.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace velmo::malvor::common::layout;

// Builds widgets through the real factory from a small skin. Its four colours differ, so one pixel
// tells which part was painted: G and K are a bar's fill and track, W and D the lit and unlit dots
// or segments. root is declared before factory, whose initialiser takes it, and members are built
// in that order.
struct ShellWidgets : ::testing::Test
{
    ShellWidgets()
    {
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="S"><skin name="Default" defaultSkin="true">
              <colourPalette><colours G="ff00ff00" K="ff202020" W="ffffffff" D="ff404040"/><defaultColours/></colourPalette>
              <styles>
                <expAssignmentMarker name="row" markerSize="4" fontHeight="11"><colours expAssignmentColour="W" dotActiveColor="W" dotInactiveColor="D"/></expAssignmentMarker>
                <expAssignmentMarker name="column" alignment="column" markerSize="4"><colours expAssignmentColour="W" dotActiveColor="W" dotInactiveColor="D"/></expAssignmentMarker>
                <progressBar name="bar"><colours trackColour="G" trackOffColour="K"/></progressBar>
                <statedProgressBar name="stated"><colours trackColour="G" trackOffColour="K" loadingColour="W" loadingOffColour="D"/></statedProgressBar>
              </styles></skin></skins>)"));
    }

    // Returns null when the factory makes nothing or a component of another type, which is why
    // each test asserts the result before using it. The skin is applied here by hand, and the size
    // is set afterwards.
    template <typename T>
    std::shared_ptr<T> build (const juce::String& type, const juce::String& style, int w, int h)
    {
        auto component = factory.create (
            juce::ValueTree::fromXml ("<" + type + " name=\"built\" styleName=\"" + style + "\"/>"), "/", {}, nullptr);
        auto typed = std::dynamic_pointer_cast<T> (component);
        if (typed != nullptr)
        {
            if (auto skin = factory.getSkinManager().getSkin())
                typed->applySkin (skin.get(), skin.get());
            typed->setSize (w, h);
        }
        return typed;
    }

    // Paints off screen into an image that starts fully transparent, so a pixel with alpha 0
    // proves that nothing was drawn there.
    static juce::Image paint (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paintEntireComponent (g, false);
        return image;
    }

    malvor::test::LayoutTypes types;
    juce::Component root;
    velmo::layout::Factory factory { root };
};

TEST_F (ShellWidgets, TheMarkerPutsItsDotsAtTheRightEdgeInARowAndAtTheTopInAColumn)
{
    // In 40 by 16 with dots of 4, the second dot ends at the right edge (36 + 4 = 40), the first
    // lies 8 to its left, and both are centred in height: (16 - 4) / 2 = 6. The text keeps the
    // left 20 pixels.
    auto row = build<ExpAssignmentMarker> ("expAssignmentMarker", "row", 40, 16);
    ASSERT_NE (row, nullptr);
    row->setExpression (2);
    EXPECT_TRUE (row->isRow());
    EXPECT_EQ (row->getTextBounds(), juce::Rectangle<int> (0, 0, 20, 16));
    EXPECT_EQ (row->getDotBounds().first, juce::Rectangle<float> (28, 6, 4, 4));  // unlit: pedal 2
    EXPECT_EQ (row->getDotBounds().second, juce::Rectangle<float> (36, 6, 4, 4)); // lit
    const auto picture = paint (*row);
    // Both pixels are dot centres, (36 + 2, 6 + 2) and (28 + 2, 6 + 2), away from the smoothed
    // edges.
    EXPECT_EQ (picture.getPixelAt (38, 8), juce::Colour (0xffffffff));
    EXPECT_EQ (picture.getPixelAt (30, 8), juce::Colour (0xff404040));

    // The pair is 12 wide with its gap and is centred: (40 - 12) / 2 = 14, the second dot again 8
    // further on. The text takes the full bounds, and the dots lie over its top.
    auto column = build<ExpAssignmentMarker> ("expAssignmentMarker", "column", 40, 16);
    ASSERT_NE (column, nullptr);
    EXPECT_FALSE (column->isRow());
    EXPECT_EQ (column->getTextBounds(), juce::Rectangle<int> (0, 0, 40, 16));
    EXPECT_EQ (column->getDotBounds().first, juce::Rectangle<float> (14, 0, 4, 4));
    EXPECT_EQ (column->getDotBounds().second, juce::Rectangle<float> (22, 0, 4, 4));

    row->setExpression (0); // no assignment: nothing drawn
    EXPECT_EQ (paint (*row).getPixelAt (38, 8).getAlpha(), 0);
}

// The fill is (progress - start) / (end - start), held to 0..1, times the length. For 10..20 at 15
// that is 0.5 * 320 = 160; at 25 it is 1.5, held to 1, so 320.
TEST_F (ShellWidgets, ABarFillsItsShareOfTheRangeClampedToItsEnds)
{
    auto bar = build<ProgressBar> ("progressBar", "bar", 320, 6);
    ASSERT_NE (bar, nullptr);
    struct Case
    {
        float start, end, progress, fill;
    };
    const Case cases[] = {
        { 0.0f, 1.0f, 0.5f, 160.0f }, { 0.0f, 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, -3.0f, 0.0f }, { 0.0f, 1.0f, 7.0f, 320.0f },
        { 10.0f, 20.0f, 15.0f, 160.0f }, { 10.0f, 20.0f, 25.0f, 320.0f }, { 10.0f, 20.0f, 5.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // One bar serves all cases, so a failure names its range and progress here; each case sets
        // both anew and nothing carries over.
        SCOPED_TRACE (juce::String (c.start) + ".." + juce::String (c.end) + " at " + juce::String (c.progress));
        bar->setRange (c.start, c.end);
        bar->setProgress (c.progress);
        EXPECT_FLOAT_EQ (bar->getFillLength(), c.fill);
    }

    // 0.5 of 320 by 6: fill up to x = 160, the track after it.
    bar->setRange (0.0f, 1.0f);
    bar->setProgress (0.5f);
    auto picture = paint (*bar);
    EXPECT_EQ (picture.getPixelAt (100, 3), juce::Colour (0xff00ff00));
    // The two pixels stand 2 to either side of the edge at 160, clear of any blending on the edge
    // itself.
    EXPECT_EQ (picture.getPixelAt (158, 3), juce::Colour (0xff00ff00));
    EXPECT_EQ (picture.getPixelAt (162, 3), juce::Colour (0xff202020));

    // At 0 nothing is filled, not even the left cap; the least progress brings the cap.
    bar->setProgress (0.0f);
    picture = paint (*bar);
    EXPECT_EQ (picture.getPixelAt (3, 3), juce::Colour (0xff202020));
    EXPECT_EQ (picture.getPixelAt (10, 3), juce::Colour (0xff202020));
    // 0.001 of 320 is only 0.32 of a pixel, yet the pixel at 3 turns green: the cap is drawn whole
    // as soon as the fill is above zero, and it ends before 10.
    bar->setProgress (0.001f);
    picture = paint (*bar);
    EXPECT_EQ (picture.getPixelAt (3, 3), juce::Colour (0xff00ff00));
    EXPECT_EQ (picture.getPixelAt (10, 3), juce::Colour (0xff202020));
}

// A range is empty when its ends are equal, which would divide by zero, or when the end lies below
// the start. Both give no proportion at all rather than 0, and the bar then paints its bare track.
TEST_F (ShellWidgets, ABarWithAnEmptyRangeShowsNoFill)
{
    auto bar = build<ProgressBar> ("progressBar", "bar", 320, 6);
    ASSERT_NE (bar, nullptr);
    for (const auto& [start, end] : { std::pair { 5.0f, 5.0f }, std::pair { 1.0f, 0.0f } })
    {
        bar->setRange (start, end);
        bar->setProgress (5.0f);
        EXPECT_FALSE (bar->getProportion().has_value());
        EXPECT_FLOAT_EQ (bar->getFillLength(), 0.0f);
        const auto picture = paint (*bar);
        EXPECT_EQ (picture.getPixelAt (3, 3), juce::Colour (0xff202020)) << start << " " << end; // the track, no cap
        EXPECT_EQ (picture.getPixelAt (160, 3), juce::Colour (0xff202020));
    }
}

TEST_F (ShellWidgets, TheStatedBarShowsItsSegmentsAndStepsOnlyWhileWorking)
{
    auto bar = build<StatedProgressBar> ("statedProgressBar", "stated", 200, 8);
    ASSERT_NE (bar, nullptr);
    // At 200 wide each segment is 56.25 long and begins 69.15 after the one before, which leaves
    // gaps of 12.9; the last ends at 194.55.
    const auto segments = bar->getSegments();
    EXPECT_FLOAT_EQ (segments[0].first, 0.0f);
    EXPECT_FLOAT_EQ (segments[1].first, 69.15f);
    EXPECT_FLOAT_EQ (segments[2].first, 138.3f);
    EXPECT_FLOAT_EQ (segments[0].second, 56.25f);

    // A new bar stands at step 1. In state 0 the call has no effect, so the count below starts
    // from 1.
    bar->advanceStep(); // state 0: the step stays
    EXPECT_EQ (bar->getStep(), 1);
    bar->setState (1);
    std::vector<int> steps;
    for (int i = 0; i < 5; ++i)
    {
        bar->advanceStep();
        steps.push_back (bar->getStep());
    }
    // The step runs through 0 to 3 and wraps: from 1, five advances give 2, 3, 0, 1, 2. That is
    // four steps for three segments.
    EXPECT_EQ (steps, (std::vector<int> { 2, 3, 0, 1, 2 }));
    auto picture = paint (*bar);
    // The bar rests at step 2. Pixel 100 lies in the second segment (69.15 to 125.4) and is lit,
    // while pixel 28 in the first has the off colour, so lit segments do not pile up as the step
    // grows.
    EXPECT_EQ (picture.getPixelAt (100, 4), juce::Colour (0xffffffff)); // segment 2 lit
    EXPECT_EQ (picture.getPixelAt (28, 4), juce::Colour (0xff404040));
    // State 3 paints the same spot in trackColour instead of the loading colour; a state such as
    // 7, which the bar has no picture for, leaves it transparent.
    bar->setState (3);
    EXPECT_EQ (paint (*bar).getPixelAt (100, 4), juce::Colour (0xff00ff00));
    bar->setState (7);
    EXPECT_EQ (paint (*bar).getPixelAt (100, 4).getAlpha(), 0);
}
} // namespace
