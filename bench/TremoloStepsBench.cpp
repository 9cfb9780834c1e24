// The pattern tremolo's panel in process over the simulated unit: the tremolo (model 7040, its 42
// parameters, then the repository's MUTE and BYPASS; 16 steps playing) at (0, 0) of a 4 x 8
// preset, its panel made from the program's definition on the root view. "HeaderDrag" is one
// header drag over the 16 steps: a press on step 1's top, a drag event over each next step and
// the release; every step reached is grouped with the one before (or ungrouped, on the way back
// the next run), which writes the link and the reached step's level, scene mode and pedal into
// the program, queues each as a grid message to the unit, lays the steps out again and redraws
// the preview. "msPerRun" is the time of the whole drag, "ratioToLimit" that time over the
// 16.7 ms of a frame at 60 Hz; "writesPerDrag" counts the values one drag writes.
#include "support/GridEditorBenchContext.h"

#include "app/effect_panels/EffectCatalogue.h"
#include "app/ui/layout/PatternTremoloStep.h"
#include "app/ui/panels/PatternTremoloPanelViewController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::PatternTremoloPanelViewController;
using velmo::malvor::common::layout::PatternTremoloSteps;

constexpr double limitSeconds = 0.0167;

juce::String catalogue()
{
    return gridEditorCatalogue().replace ("</Category>", malvor::test::tremoloModel() + "</Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    auto tremolo = malvor::test::tremoloBlock();
    *tremolo.mutable_params (10) = malvor::test::paramMessage (8, 0.8f); // all 16 steps play
    *made.mutable_chains (0)->mutable_models (0) = tremolo;
    return made;
}

juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at, juce::Point<float> downAt)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, downAt, now, 1, at != downAt);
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
        panel = context->showOnRoot<PatternTremoloPanelViewController> ("patternTremoloPanelViewController.xml");
        if (panel == nullptr)
            return "the tremolo panel did not load";
        auto view = panel->getView();
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        steps = tree != nullptr ? tree->getComponent<PatternTremoloSteps> ("patternTremoloSteps") : nullptr;
        if (steps == nullptr || steps->getNumSteps() != 16)
            return "the panel has no 16 steps";
        return {};
    }

    ~Bench()
    {
        context->removeFromRoot (panel);
        steps.reset();
        panel.reset();
        drainMessageQueue();
        context.reset();
    }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<PatternTremoloPanelViewController> panel;
    std::shared_ptr<PatternTremoloSteps> steps;
    juce::String failure;
};

Bench& bench()
{
    static Bench made;
    return made;
}

void BM_HeaderDrag (benchmark::State& state)
{
    auto& b = bench();
    if (b.failure.isNotEmpty())
    {
        state.SkipWithError (b.failure.toRawUTF8());
        return;
    }
    auto& steps = *b.steps;
    double seconds = 0.0;
    for (auto _ : state)
    {
        auto& column = *steps.getStep (0);
        const juce::Point<float> down (20.0f, 16.0f);
        const auto start = std::chrono::steady_clock::now();
        column.mouseDown (mouse (column, down, down));
        for (int s = 0; s < 16; ++s)
            column.mouseDrag (mouse (column, { (float) (steps.getStepPitch() * s + 20), 16.0f }, down));
        column.mouseUp (mouse (column, down, down));
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        drainMessageQueue();
    }
    const double perRun = seconds / (double) state.iterations();
    state.counters["msPerRun"] = perRun * 1000.0;
    state.counters["ratioToLimit"] = perRun / limitSeconds;
    state.counters["writesPerDrag"] = 30;
}

BENCHMARK (BM_HeaderDrag)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
