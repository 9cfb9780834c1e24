/*
 * Checks how a Graph turns values into positions and how the grid, curve and label elements below
 * it use that. The axis mapping and plot area give the pixel for a value, and stepValues lists the
 * values at which lines and labels are due. Elements register with the graph they sit under and
 * have to leave it when moved or destroyed. Most drawing tests set a mapping, add an element, draw
 * it into an image and probe single pixels, so their numbers hold only for the graph size given at
 * the top of each test.
 */
#include "GraphsFixture.h"

#include "velmo_core/data/FontResources.h"

#include <cmath>

using namespace malvor::test;
using velmo::layout::Graph;
using velmo::layout::GraphCurve;
using velmo::layout::GraphGrid;
using velmo::layout::GraphLabels;

struct GraphTest : GraphsFixture
{
};

TEST_F (GraphTest, AxisMappingsAndTheirInverses)
{
    makeGraph (210, 100);
    struct Case
    {
        Graph::Axis axis;
        float value, proportionX, proportionY;
    };
    // Y proportions count from the top, hence 1 minus the x proportion. On the logarithmic axis
    // 100 is one decade of the three from 10 to 10000, so 1/3; on the axis from -34 to 40 the
    // middle is (-34 + 40) / 2 = 3.
    const Case cases[] {
        { { Graph::linear, true, 0.0f, 1.0f, {} }, 0.25f, 0.25f, 0.75f },
        { { Graph::logarithmic, true, 10.0f, 10000.0f, {} }, 100.0f, 1.0f / 3.0f, 2.0f / 3.0f },
        { { Graph::signedLogarithmic, true, -10.0f, 10.0f, {} }, 0.0f, 0.5f, 0.5f },
        { { Graph::linear, true, -34.0f, 40.0f, {} }, 3.0f, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        const auto m = mapping (c.axis, c.axis);
        EXPECT_NEAR (graph->valueToProportionX (&m, c.value), c.proportionX, 1e-5f) << c.axis.scale;
        EXPECT_NEAR (graph->valueToProportionY (&m, c.value), c.proportionY, 1e-5f) << c.axis.scale;
        EXPECT_NEAR (graph->proportionToValueX (&m, c.proportionX), c.value, 1e-3f) << c.axis.scale;
        EXPECT_NEAR (graph->proportionToValueY (&m, c.proportionY), c.value, 1e-3f) << c.axis.scale;
    }

    // An empty axis and an unknown scale map to 0, never NaN.
    for (const auto& axis : { Graph::Axis { Graph::linear, true, 5.0f, 5.0f, {} }, Graph::Axis { Graph::logarithmic, true, 0.0f, 0.0f, {} },
                              Graph::Axis { 7, true, 0.0f, 1.0f, {} } })
    {
        // With start equal to end, the plain formula would divide zero by zero; with both at 0,
        // the logarithm would be infinite as well. NaN equals nothing, so the two comparisons with
        // 0 rule it out too.
        const auto m = mapping (axis, axis);
        EXPECT_EQ (graph->valueToProportionX (&m, 5.0f), 0.0f);
        EXPECT_EQ (graph->valueToProportionY (&m, 5.0f), 0.0f);
        EXPECT_FALSE (std::isnan (graph->pixelToValueX (&m, 30.0f)));
    }
}

TEST_F (GraphTest, PixelsFollowThePlotAreaAndClampToTheAxis)
{
    makeGraph (230, 100, R"(<graph name="g" leftRenderMargin="10" rightRenderMargin="20" topRenderMargin="5"/>)");
    // The width is 230 - 10 - 20 = 200 and the height 100 - 5 = 95.
    EXPECT_EQ (graph->getPlotArea(), juce::Rectangle<float> (10.0f, 5.0f, 200.0f, 95.0f));
    // With nullptr the graph uses its own mapping, here still 0 to 1. The result includes the left
    // margin: 10 + 0.25 * 200 = 60.
    EXPECT_FLOAT_EQ (graph->valueToPixelX (nullptr, 0.25f), 60.0f);
    // 0.5 is 100 / 200: the pixel passed in counts from the plot area's left edge, with no margin
    // taken off, unlike the result of valueToPixelX.
    EXPECT_FLOAT_EQ (graph->pixelToValueX (nullptr, 100.0f), 0.5f);
    EXPECT_FLOAT_EQ (graph->pixelToValueX (nullptr, 500.0f), 1.0f);
    EXPECT_FLOAT_EQ (graph->pixelToValueX (nullptr, -5.0f), 0.0f);

    // Margins wider than the graph leave an empty plot area, never a negative one.
    applyStyle (*graph, R"(<graph name="g" leftRenderMargin="300" bottomRenderMargin="150"/>)");
    EXPECT_EQ (graph->getPlotArea().getWidth(), 0.0f);
    EXPECT_EQ (graph->getPlotArea().getHeight(), 0.0f);
}

TEST_F (GraphTest, ElementsFindTheirGraphAndLeaveItWhenDestroyedOrMoved)
{
    makeGraph (100, 50);
    auto curve = addElement<GraphCurve> (R"(<graphCurve name="c"/>)");
    EXPECT_EQ (curve->getGraph(), graph.get());
    EXPECT_EQ (curve->getBounds(), graph->getLocalBounds());
    EXPECT_EQ (graph->getElements().count (curve.get()), 1u);

    // Moved below another graph: it leaves the first one.
    auto other = std::make_shared<Graph> (args);
    window.addAndMakeVisible (*other);
    // Adding a component to a new parent takes it out of the old one, so no explicit removal is
    // needed before the check.
    other->addAndMakeVisible (*curve);
    EXPECT_EQ (curve->getGraph(), other.get());
    EXPECT_EQ (graph->getElements().count (curve.get()), 0u);

    // Serves only as a key to look up after the element is gone; it must not be dereferenced.
    auto* raw = curve.get();
    curve.reset();
    EXPECT_EQ (other->getElements().count (raw), 0u);
    other->setAxisMapping ({}); // would reach the destroyed element
    other->setBounds (0, 0, 40, 40);
}

TEST_F (GraphTest, StepValuesEndForEverySetting)
{
    struct Case
    {
        float a, b, step, multiplier;
        int scale;
        std::vector<float> expected;
    };
    // With a multiplier the series starts at the step itself, even below the axis: the second row
    // begins at 1 on an axis from 10. Without one it holds the multiples of the step inside the
    // axis, from -30 when the axis starts at -34. A reversed axis, 5 to 2, gives an empty list but
    // still counts as ok.
    const Case cases[] {
        { 20.0f, 20000.0f, 10.0f, 10.0f, Graph::logarithmic, { 10.0f, 100.0f, 1000.0f, 10000.0f } },
        { 10.0f, 10000.0f, 1.0f, 10.0f, Graph::logarithmic, { 1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f } },
        { -34.0f, 40.0f, 10.0f, 0.0f, Graph::linear, { -30.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 30.0f, 40.0f } },
        { 5.0f, 2.0f, 1.0f, 0.0f, Graph::linear, {} },
    };
    for (const auto& c : cases)
    {
        bool ok = false;
        EXPECT_EQ (Graph::stepValues (c.a, c.b, c.step, c.multiplier, c.scale, ok), c.expected) << c.a << " " << c.step;
        EXPECT_TRUE (ok);
    }

    bool ok = false;
    const auto decades = Graph::stepValues (20.0f, 20000.0f, 1.0f, 0.0f, Graph::logarithmic, ok);
    // Without a multiplier a logarithmic axis steps through each decade by that decade's size: 20
    // to 90 are 8 values, 100 to 900 and 1000 to 9000 are 9 each, then 10000 and 20000.
    ASSERT_EQ (decades.size(), 8u + 9u + 9u + 2u);
    EXPECT_EQ (decades.front(), 20.0f);
    EXPECT_EQ (decades[8], 100.0f);
    EXPECT_EQ (decades[9], 200.0f);
    EXPECT_EQ (decades.back(), 20000.0f);

    // Settings that never advance give nothing and say so; no axis yields more than 10,000.
    for (auto bad : { std::make_tuple (0.0f, 0.0f, Graph::linear), std::make_tuple (-1.0f, 0.0f, Graph::linear),
                      std::make_tuple (1.0f, 0.5f, Graph::linear), std::make_tuple (1.0f, 1.0f, Graph::linear) })
    {
        EXPECT_TRUE (Graph::stepValues (1.0f, 100.0f, std::get<0> (bad), std::get<1> (bad), std::get<2> (bad), ok).empty());
        EXPECT_FALSE (ok);
    }
    // Zero has no decade to start from, so a logarithmic axis beginning there is refused even with
    // a valid step.
    EXPECT_TRUE (Graph::stepValues (0.0f, 100.0f, 1.0f, 0.0f, Graph::logarithmic, ok).empty());
    EXPECT_FALSE (ok);
    EXPECT_TRUE (Graph::stepValues (-5.0f, 100.0f, 1.0f, 10.0f, Graph::linear, ok).empty());
    EXPECT_FALSE (ok);
    // Step 1 would yield 1,000,001 values here; the list is cut at the maximum.
    EXPECT_EQ (Graph::stepValues (0.0f, 1.0e6f, 1.0f, 0.0f, Graph::linear, ok).size(), Graph::maximumStepValues);
}

TEST_F (GraphTest, GridDrawsItsLinesWhereTheAxisSays)
{
    makeGraph (300, 60);
    graph->setAxisMapping (mapping ({ Graph::logarithmic, true, 20.0f, 20000.0f, {} }, { Graph::linear, false, 0.0f, 1.0f, {} }));
    auto grid = addElement<GraphGrid> (R"(<graphGrid name="g" stepX="10" multiplierX="10"><colours lineColour="FFFF0000"/></graphGrid>)");
    const auto picture = draw (*grid);
    // The series 10, 100, 1000, 10000 begins below the axis start of 20, and the line for 10 is
    // clamped to the left edge, column 0. The others fall near 69.9, 169.9 and 269.9.
    std::vector<int> expected { 0 };
    for (float v : { 100.0f, 1000.0f, 10000.0f })
        expected.push_back ((int) std::floor (graph->valueToPixelX (nullptr, v)));
    const auto found = redColumns (picture, 30);
    // A line between two pixels colours both, so one column of difference is allowed. Four lines
    // of at most two columns each give the limit of 8 below.
    for (int x : expected)
        EXPECT_TRUE (std::find_if (found.begin(), found.end(), [x] (int f) { return std::abs (f - x) <= 1; }) != found.end()) << x;
    EXPECT_LE (found.size(), 8u);

    // Fixed values win over the steps.
    graph->setAxisMapping (mapping ({ Graph::linear, true, 0.0f, 300.0f, { 50.0f, 250.0f } }, { Graph::linear, false, 0.0f, 1.0f, {} }));
    const auto fixed = redColumns (draw (*grid), 30);
    // The loop below would pass on an empty list, so lines must have been found first.
    ASSERT_FALSE (fixed.empty());
    for (int x : fixed)
        EXPECT_TRUE (std::abs (x - 50) <= 1 || std::abs (x - 250) <= 1) << x;
}

TEST_F (GraphTest, AGridWhoseStepsNeverAdvanceLogsOnceAndDrawsNoLine)
{
    makeGraph (100, 40);
    // A logarithmic axis from 0 makes stepValues report failure, which the grid has to turn into
    // one log line and no drawing.
    graph->setAxisMapping (mapping ({ Graph::logarithmic, true, 0.0f, 100.0f, {} }, { Graph::linear, false, 0.0f, 1.0f, {} }));
    auto grid = addElement<GraphGrid> (R"(<graphGrid name="g" stepX="1"><colours lineColour="FFFF0000"/></graphGrid>)");
    LogCapture log;
    const auto picture = draw (*grid);
    flushLogger();
    EXPECT_EQ (countContaining (log.lines(), "no grid lines drawn"), 1);
    EXPECT_TRUE (redColumns (picture, 20).empty());
}

TEST_F (GraphTest, AnOutlineIsInsetByHalfItsThicknessAndClipsTheLines)
{
    makeGraph (100, 60);
    // The fixed value 0 puts a line on the left edge, where only the rounded clip can keep it out
    // of the corners.
    graph->setAxisMapping (mapping ({ Graph::linear, true, 0.0f, 100.0f, { 0.0f } }, { Graph::linear, false, 0.0f, 1.0f, {} }));
    auto grid = addElement<GraphGrid> (R"(<graphGrid name="g" hasOutline="true" lineThickness="2" outlineCornerRadius="8">
        <colours lineColour="FFFF0000"/></graphGrid>)");
    const auto picture = draw (*grid);
    EXPECT_TRUE (lit (picture, 1, 30));   // the outline's left edge, 2 thick from x 0
    EXPECT_FALSE (lit (picture, 4, 30));  // inside
    EXPECT_FALSE (lit (picture, 0, 0));   // the corner lies outside the rounded clip
    EXPECT_FALSE (lit (picture, 0, 59));  // the fixed line at x 0 is clipped there too
}

TEST_F (GraphTest, CurvesDropPointsNearTheirChordAndReadOnlyPairedValues)
{
    makeGraph (100, 100);
    // One unit is one pixel on both axes, so the points and the threshold below can be read as
    // pixels.
    graph->setAxisMapping (mapping ({ Graph::linear, true, 0.0f, 100.0f, {} }, { Graph::linear, true, 0.0f, 100.0f, {} }));
    auto curve = addElement<GraphCurve> (R"(<graphCurve name="c" decimationThreshold="1"><colours lineColour="FF00FF00"/></graphCurve>)");

    struct Case
    {
        std::vector<float> x, y;
        int factor;
        float threshold;
        size_t kept;
    };
    const Case cases[] {
        { { 0, 50, 100 }, { 0, 50, 100 }, 1, 1.0f, 2 },               // collinear: the middle goes
        { { 0, 50, 100 }, { 0, 90, 0 }, 1, 1.0f, 3 },                 // a peak stays
        { { 0, 50, 100 }, { 0, 50, 100 }, 1, 0.0f, 3 },               // threshold 0 keeps every point
        { { 0, 20, 40, 60, 80 }, { 0, 90, 0, 90, 0 }, 2, 1.0f, 3 },   // factor 2 looks only at index 2
        { { 0, 50, 100, 150, 200 }, { 0, 90, 0 }, 1, 1.0f, 3 },       // no more points than the shorter list
        { { 10 }, { 10, 20, 30 }, 1, 1.0f, 2 },                       // one point: a dot
    };
    for (const auto& c : cases)
    {
        curve->decimationFactor = c.factor;
        curve->decimationThreshold = c.threshold;
        curve->setXValues (c.x);
        curve->setYValues (c.y);
        // Reads the values and both decimation settings, so those are set first. The first point
        // has to survive in each case, and a single pair comes back as two points.
        const auto points = curve->decimatedPoints();
        EXPECT_EQ (points.size(), c.kept) << c.x.size() << " " << c.factor;
        EXPECT_EQ (points.front(), juce::Point<float> (curve->valueToLocalX (c.x[0]), curve->valueToLocalY (c.y[0])));
        // Nothing is compared here; it runs the painting code on each result, including the dot.
        draw (*curve);
    }

    // A dense, smooth curve keeps its shape: the kept polyline passes within the threshold of
    // every point it replaces (judging each point only against a chord to its neighbour drew
    // this bump as one straight line).
    {
        std::vector<float> xs, ys;
        for (int i = 0; i < 400; ++i)
        {
            // 400 points, a quarter of a pixel apart, follow one full sine wave between y 10 and y
            // 90.
            xs.push_back ((float) i / 4.0f);
            ys.push_back (50.0f + 40.0f * std::sin ((float) i / 400.0f * juce::MathConstants<float>::twoPi));
        }
        curve->decimationFactor = 1;
        curve->decimationThreshold = 0.25f;
        curve->setXValues (xs);
        curve->setYValues (ys);
        const auto points = curve->decimatedPoints();
        EXPECT_GT (points.size(), 10u);
        EXPECT_LT (points.size(), 400u) << "points near the chord still go";
        // Only moves forward, which works because xs ascends. Stopping at segment + 2 leaves
        // segment + 1 a valid index for the last points.
        size_t segment = 0;
        for (size_t i = 0; i < xs.size(); ++i)
        {
            const juce::Point<float> p (curve->valueToLocalX (xs[i]), curve->valueToLocalY (ys[i]));
            while (segment + 2 < points.size() && points[segment + 1].x < p.x)
                ++segment;
            const auto a = points[segment], b = points[segment + 1];
            // Height of the kept line at p.x by linear interpolation; a vertical segment would
            // divide by zero, so it takes the height of its first end.
            const float onLine = b.x == a.x ? a.y : a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
            // This is the vertical distance, never smaller than the distance straight to the line.
            // The extra 0.001 covers float rounding.
            EXPECT_LE (std::abs (onLine - p.y), 0.25f + 1.0e-3f) << "point " << i;
        }
    }

    // A factor below 1 in the style is refused.
    applyStyle (*curve, R"(<graphCurve name="c" decimationFactor="0"/>)");
    EXPECT_EQ (curve->decimationFactor, 1);
}

TEST_F (GraphTest, LabelStripsAndLabelsThatWouldCrossAnEdge)
{
    makeGraph (300, 100);
    graph->setAxisMapping (mapping ({ Graph::linear, true, 0.0f, 300.0f, {} }, { Graph::linear, true, 0.0f, 100.0f, {} }));
    auto bottom = addElement<GraphLabels> (R"(<graphLabels name="l" horizontal="true" invertAnchor="true" distanceFromEdge="2"
        fontHeight="12" stepMultiplierPairs="100;0, bad, 1;x"><colours textColour="FFFFFFFF"/></graphLabels>)");
    EXPECT_EQ (bottom->getBounds(), juce::Rectangle<int> (0, 100 - 2 - 12, 300, 12));
    // Only "100;0" is a pair of numbers; "bad" and "1;x" are dropped without spoiling it.
    EXPECT_EQ (bottom->getStepMultipliers().size(), 1u);

    auto side = addElement<GraphLabels> (R"(<graphLabels name="l" fontHeight="12" stepMultiplierPairs="50;0"/>)");
    // The strip's width is that of five zeros in this font at the style's height, rounded up, so
    // the font is fetched and sized the same way here.
    auto font = velmo::font::FontResources::getInstance()->getFont ({});
    font.setHeight (12.0f);
    EXPECT_EQ (side->getBounds().getWidth(), (int) std::ceil (font.getStringWidthFloat ("00000")));
    EXPECT_EQ (side->getBounds().getHeight(), 100);

    // Labels at 0 and 300 would stick out; 100 and 200 are drawn.
    const auto picture = draw (*bottom);
    // Tells whether any pixel in the columns from from up to, but not including, to has been
    // painted.
    const auto litIn = [&picture] (int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < picture.getHeight(); ++y)
                if (picture.getPixelAt (x, y).getAlpha() > 0)
                    return true;
        return false;
    };
    EXPECT_FALSE (litIn (0, 10));
    EXPECT_FALSE (litIn (290, 300));
    EXPECT_TRUE (litIn (90, 110));
    EXPECT_TRUE (litIn (190, 210));

    // A pair whose stepping never ends is skipped with one WARN line; the other pairs draw.
    applyStyle (*bottom, R"(<graphLabels name="l" horizontal="true" invertAnchor="true" distanceFromEdge="2"
        fontHeight="12" stepMultiplierPairs="1;0.5, 100;0"><colours textColour="FFFFFFFF"/></graphLabels>)");
    // Starts after the style is applied, so the one line counted below comes from drawing. The
    // multiplier 0.5 shrinks the step and never advances, while "100;0" still has to put its label
    // near x 100.
    LogCapture log;
    const auto again = draw (*bottom);
    flushLogger();
    EXPECT_EQ (countContaining (log.lines(), "never advances; pair skipped"), 1);
    int drawn = 0;
    for (int x = 90; x < 110; ++x)
        for (int y = 0; y < again.getHeight(); ++y)
            drawn += again.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (drawn, 0);
}
