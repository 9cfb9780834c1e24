// The synth's envelope handle and filter node with the shipped styles: the handle's grip and
// labels as drawn, which side and word a value shows, drags that start on the grip and those
// that do not, a widget of no width; the node's place in its graph, drawn only there, and the
// positions its drags report at and past the edges.
#include "PanelWidgetsFixture.h"

#include "app/ui/layout/AmplifierFilterNode.h"
#include "app/ui/layout/AmplifierVisualisationHandle.h"
#include "velmo_layout/Graph.h"

#include <cmath>

namespace
{
using namespace velmo::malvor::common::layout;
using malvor::test::PanelWidgetsFixture;

constexpr juce::uint32 outer = 0xff1e1e1e, inner = 0xff404040, text = 0xffababab, nodeBorder = 0xff959595, nodeFill = 0xff1e1e1e;

/** How many pixels of the area are near the colour. */
int pixelsOf (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (PanelWidgetsFixture::distance (image.getPixelAt (x, y), juce::Colour (colour)) < 40)
                ++count;
    return count;
}

struct AmplifierWidgets : PanelWidgetsFixture
{
    std::shared_ptr<AmplifierVisualisationHandle> handle()
    {
        return make<AmplifierVisualisationHandle> (R"(<amplifierVisualisationHandle name="amplifierVisualisationHandle"/>)", { 0, 0, 300, 102 },
                                                   "amplifierVisualisationHandle", "amplifierVisualisationHandle",
                                                   { "mouseDrag", "mouseDoubleClick" });
    }

    /** A graph of 400 by 200 with no margins: x logarithmic 20 Hz to 20 kHz, y -24 to 24 dB. */
    std::shared_ptr<velmo::layout::Graph> graph()
    {
        auto made = make<velmo::layout::Graph> (R"(<graph name="filterVisualization"/>)", { 0, 0, 400, 200 });
        graphSkin.loadSkins (juce::ValueTree::fromXml (R"(<skins name="S"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles><graph name="plain"/></styles></skin></skins>)"));
        made->setStyle (*graphSkin.getDefaultSkin()->getStyle ("graph", "plain"));
        velmo::layout::Graph::AxisMapping mapping;
        mapping.x.scale = velmo::layout::Graph::logarithmic;
        mapping.x.min = 20.0f;
        mapping.x.max = 20000.0f;
        mapping.y.min = -24.0f;
        mapping.y.max = 24.0f;
        made->setAxisMapping (mapping);
        return made;
    }

    std::shared_ptr<AmplifierFilterNode> node (juce::Component* into)
    {
        auto made = make<AmplifierFilterNode> (R"(<amplifierFilterNode name="filterNode"/>)", { 0, 0, 400, 200 }, "amplifierFilterNode",
                                               "filterNode", { "valueChange" });
        if (into != nullptr)
            into->addAndMakeVisible (*made);
        return made;
    }

    velmo::layout::SkinManager graphSkin;
};

TEST_F (AmplifierWidgets, TheHandleDrawsItsGripAndTheWordOfItsSide)
{
    auto grip = handle();
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    grip->setValueText ("120 ms");

    // At 0 the 26 by 80 grip stands at the left, centred in the 102 pixels: its one-pixel
    // outer rim, the inner face and the middle grip line.
    grip->setValue (0.0f);
    const auto atStart = draw (*grip);
    EXPECT_EQ (grip->getHandleRectangle(), juce::Rectangle<float> (0.0f, 11.0f, 26.0f, 80.0f));
    EXPECT_PANEL_PIXEL (atStart, 0, 51, outer);
    EXPECT_PANEL_PIXEL (atStart, 5, 51, inner);
    EXPECT_PANEL_PIXEL (atStart, 13, 51, outer) << "the middle grip line";
    EXPECT_PANEL_PIXEL (atStart, 13, 30, inner) << "the grip lines are 24 tall";
    EXPECT_EQ (atStart.getPixelAt (13, 5).getAlpha(), 0);

    const struct
    {
        float value;
        const char* label;
        juce::Rectangle<int> labelBox, otherBox;
    } cases[] {
        // Decay: the box 38 right of the grip's left edge; attack: 82 left of it.
        { 0.49f, "DECAY", { 172, 27, 66, 48 }, { 52, 27, 76, 48 } },
        { 0.5f, "ATTACK", { 55, 27, 76, 48 }, { 175, 27, 66, 48 } },
    };
    for (const auto& c : cases)
    {
        grip->setValue (c.value);
        EXPECT_EQ (grip->getLabel(), c.label);
        const auto image = draw (*grip);
        keep (image, juce::String ("amplifierVisualisationHandle") + c.label);
        EXPECT_GT (pixelsOf (image, c.labelBox.withHeight (24), text), 20) << c.label << ": the word";
        EXPECT_GT (pixelsOf (image, c.labelBox.withTrimmedTop (24), text), 10) << c.label << ": the value text below it";
        EXPECT_EQ (pixelsOf (image, c.otherBox, text), 0) << c.label << ": nothing on the other side";
    }
}

TEST_F (AmplifierWidgets, OnlyADragThatStartsOnTheGripMovesIt)
{
    auto grip = handle();
    grip->setValue (0.0f);
    const juce::Point<float> onGrip (13.0f, 51.0f);
    grip->mouseDown (mouse (*grip, onGrip));
    ASSERT_TRUE (grip->isDragging());
    const struct
    {
        float x;
        float value;
    } drags[] { { 163.0f, 0.5f }, { 9999.0f, 1.0f }, { -400.0f, 0.0f }, { 88.0f, 0.25f } };
    for (const auto& d : drags)
    {
        grip->mouseDrag (mouse (*grip, { d.x, 51.0f }, onGrip));
        EXPECT_FLOAT_EQ (grip->getValue(), d.value) << d.x;
    }
    EXPECT_EQ (received.joinIntoString (" "), "mouseDrag mouseDrag mouseDrag mouseDrag");
    grip->mouseUp (mouse (*grip, { 88.0f, 51.0f }, onGrip));
    EXPECT_FALSE (grip->isDragging());

    // The grip now stands at x 68.5: a press beside it, then a drag, moves nothing; so does a
    // press on its right edge (outside), and one just above it.
    received.clear();
    for (const auto& press : { juce::Point<float> (280.0f, 51.0f), juce::Point<float> (68.5f + 26.0f, 51.0f), juce::Point<float> (80.0f, 10.0f) })
    {
        grip->mouseDown (mouse (*grip, press));
        EXPECT_FALSE (grip->isDragging());
        grip->mouseDrag (mouse (*grip, press + juce::Point<float> (-60.0f, 0.0f), press));
        EXPECT_FLOAT_EQ (grip->getValue(), 0.25f);
        grip->mouseUp (mouse (*grip, press));
    }
    EXPECT_TRUE (received.isEmpty()) << received.joinIntoString (" ");
    grip->mouseDown (mouse (*grip, { 68.5f, 11.0f })); // the left and top edges are the grip's
    EXPECT_TRUE (grip->isDragging());
    grip->mouseUp (mouse (*grip, { 68.5f, 11.0f }));

    grip->mouseDoubleClick (mouse (*grip, onGrip));
    EXPECT_EQ (received.joinIntoString (" "), "mouseDoubleClick");

    // With no width there is no travel: the drag reports the start, not a quotient of nothing.
    grip->setBounds (0, 0, 0, 102);
    grip->setValue (0.0f);
    grip->mouseDown (mouse (*grip, { 13.0f, 51.0f }));
    ASSERT_TRUE (grip->isDragging());
    grip->mouseDrag (mouse (*grip, { 40.0f, 51.0f }, { 13.0f, 51.0f }));
    EXPECT_FALSE (std::isnan (grip->getValue()));
    EXPECT_EQ (grip->getValue(), 0.0f);
}

TEST_F (AmplifierWidgets, TheNodeSitsAtItsValuesInItsGraphAndIsNothingElsewhere)
{
    auto plot = graph();
    auto inGraph = node (plot.get());
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    inGraph->xValue = 1000.0f;
    inGraph->yValue = 12.0f;
    // log10 (1000 / 20) / 3 of 400 pixels across; 12 dB a quarter down.
    const auto x = 400.0f * std::log10 (50.0f) / 3.0f;
    EXPECT_EQ (inGraph->nodeBounds(), juce::Rectangle<float> (20.0f, 20.0f).withCentre ({ x, 50.0f }));
    const auto image = draw (*inGraph);
    keep (image, "filterNode");
    const auto cx = juce::roundToInt (x);
    EXPECT_PANEL_PIXEL (image, cx, 50, nodeFill);
    EXPECT_PANEL_PIXEL (image, cx, 40, nodeBorder);
    EXPECT_PANEL_PIXEL (image, cx + 9, 50, nodeBorder);
    EXPECT_EQ (image.getPixelAt (cx, 30).getAlpha(), 0);

    // The same node under a plain component: no rectangle, nothing drawn, nothing to grab.
    auto alone = node (nullptr);
    alone->xValue = 1000.0f;
    EXPECT_TRUE (alone->nodeBounds().isEmpty());
    const auto nothing = draw (*alone);
    EXPECT_EQ (nothing.getPixelAt (cx, 50).getAlpha(), 0);
    EXPECT_TRUE (alone->getNodeRectangle().isEmpty());
    alone->mouseDown (mouse (*alone, { 0.0f, 0.0f }));
    EXPECT_FALSE (alone->isDragging());
    alone->mouseDrag (mouse (*alone, { 50.0f, 0.0f }, { 0.0f, 0.0f }));
    EXPECT_TRUE (received.isEmpty());
}

TEST_F (AmplifierWidgets, ANodeDragReportsThePointersPositionKeptToTheEdges)
{
    auto plot = graph();
    auto filter = node (plot.get());
    filter->xValue = 20.0f; // at the left edge, centred 10 pixels in
    filter->yValue = 0.0f;
    const juce::Point<float> onNode (3.0f, 100.0f);
    filter->mouseDown (mouse (*filter, { 200.0f, 20.0f }));
    EXPECT_FALSE (filter->isDragging()) << "a press off the node";
    filter->mouseDown (mouse (*filter, onNode));
    ASSERT_TRUE (filter->isDragging());
    for (const auto x : { 100.0f, -50.0f, 450.0f, 400.0f, 0.0f })
        filter->mouseDrag (mouse (*filter, { x, 100.0f }, onNode));
    EXPECT_EQ (received.joinIntoString (" "), "valueChange:0.25 valueChange:0.00 valueChange:1.00 valueChange:1.00 valueChange:0.00");
    // A press off the node leaves the drag as it was: the release ends it.
    filter->mouseDown (mouse (*filter, { 200.0f, 20.0f }));
    EXPECT_TRUE (filter->isDragging());
    filter->mouseUp (mouse (*filter, { 200.0f, 20.0f }));
    EXPECT_FALSE (filter->isDragging());

    received.clear();
    filter->mouseDrag (mouse (*filter, { 100.0f, 100.0f }, onNode));
    EXPECT_TRUE (received.isEmpty()) << "no drag after the release";

    // A node of no width reports the start.
    EXPECT_EQ (filter->positionFor (30.0f), 0.075);
    filter->setBounds (0, 0, 0, 200);
    EXPECT_EQ (filter->positionFor (30.0f), 0.0);
}
} // namespace
