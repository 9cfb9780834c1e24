// An analyser view built from a layout document (graph, grid, three band curves and a filled
// result, two label strips, an EQ with nodes "L", "M" and "H" drawn from SVG files), shown on
// the X server and captured as the screen shows it: the size, two grid lines and the curve.
// With MALVOR_SCREENSHOT_DIR set, the capture is also saved there as graphs-analyser.png.
#include "GraphsFixture.h"
#include "gui/shell/XDisplay.h"
#include "velmo_layout/GraphicalEQ.h"
#include "velmo_layout/Tree.h"

#include <cmath>
#include <unistd.h>

namespace
{
using namespace velmo::layout;
using malvor::test::GraphsFixture;

// Styles are found by name from the layout below. The result curve's colour has much red and no
// blue, the bands' the reverse, which lets the final check tell them apart.
const char* const analyserSkin = R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
  <colourPalette><colours/><defaultColours/></colourPalette><styles>
    <view name="plain"/>
    <graph name="analyser" leftRenderMargin="0" rightRenderMargin="0"/>
    <graphGrid name="grid" addBackdrop="true" lineThickness="2" stepX="1" stepY="10">
      <colours backdropColour="FF101010" lineColour="FF505050"/></graphGrid>
    <graphCurve name="band" lineThickness="1.5" decimationThreshold="0"><colours lineColour="FF2080FF"/></graphCurve>
    <graphCurve name="result" lineThickness="3" hasFill="true" decimationThreshold="0">
      <colours lineColour="FFFFC000" fillColour="40FFC000"/></graphCurve>
    <graphLabels name="xLabels" horizontal="true" invertAnchor="true" fontHeight="11" stepMultiplierPairs="100;10">
      <colours textColour="FFC0C0C0"/></graphLabels>
    <graphLabels name="yLabels" fontHeight="11" stepMultiplierPairs="10;0" justification="right">
      <colours textColour="FFC0C0C0"/></graphLabels>
    <GraphicalEQ name="eq"/>
    <filterNode name="L" nodeWidth="32" onImage="nodeL.svg"/>
    <filterNode name="M" nodeWidth="32" onImage="nodeM.svg"/>
    <filterNode name="H" nodeWidth="32" onImage="nodeH.svg"/>
  </styles></skin></skins>)";

// Each styleName refers to a style in the skin above, while name is what find looks up. The node
// ids 0 to 2 double as indexes into the test's table of bands.
const char* const analyserLayout = R"(<layout><view styleName="plain" name="root" bounds="rx:0px, ry:0px, w:480px, h:240px"><subviews>
  <graph styleName="analyser" name="analyserGraph" bounds="rx:0px, ry:0px, w:480px, h:240px"><subviews>
    <graphGrid styleName="grid" name="grid"/>
    <graphCurve styleName="band" name="lowCurve"/>
    <graphCurve styleName="band" name="midCurve"/>
    <graphCurve styleName="band" name="highCurve"/>
    <graphCurve styleName="result" name="resultantCurve"/>
    <graphLabels styleName="xLabels" name="xLabels"/>
    <graphLabels styleName="yLabels" name="yLabels"/>
    <GraphicalEQ styleName="eq" name="eq"><subviews>
      <filterNode styleName="L" name="nodeL" id="0" text="L"/>
      <filterNode styleName="M" name="nodeM" id="1" text="M"/>
      <filterNode styleName="H" name="nodeH" id="2" text="H"/>
    </subviews></GraphicalEQ>
  </subviews></graph></subviews></view></layout>)";

juce::String nodeSvg (const char* colour)
{
    // Radius 14 plus half of the stroke reaches 15 from the centre, so the circle stays inside the
    // 32 by 32 square.
    return juce::String (R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><circle cx="16" cy="16" r="14" fill=")") + colour
           + R"(" stroke="#FFFFFF" stroke-width="2"/></svg>)";
}

/** A band response: a bell of the gain around the centre frequency, in dB. */
float bell (float f, float centre, float gain)
{
    // Distance is counted in octaves, so the bell is symmetric on a logarithmic axis. At the
    // centre the result is the full gain; one octave away it is gain / e, so 6 dB at 80 Hz falls
    // to about 2.2 dB at 40 and at 160 Hz. Both frequencies must be above 0.
    const float octaves = std::log2 (f / centre);
    return gain * std::exp (-octaves * octaves);
}

struct Host : juce::Component
{
    // The window is declared opaque, so it has to paint every pixel itself.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

struct AnalyserViewTest : GraphsFixture
{
    // The factory is built on rootView and the tree on the factory. Members are destroyed in
    // reverse order, so this order of declaration lets each outlive what was built on it.
    juce::Component rootView;
    Host host;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<Tree> tree;

    ~AnalyserViewTest() override
    {
        if (host.isOnDesktop())
            host.removeFromDesktop();
        // The host does not own the tree's root component that was added to it, so it lets go of
        // it before the tree is released. This also runs after a skipped test, when the tree is
        // still empty.
        host.removeAllChildren();
        tree.reset();
    }

    template <typename T>
    T& find (const char* name) const
    {
        // A component of the wrong type is first reported by name; the reference cast then throws
        // std::bad_cast, which ends the test. The reference returned relies on the tree to keep
        // the component alive.
        auto c = tree->findComponent (juce::Identifier (name));
        EXPECT_NE (dynamic_cast<T*> (c.get()), nullptr) << name;
        return dynamic_cast<T&> (*c);
    }
};

TEST_F (AnalyserViewTest, BuildsFromItsLayoutAndShowsGridCurvesAndNodes)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    // Written before the skin is loaded and applied, because its node styles name these files.
    writeResource ("nodeL.svg", nodeSvg ("#D04040"));
    writeResource ("nodeM.svg", nodeSvg ("#40D040"));
    writeResource ("nodeH.svg", nodeSvg ("#4040D0"));
    rootView.setBounds (0, 0, 480, 240);
    factory = std::make_unique<Factory> (rootView);
    factory->getSkinManager().loadSkins (juce::ValueTree::fromXml (analyserSkin));
    tree = std::make_unique<Tree> ("analyser.xml", *factory, juce::Identifier ("/"), nullptr, juce::ValueTree::fromXml (analyserLayout));
    tree->load();
    ASSERT_TRUE (tree->isLoaded());
    auto* root = tree->getRootComponent().get();
    host.setBounds (40, 40, 480, 240);
    host.addAndMakeVisible (*root);
    tree->applySkin();
    tree->updateLayout();
    ASSERT_EQ (root->getBounds(), juce::Rectangle<int> (0, 0, 480, 240));

    auto& graph = find<Graph> ("analyserGraph");
    ASSERT_EQ (graph.getBounds(), juce::Rectangle<int> (0, 0, 480, 240));
    Graph::AxisMapping m;
    // From 10 to 10000 are three decades, and the graph is 480 wide without render margins, so a
    // decade takes 160 pixels: 100 Hz falls near x = 160 and 1 kHz near 320.
    m.x = { Graph::logarithmic, true, 10.0f, 10000.0f, {} };
    m.y = { Graph::linear, true, -60.0f, 10.0f, { -24.0f } };
    graph.setAxisMapping (m);

    std::vector<float> xs;
    // Equal steps on the logarithmic axis: i = 0 gives 10 and i = 399 gives 10 * 1000 = 10000,
    // with about 1.2 pixels from one point to the next.
    for (int i = 0; i < 400; ++i)
        xs.push_back (10.0f * std::pow (1000.0f, (float) i / 399.0f));
    const struct
    {
        const char* name;
        float centre, gain;
    } bands[] { { "lowCurve", 80.0f, 6.0f }, { "midCurve", 800.0f, -9.0f }, { "highCurve", 5000.0f, 4.0f } };
    // The base of -24 goes in once, here; the loop adds only the bells, or the base would be
    // counted three times.
    std::vector<float> sum (xs.size(), -24.0f);
    for (const auto& b : bands)
    {
        std::vector<float> ys;
        for (size_t i = 0; i < xs.size(); ++i)
        {
            ys.push_back (-24.0f + bell (xs[i], b.centre, b.gain));
            sum[i] += bell (xs[i], b.centre, b.gain);
        }
        auto& curve = find<GraphCurve> (b.name);
        curve.setXValues (xs);
        curve.setYValues (ys);
    }
    auto& result = find<GraphCurve> ("resultantCurve");
    result.setXValues (xs);
    result.setYValues (sum);

    auto& eq = find<GraphicalEQ> ("eq");
    eq.collectNodes();
    ASSERT_EQ (eq.getNodes().size(), 3u);
    for (int id = 0; id < 3; ++id)
    {
        eq.setNodeRange (id, { 20.0f, 20000.0f }, { -18.0f, 18.0f });
        // The nodes sit on the peaks of their bands: -24 + 6 = -18 for "L", -24 - 9 = -33 for "M"
        // and -24 + 4 = -20 for "H".
        eq.setNodeValues (id, true, bands[id].centre, -24.0f + bands[id].gain);
    }
    eq.fitToGraph();

    host.setName ("Analyser capture");
    host.setOpaque (true);
    // No style flags means no title bar or frame asked of JUCE, which fits the check that the
    // capture is exactly 480 by 240.
    host.addToDesktop (0);
    host.setVisible (true);
    std::optional<malvor::test::XDisplay::WindowId> id;
    // The window appears on the X server only some time after the call, so the message loop runs
    // until it is found. The process id keeps a window of the same title from another run out of
    // it.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow ("Analyser capture", (int) getpid())).has_value(); }, 5000));

    const int lineX = (int) std::round (graph.valueToPixelX (nullptr, 100.0f));
    const int secondLineX = (int) std::round (graph.valueToPixelX (nullptr, 1000.0f));
    // "M" at 800 Hz is centred near x = 304 and "H" at 5000 Hz near 432. At 32 wide they cover
    // about 288 to 320 and 416 to 448, which leaves 370 free.
    const int curveX = 370; // between the "M" and "H" nodes
    size_t nearest = 0;
    // The curve is known only at its sample points, so the expected height comes from the one
    // whose column lies closest.
    for (size_t i = 0; i < xs.size(); ++i)
        if (std::abs (graph.valueToPixelX (nullptr, xs[i]) - (float) curveX) < std::abs (graph.valueToPixelX (nullptr, xs[nearest]) - (float) curveX))
            nearest = i;
    const int curveY = (int) std::round (graph.valueToPixelY (nullptr, sum[nearest]));
    juce::Image picture;
    const bool shown = malvor::test::runMessageLoopUntil (
        [&] {
            picture = x.grab (*id);
            // A grab can come before the first paint. The grid line's red is 0x50 (80) and the
            // backdrop's 0x10 (16), so more than 60 means that the grid has been drawn.
            return picture.isValid() && picture.getWidth() == 480 && picture.getPixelAt (lineX, 20).getRed() > 60;
        },
        5000);
    // Saved before the assertion below, so that a capture that never became right can still be
    // looked at.
    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        const auto file = juce::File (dir).getChildFile ("graphs-analyser.png");
        // A juce::FileOutputStream writes on at the end of an existing file, so an old capture has
        // to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    ASSERT_TRUE (shown);

    EXPECT_EQ (picture.getWidth(), 480);
    EXPECT_EQ (picture.getHeight(), 240);
    EXPECT_PIXEL (picture, lineX, 20, juce::Colour (0xff505050));           // the vertical line at 100 Hz
    EXPECT_PIXEL (picture, secondLineX, 20, juce::Colour (0xff505050));     // and at 1 kHz
    EXPECT_PIXEL (picture, 10, 5, juce::Colour (0xff101010));               // backdrop
    bool onCurve = false;
    for (int dy = -3; dy <= 3; ++dy)
        onCurve = onCurve || (picture.getPixelAt (curveX, curveY + dy).getRed() > 200 && picture.getPixelAt (curveX, curveY + dy).getBlue() < 100);
    EXPECT_TRUE (onCurve) << "no curve colour near (" << curveX << ", " << curveY << ")";
    const auto nodeCentre = eq.getNodes().back()->getBounds().getCentre(); // node "L"
    // The fill of "L" has a red of 0xD0 (208), while the other two nodes have only 0x40 (64).
    EXPECT_GT (picture.getPixelAt (nodeCentre.x, nodeCentre.y).getRed(), 180);

}
} // namespace
