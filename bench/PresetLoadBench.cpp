// A full preset (4 chains of 8 slots, each slot a model of 30 catalogue parameters, with the
// splitters, mixers, port controls, bypass matrix and tempo program) loaded into the grid's
// program and saved again through the preset state, as the application does when the unit
// sends a preset and when it stores one. The figure that matters is each time against one
// 60 Hz frame ("ratioToFrame", 16.7 ms): reading and writing together should fit in one.
#include "support/BenchPreset.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace velmo::malvor;
using Fixture = malvor::bench::PresetFixture;
constexpr double frameSeconds = 0.0167;

Fixture& fixture()
{
    return malvor::bench::presetFixture();
}

template <typename Step>
void timeSteps (benchmark::State& state, Step&& step)
{
    auto& f = fixture();
    if (! f.hasExpectedShape() || f.state->loadFromMemoryBlock (f.presetBytes) != presetDone || ! f.hasExpectedShape())
    {
        state.SkipWithError ("the bench preset did not build or load as 4 chains of 8 models of 30 parameters");
        return;
    }

    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        step (f);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["presetBytes"] = (double) f.presetBytes.getSize();
    state.counters["ratioToFrame"] = seconds / (double) state.iterations() / frameSeconds;
}

void BM_ReadPreset (benchmark::State& state)
{
    timeSteps (state, [] (Fixture& f) { benchmark::DoNotOptimize (f.state->loadFromMemoryBlock (f.presetBytes)); });
}

void BM_WritePreset (benchmark::State& state)
{
    timeSteps (state, [] (Fixture& f)
               {
                   juce::MemoryBlock bytes;
                   benchmark::DoNotOptimize (f.state->saveToMemoryBlock (bytes));
               });
}

void BM_ReadAndWritePreset (benchmark::State& state)
{
    timeSteps (state, [] (Fixture& f)
               {
                   benchmark::DoNotOptimize (f.state->loadFromMemoryBlock (f.presetBytes));
                   juce::MemoryBlock bytes;
                   benchmark::DoNotOptimize (f.state->saveToMemoryBlock (bytes));
               });
}

BENCHMARK (BM_ReadPreset)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_WritePreset)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_ReadAndWritePreset)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
