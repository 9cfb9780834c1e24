// A mode change of the gig view, in process over the simulated unit: a booted standard unit
// (eight footswitches in rows of four) with a 4 x 8 preset, the gig view strip made from the
// program's definition on the root view. One iteration is the unit's answer to a mode choice
// reaching the main model ("selectedMode"): the strip throws its slot panels away and makes
// those of the new mode (definitions, views, tiles), then it is laid out and painted once.
// Two changes are measured: to Scene (one panel of eight scene tiles) and to PresetScene (a
// preset panel of four tiles over a scene panel of four); the change back runs outside the
// timed part. "msPerSwitch" is the time of one change, "ratioToLimit" that time over the
// 16.7 ms of one frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/ui/gigview/GigviewPanelViewController.h"
#include "app/ui/gigview/GigviewScenePanelViewController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::GigviewPanelViewController;
using velmo::malvor::common::GigviewScenePanelViewController;
using Mode = velmo::malvor::common::IGigViewModeStateController::Mode;

constexpr double limitSeconds = 0.0167;

struct Bench
{
    Bench()
    {
        context = std::make_unique<GridEditorBenchContext>();
        failure = context->failure;
        if (failure.isNotEmpty())
            return;
        main = context->grid != nullptr ? velmo::malvor::common::getMainStateController()->getMainModel() : nullptr;
        auto root = context->manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition ("gigviewPanelViewController.xml").attachedToRoot())
                                    : nullptr;
        strip = std::dynamic_pointer_cast<GigviewPanelViewController> (made);
        if (main == nullptr || strip == nullptr || ! strip->isViewLoaded())
            failure = "the gig view strip did not load";
        canvas = juce::Image (juce::Image::ARGB, 785, 209, true);
    }

    ~Bench()
    {
        if (strip != nullptr)
            if (auto root = context->manager.getRootViewController())
                root->removeChild (strip);
        strip.reset();
        context.reset();
    }

    /** The unit's answer: the selected mode; true once the strip shows the mode's scene tiles. */
    bool change (Mode mode, size_t sceneTiles)
    {
        main->set<int> ("selectedMode", (int) mode);
        auto scenes = std::dynamic_pointer_cast<GigviewScenePanelViewController> (strip->findChild ("gigviewScenePanelViewController"));
        return scenes != nullptr && scenes->getEditor() != nullptr && scenes->getEditor()->getNumberOfSlots() == sceneTiles;
    }

    void paint()
    {
        auto view = strip->getView()->getRootNode();
        view->setBounds (0, 0, 785, 209);
        juce::Graphics g (canvas);
        view->paintEntireComponent (g, false);
    }

    std::unique_ptr<GridEditorBenchContext> context;
    velmo::mvc::ModelNode* main = nullptr;
    std::shared_ptr<GigviewPanelViewController> strip;
    juce::Image canvas;
    juce::String failure;
};

void BM_GigviewModeChange (benchmark::State& state)
{
    static Bench bench;
    if (bench.failure.isNotEmpty())
    {
        state.SkipWithError (bench.failure.toRawUTF8());
        return;
    }
    const bool toHybrid = state.range (0) == 1;
    const auto target = toHybrid ? Mode::PresetScene : Mode::Scene;
    const auto other = toHybrid ? Mode::Scene : Mode::PresetScene;
    const size_t targetTiles = toHybrid ? 4 : 8, otherTiles = toHybrid ? 8 : 4;
    double seconds = 0.0;
    for (auto _ : state)
    {
        if (! bench.change (other, otherTiles))
        {
            state.SkipWithError ("the strip did not show the other mode");
            return;
        }
        drainMessageQueue();
        const auto start = std::chrono::steady_clock::now();
        const bool changed = bench.change (target, targetTiles);
        if (changed)
            bench.paint();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        if (! changed)
        {
            state.SkipWithError ("the strip did not show the mode's panels");
            return;
        }
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        drainMessageQueue(); // what the change posted runs outside the timed part
    }
    const double perSwitch = seconds / (double) state.iterations();
    state.counters["msPerSwitch"] = perSwitch * 1000.0;
    state.counters["ratioToLimit"] = perSwitch / limitSeconds;
    state.SetLabel (toHybrid ? "to PresetScene" : "to Scene");
}

BENCHMARK (BM_GigviewModeChange)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
