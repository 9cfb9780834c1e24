// One block move on a full grid, in process: a simulated unit booted through the program's
// state provider has recalled a preset of 4 chains of 8 blocks, and the grid editor's view is
// loaded on the root view. Each iteration hands the grid state controller the unit's report
// of two blocks swapped in chain 2: the editor drops its chain bindings
// ("willMoveGridModelsNotification"), the program's blocks move, the editor binds the chains
// again ("didMoveGridModelsNotification") and refreshes the whole grid. The figure is the
// time per move against one 60 Hz frame ("ratioToFrame", 16.7 ms), with the editor's model
// observers after the move ("observers").
#include "support/GridEditorBenchContext.h"

#include "app/usb/records/GridDataRecords.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Context = malvor::bench::GridEditorBenchContext;

constexpr double frameSeconds = 0.0167;

void BM_BlockMoveRebuild (benchmark::State& state)
{
    static Context context;
    if (context.failure.isNotEmpty())
    {
        state.SkipWithError (context.failure.toRawUTF8());
        return;
    }
    velmo::malvor::usb::GridMoveData swap;
    swap.moves.push_back ({ 2, 4, 2, 3, false });
    swap.moves.push_back ({ 2, 3, 2, 4, true });
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        context.grid->applyMovedModels (swap);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratioToFrame"] = seconds / (double) state.iterations() / frameSeconds;
    state.counters["observers"] = (double) context.editor->getNumModelObservers();
}

BENCHMARK (BM_BlockMoveRebuild)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
