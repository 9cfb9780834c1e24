// The EQ graph and the frequency grid with the shipped styles: one source feeding two graphs
// by name, the filled curve closed along the bottom (and an empty one left empty), the size
// reports, the stroke and fill; the grid's decade walk with its labels and columns, a walk
// from 10 Hz, the ranges that leave only the 0 dB line, the grid without secondary lines
// and where each justification puts its labels.
#include "PanelGraphicsFixture.h"

#include "app/ui/layout/EqGraph.h"
#include "app/ui/layout/FrequencyResponseGrid.h"
#include "velmo_layout/Style.h"

#include <cmath>

namespace
{
using velmo::malvor::common::layout::EqGraph;
using velmo::malvor::common::layout::FrequencyResponseGrid;

struct Curves : EqGraph::DataSource, EqGraph::StateSource
{
    std::vector<juce::Point<float>> getResponseData (const EqGraph& graph) override
    {
        return graph.getName() == "eqGraph" ? bandCurve : passCurve;
    }
    void setGraphSize (EqGraph& graph, float width, float height) override
    {
        sizes.add (graph.getName() + " " + juce::String ((int) width) + "x" + juce::String ((int) height));
    }

    std::vector<juce::Point<float>> bandCurve, passCurve;
    juce::StringArray sizes;
};

struct EqGraphAndGrid : malvor::test::PanelGraphicsFixture
{
    EqGraphAndGrid()
    {
        load (R"(<eqGraph name="eqGraph" styleName="eqGraph" bounds="rx:0px, ry:0px, w:300px, h:100px"/>
                 <eqGraph name="hpfLpfGraph" styleName="graphicEqHpfLpfGraph" bounds="rx:0px, ry:100px, w:300px, h:100px"/>
                 <frequencyResponseGrid name="cabsimGrid" styleName="cabsimGrid" bounds="rx:400px, ry:0px, w:391px, h:112px"/>
                 <frequencyResponseGrid name="parametricGrid" styleName="parametricEqGrid" bounds="rx:400px, ry:120px, w:391px, h:112px"/>)");
    }

    /** The column the grid puts a frequency at, by its formula. */
    static int columnOf (double f, double minimum, double maximum, int width, int pad)
    {
        return (int) ((width - 2 * pad) * (std::log (f) - std::log (minimum)) / (std::log (maximum) - std::log (minimum)) + pad);
    }
};

TEST_F (EqGraphAndGrid, OneSourceFeedsTwoGraphsByNameAndTheFilledOneClosesAlongTheBottom)
{
    auto bands = get<EqGraph> ("eqGraph"), passes = get<EqGraph> ("hpfLpfGraph");
    ASSERT_NE (bands, nullptr) << loadLog;
    ASSERT_NE (passes, nullptr) << loadLog;
    Curves curves;
    curves.bandCurve = { { 0.0f, 50.0f }, { 150.0f, 20.0f }, { 300.0f, 50.0f } };
    curves.passCurve = { { 0.0f, 90.0f }, { 60.0f, 40.0f }, { 240.0f, 40.0f }, { 300.0f, 90.0f } };
    for (auto* graph : { bands.get(), passes.get() })
    {
        graph->setDataSource (&curves);
        graph->setStateSource (&curves);
        graph->updateResponseCurve();
    }
    EXPECT_EQ (curves.sizes, juce::StringArray ({ "eqGraph 300x100", "hpfLpfGraph 300x100" })) << "each heard its size when the source came";
    passes->setSize (200, 80);
    EXPECT_EQ (curves.sizes[2], "hpfLpfGraph 200x80");
    passes->setSize (300, 100);

    EXPECT_EQ (bands->getCurve().getBounds(), juce::Rectangle<float> (0.0f, 20.0f, 300.0f, 30.0f)) << "a plain curve stays open";
    EXPECT_EQ (passes->getCurve().getBounds(), juce::Rectangle<float> (0.0f, 40.0f, 300.0f, 60.0f)) << "down to (300, 100) and (0, 100)";
    EXPECT_TRUE (passes->getCurve().contains (150.0f, 95.0f));

    // The band curve stroked in white; the pass curve only filled, in its dark grey, below it.
    const auto plain = draw (*bands), filled = draw (*passes);
    auto strongest = plain.getPixelAt (150, 17);
    for (int y = 18; y <= 23; ++y)
        if (plain.getPixelAt (150, y).getAlpha() > strongest.getAlpha())
            strongest = plain.getPixelAt (150, y);
    EXPECT_GT (strongest.getAlpha(), 0x60);
    EXPECT_GT (strongest.getRed(), 0xf0) << strongest.toDisplayString (true);
    EXPECT_EQ (plain.getPixelAt (150, 60).getAlpha(), 0);
    EXPECT_EQ (filled.getPixelAt (150, 80), juce::Colour (0xff212121)) << filled.getPixelAt (150, 80).toDisplayString (true);
    EXPECT_EQ (filled.getPixelAt (150, 20).getAlpha(), 0);

    // An empty list gives an empty curve, fill or not: no closing lines, nothing painted.
    curves.passCurve.clear();
    passes->updateResponseCurve();
    EXPECT_TRUE (passes->getCurve().isEmpty());
    EXPECT_EQ (draw (*passes).getPixelAt (150, 95).getAlpha(), 0);
    passes->setDataSource (nullptr);
    curves.passCurve = { { 0.0f, 0.0f }, { 300.0f, 0.0f } };
    passes->updateResponseCurve();
    EXPECT_TRUE (passes->getCurve().isEmpty()) << "no source, no new curve";
}

TEST_F (EqGraphAndGrid, TheDecadesOfTheWalkAreLinedAndLabelledAtTheirColumns)
{
    auto grid = get<FrequencyResponseGrid> ("cabsimGrid");
    ASSERT_NE (grid, nullptr) << loadLog;
    EXPECT_EQ (grid->getLabelJustification(), juce::Justification::centredTop);
    const auto lines = grid->getGridLines();
    juce::StringArray decades, secondary;
    for (const auto& line : lines)
    {
        EXPECT_EQ (line.x, columnOf (line.frequency, 20.0, 20000.0, 391, 12)) << line.frequency;
        (line.decade ? decades : secondary).add (juce::String (line.frequency));
    }
    EXPECT_EQ (decades, juce::StringArray ({ "100", "1000", "10000" }));
    EXPECT_EQ (secondary.size(), 25);
    EXPECT_EQ (secondary[0], "20");
    EXPECT_EQ (secondary[secondary.size() - 1], "20000");
    EXPECT_EQ (FrequencyResponseGrid::labelFor (100), "100");
    EXPECT_EQ (FrequencyResponseGrid::labelFor (1000), "1k");
    EXPECT_EQ (FrequencyResponseGrid::labelFor (10000), "10k");

    // The picture: decade lines, secondary lines, the 0 dB row from the padding on, and "top"
    // labels in their boxes centred on their lines at the top edge.
    const auto picture = draw (*grid);
    const auto decade = paletteColour ("N40"), minor = paletteColour ("N34"), box = paletteColour ("N30");
    const auto x1k = columnOf (1000, 20, 20000, 391, 12), x200 = columnOf (200, 20, 20000, 391, 12);
    EXPECT_EQ (picture.getPixelAt (x1k, 80), decade);
    EXPECT_EQ (picture.getPixelAt (x1k + 1, 80).getAlpha(), 0) << "one pixel wide";
    EXPECT_EQ (picture.getPixelAt (x200, 80), minor);
    EXPECT_EQ (picture.getPixelAt (12, 56), juce::Colour (0xff363636)) << "the 0 dB line at H / 2";
    EXPECT_EQ (picture.getPixelAt (11, 56).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (x1k - 11, 1), box);
    EXPECT_EQ (picture.getPixelAt (x1k + 12, 14), box) << "25 wide, fontHeight + 4 high";
    EXPECT_NE (picture.getPixelAt (x1k - 11, 16), box);
}

TEST_F (EqGraphAndGrid, AWalkFrom10HzAndRangesWithoutALogAxis)
{
    auto grid = get<FrequencyResponseGrid> ("cabsimGrid");
    ASSERT_NE (grid, nullptr) << loadLog;
    grid->getComponentStyle()->setProperty ("minFrequency", 10);
    auto lines = grid->getGridLines();
    ASSERT_GE (lines.size(), 3u);
    EXPECT_EQ (lines[0].frequency, 10);
    EXPECT_TRUE (lines[0].decade);
    EXPECT_EQ (lines[1].frequency, 110);
    EXPECT_EQ (lines[2].frequency, 210);
    EXPECT_EQ (std::count_if (lines.begin(), lines.end(), [] (const auto& l) { return l.decade; }), 1) << "it never lands on 1000 again";
    EXPECT_EQ (lines.size(), 200u);

    struct Range
    {
        int minimum, maximum;
    };
    for (const auto& r : { Range { 0, 20000 }, Range { -5, 20000 }, Range { 1000, 100 }, Range { 500, 500 } })
    {
        SCOPED_TRACE (juce::String (r.minimum) + ".." + juce::String (r.maximum));
        grid->getComponentStyle()->setProperty ("minFrequency", r.minimum);
        grid->getComponentStyle()->setProperty ("maxFrequency", r.maximum);
        EXPECT_TRUE (grid->getGridLines().empty());
        const auto picture = draw (*grid);
        EXPECT_EQ (picture.getPixelAt (200, 56), juce::Colour (0xff363636)) << "only the 0 dB line";
        for (int x = 0; x < 391; ++x)
            ASSERT_EQ (picture.getPixelAt (x, 80).getAlpha(), 0) << x;
    }
}

TEST_F (EqGraphAndGrid, WithoutSecondaryLinesOnlyDecadesRemainWithBottomRightLabels)
{
    auto grid = get<FrequencyResponseGrid> ("parametricGrid");
    ASSERT_NE (grid, nullptr) << loadLog;
    EXPECT_EQ (grid->getLabelJustification(), juce::Justification::bottomRight);
    const auto picture = draw (*grid);
    const auto x1k = columnOf (1000, 20, 20000, 391, 12);
    EXPECT_EQ (picture.getPixelAt (x1k, 50), paletteColour ("N34"));
    EXPECT_EQ (picture.getPixelAt (columnOf (200, 20, 20000, 391, 12), 50).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (columnOf (20000, 20, 20000, 391, 12), 50).getAlpha(), 0);

    // The label "1k" in its grey, in the box from 7 right of the line and 7 + 15 up from the
    // bottom; none where a top label would be.
    const auto textIn = [&picture] (juce::Rectangle<int> area) {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (picture.getPixelAt (x, y).getAlpha() > 0 && picture.getPixelAt (x, y).getRed() > 0x50)
                    return true;
        return false;
    };
    EXPECT_TRUE (textIn ({ x1k + 7, 112 - 7 - 15, 25, 15 }));
    EXPECT_FALSE (textIn ({ x1k + 2, 0, 30, 40 }));
    grid->getComponentStyle()->setProperty ("labelJustification", "nonsense");
    grid->styleApplied (true);
    EXPECT_EQ (grid->getLabelJustification(), juce::Justification::centredLeft) << "an unknown name reads as centred-left";
}
} // namespace
