// The gig view's stomp footswitches, in process over the simulated unit: a booted standard
// unit with a 4 x 8 preset whose eight footswitches hold four blocks each (footswitch s the
// blocks of column s), the gig view strip in Stomp mode made from the program's definition.
// Two operations are measured, each with one paint of the strip: a bypass change (one block's
// bypass in the selected scene turns, and every footswitch's on/off state is worked out
// again), and a rebuild of the panel (the preset's observers and all eight tiles anew).
// "msPerChange" is the time of one operation, "ratioToLimit" that time over the 16.7 ms of
// one frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/gigview/GigviewPanelViewController.h"
#include "app/ui/gigview/GigviewStompPanelViewController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::GigviewPanelViewController;
using velmo::malvor::common::GigviewStompPanelViewController;

constexpr double limitSeconds = 0.0167;

::BinaryPreset stompPreset()
{
    auto preset = fullGridPreset();
    for (int s = 0; s < 8; ++s)
        for (int row = 0; row < 4; ++row)
        {
            auto* assignment = preset.add_stomp_mode_assignments();
            assignment->set_row ((std::uint32_t) row);
            assignment->set_column ((std::uint32_t) s);
            assignment->set_stomp_index ((std::uint32_t) s);
            assignment->set_type (::StompModeAssignment_Type_PRIMARY);
        }
    return preset;
}

struct Bench
{
    Bench()
    {
        context = std::make_unique<GridEditorBenchContext> (gridEditorCatalogue(), stompPreset());
        failure = context->failure;
        if (failure.isNotEmpty())
            return;
        main = velmo::malvor::common::getMainStateController()->getMainModel();
        main->set<int> ("selectedMode", 2);
        auto root = context->manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition ("gigviewPanelViewController.xml").attachedToRoot())
                                    : nullptr;
        strip = std::dynamic_pointer_cast<GigviewPanelViewController> (made);
        stomps = strip != nullptr ? std::dynamic_pointer_cast<GigviewStompPanelViewController> (strip->findChild ("gigviewStompPanelViewController")) : nullptr;
        if (stomps == nullptr || stomps->getEditor() == nullptr || stomps->getEditor()->getNumberOfSlots() != 8)
            failure = "the stomp panel did not show eight footswitches";
        canvas = juce::Image (juce::Image::ARGB, 785, 209, true);
    }

    ~Bench()
    {
        stomps.reset();
        if (strip != nullptr)
            if (auto root = context->manager.getRootViewController())
                root->removeChild (strip);
        strip.reset();
        context.reset();
    }

    void paint()
    {
        auto view = strip->getView()->getRootNode();
        view->setBounds (0, 0, 785, 209);
        juce::Graphics g (canvas);
        view->paintEntireComponent (g, false);
    }

    /** The bypass of the first block of footswitch A in the selected scene, turned. */
    bool turnBypass()
    {
        auto program = stomps->getProgram();
        auto column = program != nullptr ? program->getBypass (0)->getColBypass (0) : nullptr;
        auto scene = column != nullptr ? column->getSceneBypass (0) : nullptr;
        if (scene == nullptr)
            return false;
        bypassed = ! bypassed;
        scene->set ("bypass", bypassed);
        return stomps->getEditor()->getSlot (0).isSelected() == ! bypassed;
    }

    std::unique_ptr<GridEditorBenchContext> context;
    velmo::mvc::ModelNode* main = nullptr;
    std::shared_ptr<GigviewPanelViewController> strip;
    std::shared_ptr<GigviewStompPanelViewController> stomps;
    juce::Image canvas;
    juce::String failure;
    bool bypassed = false;
};

void BM_StompPanel (benchmark::State& state)
{
    static Bench bench;
    if (bench.failure.isNotEmpty())
    {
        state.SkipWithError (bench.failure.toRawUTF8());
        return;
    }
    const bool rebuild = state.range (0) == 1;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        bool done = true;
        if (rebuild)
            bench.stomps->rebuildEditor();
        else
            done = bench.turnBypass();
        bench.paint();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        if (! done)
        {
            state.SkipWithError ("the footswitch did not follow its block's bypass");
            return;
        }
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        drainMessageQueue();
    }
    const double perChange = seconds / (double) state.iterations();
    state.counters["msPerChange"] = perChange * 1000.0;
    state.counters["ratioToLimit"] = perChange / limitSeconds;
    state.SetLabel (rebuild ? "rebuild" : "bypass change");
}

BENCHMARK (BM_StompPanel)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
