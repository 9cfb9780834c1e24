// The mono synth panel in process over the simulated unit: the synth (model 30001, the 52
// parameters its panel edits, then the repository's MUTE and BYPASS) at (0, 0) of a 4 x 8 preset,
// its panel made from the program's definition on the root view. "PageSwap" is one swap of the
// slot's page 0 -> 1 -> 0: the three sections removed, the global settings section made with its
// ten controls, then removed and the three made again with their knobs and sliders.
// "FilterCurveRebuild" is one rebuild of the filter section's curve and node (the low pass, its
// 256 points cascaded by the slope, handed to the graph), as a change of the cutoff runs it.
// "msPerRun" is the time of one, "ratioToLimit" that time over the 16.7 ms of a frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/ui/panels/synth/MonosynthFilterViewController.h"
#include "app/ui/panels/synth/MonosynthPanelViewController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::MonosynthFilterViewController;
using velmo::malvor::common::MonosynthPanelViewController;

constexpr double limitSeconds = 0.0167;
constexpr int mapParameters = 52;

juce::String catalogue()
{
    juce::String synth ("<Model id=\"30001\" name=\"Mono Synth\" blob=\"s\">");
    for (int i = 0; i < mapParameters; ++i)
    {
        const bool toggle = i == 9 || i == 14 || i == 23 || i == 38 || (i >= 41 && i <= 47) || i == 49 || i == 51;
        if (toggle)
            synth << "<Parameter name=\"S" << i << "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\" defaultValue=\"1\"/>";
        else if (i == 24 || i == 39)
            synth << "<Parameter name=\"S" << i << "\" type=\"comboBox\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"A,B,C,D\"/>";
        else if (i == 25)
            synth << "<Parameter name=\"S25\" type=\"float\" min=\"20\" max=\"20000\" defaultValue=\"1000\"/>";
        else
            synth << "<Parameter name=\"S" << i << "\" type=\"float\" min=\"-100\" max=\"100\"/>";
    }
    synth << "</Model>";
    return gridEditorCatalogue().replace ("</Category>", synth + "</Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    *made.mutable_chains (0)->mutable_models (0) = modelMessage (30001, mapParameters + 2);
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
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition ("monosynthPanelViewController.xml").attachedToRoot());
        panel = std::dynamic_pointer_cast<MonosynthPanelViewController> (made);
        drainMessageQueue();
        if (panel == nullptr || ! panel->isViewLoaded())
            return "the synth's panel did not load";
        auto* chain = dynamic_cast<velmo::mvc::ArrayModelNode*> (context->grid->getGridModel()->getItemUnchecked (0).get());
        slotState = chain != nullptr ? chain->getItemUnchecked (0) : nullptr;
        if (slotState == nullptr || filter() == nullptr)
            return "the synth's panel shows no filter section";
        return {};
    }

    std::shared_ptr<MonosynthFilterViewController> filter() const
    {
        return std::dynamic_pointer_cast<MonosynthFilterViewController> (panel->findChild ("monosynthFilterViewController"));
    }

    ~Bench()
    {
        if (panel != nullptr)
            if (auto root = context->manager.getRootViewController())
                root->removeChild (panel);
        panel.reset();
        slotState.reset();
        // What the removed sections left for the message loop runs while they can still be found.
        drainMessageQueue();
        context.reset();
    }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<MonosynthPanelViewController> panel;
    std::shared_ptr<velmo::mvc::ModelNode> slotState;
    juce::String failure;
};

Bench& bench()
{
    static Bench made;
    return made;
}

void report (benchmark::State& state, double seconds)
{
    const double perRun = seconds / (double) state.iterations();
    state.counters["msPerRun"] = perRun * 1000.0;
    state.counters["ratioToLimit"] = perRun / limitSeconds;
}

void BM_PageSwap (benchmark::State& state)
{
    auto& b = bench();
    if (b.failure.isNotEmpty())
    {
        state.SkipWithError (b.failure.toRawUTF8());
        return;
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        b.slotState->set ("selectedPanelSection", 1);
        b.slotState->set ("selectedPanelSection", 0);
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        if (b.filter() == nullptr)
        {
            state.SkipWithError ("the swap did not come back to the first page");
            return;
        }
        drainMessageQueue();
    }
    report (state, seconds);
}

void BM_FilterCurveRebuild (benchmark::State& state)
{
    auto& b = bench();
    if (b.failure.isNotEmpty())
    {
        state.SkipWithError (b.failure.toRawUTF8());
        return;
    }
    auto filter = b.filter();
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        filter->updateFilterCurve();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
    }
    report (state, seconds);
}

BENCHMARK (BM_PageSwap)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (BM_FilterCurveRebuild)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
