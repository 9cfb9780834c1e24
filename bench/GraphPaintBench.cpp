// Cost of the graph painters: a 10,000-point curve drawn by the curve element (points near
// their chord dropped) against stroking a prebuilt juce::Path of all points; and one frame of
// a grid with label strips on a logarithmic x axis, painted into a 480 x 120 image.

#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/WidgetFrame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using velmo::layout::Graph;

constexpr int width = 480, height = 120, numPoints = 10000;

struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::SkinManager skins;
    velmo::layout::AnimationManager animations;
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    juce::Component parent;
    juce::Image canvas { juce::Image::ARGB, width, height, true };
    std::shared_ptr<Graph> graph;
    std::shared_ptr<velmo::layout::GraphCurve> curve;
    std::shared_ptr<velmo::layout::GraphGrid> grid;
    std::shared_ptr<velmo::layout::GraphLabels> xLabels, yLabels;
    std::vector<float> xs, ys;

    Context()
    {
        velmo::layout::registerWidgetTypes();
        skins.loadSkins (juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles>
              <graph name="g"/>
              <graphCurve name="c" lineThickness="1.5" decimationThreshold="0.5"><colours lineColour="FF40C0FF"/></graphCurve>
              <graphGrid name="g" stepX="1" stepY="10" hasOutline="true"><colours lineColour="FF404040"/></graphGrid>
              <graphLabels name="x" horizontal="true" invertAnchor="true" fontHeight="10" stepMultiplierPairs="100;10">
                <colours textColour="FFFFFFFF"/></graphLabels>
              <graphLabels name="y" fontHeight="10" stepMultiplierPairs="20;0"><colours textColour="FFFFFFFF"/></graphLabels>
            </styles></skin></skins>)"));
        parent.setBounds (0, 0, width, height);
        graph = std::make_shared<Graph> (args);
        parent.addAndMakeVisible (*graph);
        style (*graph, "graph", "g");
        graph->setBounds (0, 0, width, height);
        graph->setAxisMapping ({ { Graph::logarithmic, true, 20.0f, 20000.0f, {} }, { Graph::linear, true, -60.0f, 10.0f, {} } });
        for (int i = 0; i < numPoints; ++i)
        {
            const float x = 20.0f * std::pow (1000.0f, (float) i / (numPoints - 1));
            xs.push_back (x);
            ys.push_back (-25.0f + 20.0f * std::sin (std::log10 (x) * 4.0f));
        }
    }

    template <typename W>
    std::shared_ptr<W> element (const char* type, const char* name)
    {
        auto e = std::make_shared<W> (args);
        graph->addAndMakeVisible (*e);
        style (*e, type, name);
        e->fitToGraph();
        return e;
    }

    void style (velmo::layout::NodeComponent& c, const char* type, const char* name) { c.setStyle (*skins.getDefaultSkin()->getStyle (type, name)); }

    void paint (juce::Component& c)
    {
        canvas.clear (canvas.getBounds());
        juce::Graphics g (canvas);
        c.paintEntireComponent (g, true);
    }
};

Context& context()
{
    static Context c;
    return c;
}

void BM_DecimatedCurve (benchmark::State& state)
{
    auto& c = context();
    if (c.curve == nullptr)
    {
        c.curve = c.element<velmo::layout::GraphCurve> ("graphCurve", "c");
        c.curve->setXValues (c.xs);
        c.curve->setYValues (c.ys);
    }
    c.curve->setVisible (true);
    for (auto _ : state)
        c.paint (*c.curve);
    state.counters["keptPoints"] = (double) c.curve->decimatedPoints().size();
    c.curve->setVisible (false);
}
BENCHMARK (BM_DecimatedCurve)->Unit (benchmark::kMillisecond);

void BM_JuceStrokeAllPoints (benchmark::State& state)
{
    auto& c = context();
    juce::Path path;
    for (int i = 0; i < numPoints; ++i)
    {
        const juce::Point<float> p (c.graph->valueToPixelX (nullptr, c.xs[(size_t) i]), c.graph->valueToPixelY (nullptr, c.ys[(size_t) i]));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    const juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    for (auto _ : state)
    {
        c.canvas.clear (c.canvas.getBounds());
        juce::Graphics g (c.canvas);
        g.setColour (juce::Colour (0xff40c0ff));
        g.strokePath (path, stroke);
    }
}
BENCHMARK (BM_JuceStrokeAllPoints)->Unit (benchmark::kMillisecond);

void BM_GridWithLabelsFrame (benchmark::State& state)
{
    auto& c = context();
    if (c.grid == nullptr)
    {
        c.grid = c.element<velmo::layout::GraphGrid> ("graphGrid", "g");
        c.xLabels = c.element<velmo::layout::GraphLabels> ("graphLabels", "x");
        c.yLabels = c.element<velmo::layout::GraphLabels> ("graphLabels", "y");
    }
    if (c.curve != nullptr)
        c.curve->setVisible (false);
    for (auto _ : state)
        c.paint (*c.graph);
}
BENCHMARK (BM_GridWithLabelsFrame)->Unit (benchmark::kMillisecond);
} // namespace
