// Dragging a band of the eight-band parametric EQ, in process over the simulated unit: the EQ
// (model 4000, eight bands of five parameters and the output) at (0, 0) of a 4 x 8 preset, its
// panel made from the program's definition on the root view with its graph of 785 x 107. One
// iteration is 100 drag steps of the selected band, each through the whole path: the graph's
// "setResponse" action with the pointer's place, the panel's writes of the band's frequency
// (snapped to the grid) and gain, their two GridMessageSender::updateParameter sends, the band
// handed to the response calculator again on each write, the graph reading its bands and curve,
// and the graph painted. "msPerStep" is the time of one step, "ratioToLimit" that time over the
// 16.7 ms of one frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/eq_panels/EqCatalogue.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/panels/ParametricEqPanelViewController.h"
#include "velmo_layout/Tree.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::ParametricEqPanelViewController;

constexpr int stepsPerIteration = 100;
constexpr double limitSeconds = 0.0167;

juce::String catalogue()
{
    return gridEditorCatalogue().replace ("</Category>", "<Model id=\"4000\" name=\"Parametric 8\" blob=\"e\">"
                                                         + malvor::test::parametricEqParameters (8) + "</Model></Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    // Eight bands of five, the output, then the repository's MUTE and BYPASS.
    *made.mutable_chains (0)->mutable_models (0) = malvor::test::parametricEqBlock (4000, 43, 8);
    return made;
}

struct Bench
{
    Bench()
    {
        context = std::make_unique<GridEditorBenchContext> (catalogue(), preset());
        failure = context->failure;
        if (failure.isEmpty())
            failure = open();
    }

    juce::String open()
    {
        context->grid->setSelectedSlot ({ 0, 0 });
        auto root = context->manager.getRootViewController();
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition ("parametricEqPanelViewController.xml").attachedToRoot());
        panel = std::dynamic_pointer_cast<ParametricEqPanelViewController> (made);
        drainMessageQueue();
        if (panel == nullptr || ! panel->isViewLoaded())
            return "the EQ's panel did not load";
        panel->getView()->getRootNode()->setBounds (0, 0, 785, 246);
        auto* tree = panel->getView()->getTree();
        graph = tree->hasComponent ("eqResponse") ? dynamic_cast<velmo::malvor::common::layout::EqResponse*> (tree->findComponent ("eqResponse").get())
                                                  : nullptr;
        if (graph == nullptr || graph->getWidth() != 785 || panel->getCalculator().getNumPoints() != 786)
            return "the EQ's graph is not 785 pixels wide";
        canvas = juce::Image (juce::Image::ARGB, graph->getWidth(), graph->getHeight(), true);
        return {};
    }

    ~Bench()
    {
        if (panel != nullptr)
            if (auto root = context->manager.getRootViewController())
                root->removeChild (panel);
        graph = nullptr;
        panel.reset();
        context.reset();
    }

    size_t gridFrames() const { return context->unit->framesOfType (Type::Grid).size(); }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<ParametricEqPanelViewController> panel;
    velmo::malvor::common::layout::EqResponse* graph = nullptr;
    juce::Image canvas;
    juce::String failure;
};

void BM_HundredDragStepsOfAnEightBandEq (benchmark::State& state)
{
    static Bench bench;
    if (bench.failure.isNotEmpty())
    {
        state.SkipWithError (bench.failure.toRawUTF8());
        return;
    }
    auto& graph = *bench.graph;
    double seconds = 0.0;
    double x = 0.0;
    for (auto _ : state)
    {
        const auto sentBefore = bench.gridFrames();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < stepsPerIteration; ++i)
        {
            x = x >= 0.95 ? 0.05 : x + 0.009;
            bench.panel->performAction ("setResponse", { &graph, juce::Array<juce::var> { x, 1.0 - x } });
            juce::Graphics g (bench.canvas);
            graph.paintEntireComponent (g, false);
        }
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);

        // Each step sends the frequency and the gain; the unit's replies are taken outside the timed part.
        if (! benchUntil ([&] { return bench.gridFrames() >= sentBefore + 2 * stepsPerIteration; }))
        {
            state.SkipWithError ("a step did not reach the unit");
            return;
        }
        drainMessageQueue();
    }
    const double perStep = seconds / ((double) state.iterations() * stepsPerIteration);
    state.counters["msPerStep"] = perStep * 1000.0;
    state.counters["ratioToLimit"] = perStep / limitSeconds;
}

BENCHMARK (BM_HundredDragStepsOfAnEightBandEq)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
