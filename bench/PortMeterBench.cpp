// One meter change on a 4-chain preset, in process: the grid editor's view is loaded over a
// simulated unit whose recalled preset has its four chains on inputs 1, 2, 4 and 5 and outputs
// 4 to 7. "index": the unit's level of input 1 changes and the editor's observer of that
// meter re-evaluates the chains its port index files under the ports that list it (one chain).
// "sweep", the peer: the same write on a meter no port lists, followed by a re-evaluation of
// every chain's input and output clip flags. Both alternate in the same loop, so that the
// ratio ("ratio", index over sweep) comes from one run.
#include "support/GridEditorBenchContext.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Context = malvor::bench::GridEditorBenchContext;
using Clock = std::chrono::steady_clock;

void BM_MeterChangeIndexAgainstSweep (benchmark::State& state)
{
    static Context context;
    if (context.failure.isNotEmpty())
    {
        state.SkipWithError (context.failure.toRawUTF8());
        return;
    }
    auto& editor = *context.editor;
    auto program = editor.getProgram();
    const int inputs[] = { 1, 2, 4, 5 };
    for (int c = 0; c < 4; ++c)
    {
        program->getChain (c)->set ("input", inputs[c]);
        program->getChain (c)->set ("output", 4 + c);
    }
    auto* main = velmo::malvor::common::getMainStateController();
    auto deviceSettings = main != nullptr ? main->getMainModel()->getSubModel ("deviceSettings") : nullptr;
    auto watched = deviceSettings != nullptr ? deviceSettings->getSubModel ("input1Settings") : nullptr;
    auto unlisted = deviceSettings != nullptr ? deviceSettings->getSubModel ("hpSettings") : nullptr;
    if (watched == nullptr || unlisted == nullptr || editor.getInputMeterChains().at (1).size() != 1)
    {
        state.SkipWithError ("the preset's ports are not filed");
        return;
    }

    double indexSeconds = 0.0, sweepSeconds = 0.0;
    bool high = false;
    for (auto _ : state)
    {
        high = ! high;
        const double level = high ? 0.0 : -12.0;
        auto start = Clock::now();
        watched->set ("levelMeter", level);
        indexSeconds += std::chrono::duration<double> (Clock::now() - start).count();

        start = Clock::now();
        unlisted->set ("levelMeterL", level);
        for (unsigned long c = 0; c < editor.getNumChains(); ++c)
        {
            editor.updateInputPortClipping (c);
            editor.updateOutputPortClipping (c);
        }
        sweepSeconds += std::chrono::duration<double> (Clock::now() - start).count();
    }
    const auto n = (double) state.iterations();
    state.counters["indexUs"] = indexSeconds / n * 1e6;
    state.counters["sweepUs"] = sweepSeconds / n * 1e6;
    state.counters["ratio"] = sweepSeconds > 0.0 ? indexSeconds / sweepSeconds : 0.0;
}

BENCHMARK (BM_MeterChangeIndexAgainstSweep)->UseRealTime();
} // namespace
