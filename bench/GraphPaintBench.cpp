// Cost of the graph painters: a 10,000-point curve drawn by the curve element (points near
// their chord dropped) against stroking a prebuilt juce::Path of all points; and one frame of
// a grid with label strips on a logarithmic x axis, painted into a 480 x 120 image; and one
// frame of a waveform display with 3 and with 8 signals of 480 points against stroking as
// many hand-built paths of the same points.

#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Waveform.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/WidgetFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using velmo::layout::Graph;

// The canvas and each graph share this size. 10,000 points over 480 pixels is about 21 points per
// pixel column, which gives the curve element plenty to drop.
constexpr int width = 480, height = 120, numPoints = 10000;

// One fixture shared by the benchmarks. Members are destroyed in reverse order, so the elements go
// before the graph and the parent, and JUCE, initialised first, is shut down last.
struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::SkinManager skins;
    velmo::layout::AnimationManager animations;
    // Holds a pointer to the animation manager above, which therefore has to outlive every element
    // made with these args.
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    juce::Component parent;
    juce::Image canvas { juce::Image::ARGB, width, height, true };
    std::shared_ptr<Graph> graph;
    // The curve, grid and labels stay null until the first benchmark that needs them makes them,
    // so a filtered run may leave some of them null.
    std::shared_ptr<velmo::layout::GraphCurve> curve;
    std::shared_ptr<velmo::layout::GraphGrid> grid;
    std::shared_ptr<velmo::layout::GraphLabels> xLabels, yLabels;
    std::vector<float> xs, ys;

    Context()
    {
        velmo::layout::registerFrameworkLayoutTypes();
        // Styles are looked up by type and name together, so "g" can name both a graph and a grid.
        // The curve's thickness of 1.5 and colour FF40C0FF are repeated in the hand-stroked
        // benchmark; change both together or the two no longer draw alike.
        skins.loadSkins (juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles>
              <graph name="g"/>
              <waveformDisplay name="d"/>
              <waveformSignal name="w"><colours graphColor="FF40C0FF"/></waveformSignal>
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
            // Runs from 20 at i = 0 to 20 x 1000 = 20,000 at the last point. Equal ratios between
            // neighbours become equal pixel steps on the logarithmic axis, so the points are
            // spread evenly over the width.
            const float x = 20.0f * std::pow (1000.0f, (float) i / (numPoints - 1));
            xs.push_back (x);
            // Stays between -45 and -5, inside the -60 to 10 axis, and makes nearly two waves, as
            // the sine's argument grows by 12 radians over the three decades.
            ys.push_back (-25.0f + 20.0f * std::sin (std::log10 (x) * 4.0f));
        }
    }

    // Adds the new element to the graph and styles it before fitting it. The caller has to keep
    // the returned pointer, since a JUCE parent does not own its children.
    template <typename W>
    std::shared_ptr<W> element (const char* type, const char* name)
    {
        auto e = std::make_shared<W> (args);
        graph->addAndMakeVisible (*e);
        style (*e, type, name);
        e->fitToGraph();
        return e;
    }

    // The style is dereferenced directly, so type and name must be a pair present in the skin XML
    // above.
    void style (velmo::layout::NodeComponent& c, const char* type, const char* name) { c.setStyle (*skins.getDefaultSkin()->getStyle (type, name)); }

    // Clears first because the canvas is transparent and reused: without it each frame would blend
    // over the last. The clear is part of the timed work here and in the hand-stroked loops alike.
    void paint (juce::Component& c)
    {
        canvas.clear (canvas.getBounds());
        juce::Graphics g (canvas);
        c.paintEntireComponent (g, true);
    }
};

Context& context()
{
    // Built on the first call, inside whichever benchmark runs first, and outside its timed loop.
    static Context c;
    return c;
}

void BM_DecimatedCurve (benchmark::State& state)
{
    auto& c = context();
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the check keeps a second curve from being added to the graph.
    if (c.curve == nullptr)
    {
        c.curve = c.element<velmo::layout::GraphCurve> ("graphCurve", "c");
        c.curve->setXValues (c.xs);
        c.curve->setYValues (c.ys);
    }
    // The previous call left the curve hidden, so it is shown again before painting.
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
        // Points go through the graph's own axis mapping, once and before the loop, so only the
        // clear and the stroke are timed.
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
    // The whole graph is painted below, so a visible curve would be counted in the grid's time. It
    // is null if the curve benchmark has not run.
    if (c.curve != nullptr)
        c.curve->setVisible (false);
    for (auto _ : state)
        c.paint (*c.graph);
}
BENCHMARK (BM_GridWithLabelsFrame)->Unit (benchmark::kMillisecond);
// A separate graph with linear axes, borrowing the shared context's args, skins and canvas. Each
// call builds a new one, so no signal history carries over between runs.
struct WaveformBench
{
    std::shared_ptr<Graph> graph;
    std::shared_ptr<velmo::layout::WaveformDisplay> display;
    std::vector<std::shared_ptr<velmo::layout::WaveformSignal>> signals;
    std::unique_ptr<velmo::layout::IFrameClock> clock;
    double now = 0.0;

    explicit WaveformBench (int count)
    {
        auto& c = context();
        graph = std::make_shared<Graph> (c.args);
        c.style (*graph, "graph", "g");
        graph->setBounds (0, 0, width, height);
        graph->setAxisMapping ({ { Graph::linear, true, 0.0f, 8.0f, {} }, { Graph::linear, true, 0.0f, 1.0f, {} } });
        display = std::make_shared<velmo::layout::WaveformDisplay> (c.args);
        display->setFrameClock (std::make_unique<velmo::layout::IFrameClock>());
        graph->addAndMakeVisible (*display);
        c.style (*display, "waveformDisplay", "d");
        for (int i = 0; i < count; ++i)
        {
            auto s = std::make_shared<velmo::layout::WaveformSignal> (c.args);
            c.style (*s, "waveformSignal", "w");
            display->addAndMakeVisible (*s);
            signals.push_back (s);
        }
        display->fitToGraph();
        // Fill the histories with a moving level.
        for (int f = 0; f < 480; ++f)
            step (f);
    }

    // Sets every signal's value, then advances the display by one 60 Hz frame. Levels stay within
    // 0.1 to 0.9 on the 0 to 1 axis, and the offset of i radians keeps the signals from lying on
    // top of each other.
    void step (int f)
    {
        for (size_t i = 0; i < signals.size(); ++i)
            signals[i]->setValue (0.5f + 0.4f * std::sin ((float) f * 0.05f + (float) i));
        now += 1000.0 / 60.0;
        display->frame (now);
    }
};

void waveformFrame (benchmark::State& state, int count)
{
    auto& c = context();
    WaveformBench bench (count);
    int f = 0;
    for (auto _ : state)
    {
        // The step is timed with the paint, just as the hand-built version updates its levels
        // inside its loop.
        bench.step (f++);
        c.paint (*bench.display);
    }
}

void juceWaveformPaths (benchmark::State& state, int count)
{
    auto& c = context();
    std::vector<std::vector<float>> levels ((size_t) count, std::vector<float> (480));
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    int f = 0;
    for (auto _ : state)
    {
        c.canvas.clear (c.canvas.getBounds());
        juce::Graphics g (c.canvas);
        g.setColour (juce::Colour (0xff40c0ff));
        for (size_t i = 0; i < levels.size(); ++i)
        {
            auto& l = levels[i];
            // Moves the oldest level to the back, where the next line overwrites it with the
            // newest, so the trace scrolls left by one pixel a frame.
            std::rotate (l.begin(), l.begin() + 1, l.end());
            l.back() = 0.5f + 0.4f * std::sin ((float) f * 0.05f + (float) i);
            juce::Path path;
            // Starts far left of the image at its bottom edge, so the lead-in segment to the first
            // point falls outside the canvas.
            path.startNewSubPath (-(float) width, (float) height);
            for (size_t k = 0; k < l.size(); ++k)
                path.lineTo ((float) k, (1.0f - l[k]) * (float) height);
            g.strokePath (path, stroke);
        }
        ++f;
    }
}

void BM_WaveformFrame3 (benchmark::State& state) { waveformFrame (state, 3); }
void BM_JuceWaveformPaths3 (benchmark::State& state) { juceWaveformPaths (state, 3); }
void BM_WaveformFrame8 (benchmark::State& state) { waveformFrame (state, 8); }
void BM_JuceWaveformPaths8 (benchmark::State& state) { juceWaveformPaths (state, 8); }
// Registered in pairs of equal signal count, so each element's time is listed next to its
// hand-built counterpart.
BENCHMARK (BM_WaveformFrame3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_JuceWaveformPaths3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WaveformFrame8)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_JuceWaveformPaths8)->Unit (benchmark::kMillisecond);
} // namespace
