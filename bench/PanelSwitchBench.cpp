// Switching the panel of a block, in process over the simulated unit: a block of 30 parameters
// (24 knobs and 6 switches) at (0, 0) of a 4 x 8 preset, its model panel made from the
// program's definition on the root view. One iteration tears the panel down (its controls,
// observers and views) and builds it again (definition, view, header, the first page's ten
// parameter controls), then lays it out and paints it once. "msPerSwitch" is the time of one
// switch, "ratioToLimit" that time over the 16.7 ms of one frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/ui/panels/ModelPanelViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::ModelPanelViewController;

constexpr int bigBlock = 1100;
constexpr int numBlockParameters = 30;
constexpr int viewsOnAPage = 10;
constexpr double limitSeconds = 0.0167;

juce::String catalogue()
{
    juce::String block ("<Model id=\"1100\" name=\"Thirty\" blob=\"t\">");
    for (int i = 0; i < numBlockParameters; ++i)
        block << "<Parameter name=\"T" << i << "\" "
              << (i % 5 == 4 ? "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"" : "type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"")
              << "/>";
    block << "</Model>";
    return gridEditorCatalogue().replace ("</Category>", block + "</Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    // With the repository's MUTE and BYPASS after the block's own parameters.
    *made.mutable_chains (0)->mutable_models (0) = modelMessage (bigBlock, numBlockParameters + 2, 8);
    return made;
}

struct Bench
{
    Bench()
    {
        context = std::make_unique<GridEditorBenchContext> (catalogue(), preset());
        failure = context->failure;
        if (failure.isNotEmpty())
            return;
        context->grid->setSelectedSlot ({ 0, 0 });
        if (! build())
            failure = "the block's panel did not load with its first page";
        else if (panel->getParameterValues().size() != (size_t) numBlockParameters)
            failure = "the panel does not hold the block's 30 parameters";
        canvas = juce::Image (juce::Image::ARGB, 785, 247, true);
    }

    ~Bench()
    {
        tearDown();
        context.reset();
    }

    bool build()
    {
        auto root = context->manager.getRootViewController();
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition ("modelPanelViewController.xml").attachedToRoot());
        panel = std::dynamic_pointer_cast<ModelPanelViewController> (made);
        return panel != nullptr && panel->isViewLoaded() && panel->findChild ("parameter" + juce::String (viewsOnAPage - 1) + "ViewController") != nullptr;
    }

    void tearDown()
    {
        if (panel != nullptr)
            if (auto root = context->manager.getRootViewController())
                root->removeChild (panel);
        panel.reset();
    }

    void paint()
    {
        auto view = panel->getView()->getRootNode();
        view->setBounds (0, 0, 785, 247);
        juce::Graphics g (canvas);
        view->paintEntireComponent (g, false);
    }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<ModelPanelViewController> panel;
    juce::Image canvas;
    juce::String failure;
};

void BM_SwitchThirtyParameterPanel (benchmark::State& state)
{
    static Bench bench;
    if (bench.failure.isNotEmpty())
    {
        state.SkipWithError (bench.failure.toRawUTF8());
        return;
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        bench.tearDown();
        const bool built = bench.build();
        if (built)
            bench.paint();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        if (! built)
        {
            state.SkipWithError ("the panel was not built again");
            return;
        }
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        drainMessageQueue(); // what the switch posted runs outside the timed part
    }
    const double perSwitch = seconds / (double) state.iterations();
    state.counters["msPerSwitch"] = perSwitch * 1000.0;
    state.counters["ratioToLimit"] = perSwitch / limitSeconds;
}

BENCHMARK (BM_SwitchThirtyParameterPanel)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
