// Dragging a band of the global EQ, in process over the simulated unit: the global EQ page made
// from the program's definition over the unit's settings ("/main/deviceSettings/globalEQ", as the
// I/O settings window attaches it) on the root view, its graph 785 x 236. One iteration is 100
// drag steps of the selected band (a peak), each through the whole path: the graph's
// "setResponse" action with the pointer's place, the page's writes of the band's frequency and
// gain, their two GlobalEQMessageSender::updateParameter sends, each write's observer (the band
// handed to the response calculator again, the graph reading its bands and curve, the knobs'
// values), and the graph painted. "msPerStep" is the time of one step, "ratioToLimit" that time
// over the 16.7 ms of one frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/ui/iosettings/GlobalEQViewController.h"
#include "app/ui/layout/EqResponse.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::GlobalEQViewController;

constexpr int stepsPerIteration = 100;
constexpr double limitSeconds = 0.0167;

struct Bench
{
    Bench()
    {
        context = std::make_unique<GridEditorBenchContext>();
        failure = context->failure;
        if (failure.isEmpty())
            failure = open();
    }

    juce::String open()
    {
        auto root = context->manager.getRootViewController();
        auto* factory = velmo::mvc::ViewControllerFactory::getInstance();
        juce::ValueTree child ("child");
        child.setProperty ("attachedModelPath", "/main/deviceSettings/globalEQ", nullptr);
        auto definition = factory->loadDefinition ("globalEQViewController.xml", {}, child);
        if (definition == nullptr)
            return "no global EQ definition";
        page = std::dynamic_pointer_cast<GlobalEQViewController> (factory->createWithDefinition (definition, context->manager, root.get(), "globalEQViewController"));
        if (page == nullptr || page->getGlobalEQModel() == nullptr)
            return "the global EQ page was not made over the unit's settings";
        root->addAndShowChild (page, {});
        drainMessageQueue();
        if (! page->isViewLoaded())
            return "the global EQ page did not load";
        page->getView()->getRootNode()->setBounds (0, 0, 801, 465);
        auto* tree = page->getView()->getTree();
        graph = tree->hasComponent ("eqResponse") ? dynamic_cast<velmo::malvor::common::layout::EqResponse*> (tree->findComponent ("eqResponse").get())
                                                  : nullptr;
        // Off screen the page's view is not laid out inside the window: the graph takes its size.
        if (graph != nullptr)
            graph->setBounds (0, 0, 785, 236);
        if (graph == nullptr || graph->getWidth() != 785 || page->getResponseCalculator()->getNumPoints() != 786)
            return "the global EQ's graph is not 785 pixels wide";
        // Every band on, band 1 a peak.
        auto model = page->getGlobalEQModel();
        for (int i = 0; i < model->getNumItems(); ++i)
        {
            model->getItemUnchecked (i)->set ("index", i);
            model->getItemUnchecked (i)->set ("value", i % 5 == 3 ? 0.0 : 0.5);
        }
        canvas = juce::Image (juce::Image::ARGB, graph->getWidth(), graph->getHeight(), true);
        return {};
    }

    ~Bench()
    {
        if (page != nullptr)
            if (auto root = context->manager.getRootViewController())
                root->removeChild (page);
        graph = nullptr;
        page.reset();
        context.reset();
    }

    size_t eqFrames() const { return context->unit->framesOfType (Type::GlobalEQ).size(); }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<GlobalEQViewController> page;
    velmo::malvor::common::layout::EqResponse* graph = nullptr;
    juce::Image canvas;
    juce::String failure;
};

void BM_HundredDragStepsOfTheGlobalEQ (benchmark::State& state)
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
        const auto sentBefore = bench.eqFrames();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < stepsPerIteration; ++i)
        {
            x = x >= 0.95 ? 0.05 : x + 0.009;
            bench.page->performAction ("setResponse", { &graph, juce::Array<juce::var> { x, 1.0 - x } });
            juce::Graphics g (bench.canvas);
            graph.paintEntireComponent (g, false);
        }
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);

        // Each step sends the frequency and the gain; the unit's replies are taken outside the timed part.
        if (! benchUntil ([&] { return bench.eqFrames() >= sentBefore + 2 * stepsPerIteration; }))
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

BENCHMARK (BM_HundredDragStepsOfTheGlobalEQ)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
