// The looper transport strip in process over the simulated unit: the looper block (27000 with
// its 23 parameters and the repository's MUTE and BYPASS) at (0, 0) of a 4 x 8 preset, selected,
// the strip made from the program's definition on the root view. "ChangingTick" is one 30 ms
// refresh in which everything the strip shows changes (overdubbing with two duplicate cycles:
// the progress, the write window, the elapsed time, the clock position, the duplicate counter,
// the state word between overdub and punch-in, so every label and both bars' setters run and
// repaint); "UnchangedTick" one refresh of a looper that has not changed since the last (the
// setters find their values and repaint nothing; the window test counts the paints).
// "msPerRun" is the time of one, "ratioToLimit" that time over the 16.7 ms of a frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/state/LooperStateController.h"
#include "app/ui/panels/LooperTransportViewController.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::LooperTransportViewController;

constexpr double limitSeconds = 0.0167;
constexpr int looperParameters = 23;

juce::String catalogue()
{
    juce::String looper ("<Model id=\"27000\" name=\"Didovi D\" blob=\"l\">");
    for (int i = 0; i < looperParameters; ++i)
    {
        if (i == 20)
            looper << "<Parameter name=\"L20\" type=\"int\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"0,1,2,4\"/>";
        else if (i <= 7 || i == 12 || (i >= 18 && i <= 22))
            looper << "<Parameter name=\"L" << i << "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
        else
            looper << "<Parameter name=\"L" << i << "\" type=\"float\" min=\"0\" max=\"10\"/>";
    }
    looper << "</Model>";
    return gridEditorCatalogue().replace ("</Category>", looper + "</Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    *made.mutable_chains (0)->mutable_models (0) = modelMessage (27000, looperParameters + 2);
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
        auto made = root->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition (LooperTransportViewController::defaultChildDefinition).attachedToRoot());
        strip = std::dynamic_pointer_cast<LooperTransportViewController> (made);
        drainMessageQueue();
        if (strip == nullptr || ! strip->isViewLoaded())
            return "the looper transport did not load";
        auto* looper = context->grid->getLooperStateController();
        model = looper != nullptr ? looper->getLooperModel() : nullptr;
        if (model == nullptr)
            return "the grid has no looper model";
        return {};
    }

    /** The unit's looper as the n-th report leaves it: overdubbing (odd) or punching in (even). */
    void report (int n) const
    {
        const int state = n % 2 == 0 ? 10 : 6;
        model->set ("currentState", state);
        model->set ("state", state);
        model->set ("loopLength", 960000 + n);
        model->set ("progress", 0.001 * (double) (n % 997));
        model->set ("numDuplicateCycles", 2);
        model->set ("duplicateCycle", n % 2);
        model->set ("maxWriteDisplacement", 0.1 + 0.0001 * (double) (n % 97));
        model->set ("minWriteDisplacement", -0.0001 * (double) (n % 89));
        model->set ("currentClock", 6 * n);
    }

    ~Bench()
    {
        if (auto root = context->manager.getRootViewController(); root != nullptr && strip != nullptr)
            root->removeChild (strip);
        strip.reset();
        model.reset();
        drainMessageQueue();
        context.reset();
    }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<LooperTransportViewController> strip;
    std::shared_ptr<velmo::mvc::ModelNode> model;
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

void BM_ChangingTick (benchmark::State& state)
{
    auto& b = bench();
    if (b.failure.isNotEmpty())
    {
        state.SkipWithError (b.failure.toRawUTF8());
        return;
    }
    double seconds = 0.0;
    int n = 0;
    for (auto _ : state)
    {
        b.report (++n);
        const auto start = std::chrono::steady_clock::now();
        b.strip->timerCallback();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        if (b.strip->getDisplayedState() != (n % 2 == 0 ? 10 : 6))
        {
            state.SkipWithError ("the strip did not follow the looper");
            return;
        }
    }
    report (state, seconds);
}

void BM_UnchangedTick (benchmark::State& state)
{
    auto& b = bench();
    if (b.failure.isNotEmpty())
    {
        state.SkipWithError (b.failure.toRawUTF8());
        return;
    }
    b.report (1);
    b.strip->timerCallback();
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        b.strip->timerCallback();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
    }
    report (state, seconds);
}

BENCHMARK (BM_ChangingTick)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (BM_UnchangedTick)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
