// Cost of the connection screen's switch from the booting screen to the main view: the main
// view's definition, layout and sections child are made, loaded and attached, and its
// observers registered. Cold is the first switch of the process (documents read and parsed
// for the first time), warm every later one. The warm limit is 16 ms, one frame at 60 Hz.
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "support/ShippedInterfaceBenchContext.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double warmLimitMs = 16.0;
using Screen = velmo::malvor::common::ConnectionStateViewController;

struct Context : malvor::bench::ShippedInterfaceBenchContext
{
    std::shared_ptr<Screen> screen;

    Context()
    {
        if (auto root = manager->getRootViewController())
            screen = std::dynamic_pointer_cast<Screen> (root->findChild ("connectionStateViewController"));
        if (screen == nullptr)
            return;
        screen->useConnectionStateController (&connection);
        if (auto intro = screen->findChild ("introScreenViewController"))
            screen->removeChild (intro);
    }

    ~Context()
    {
        if (screen != nullptr)
            screen->useConnectionStateController (nullptr);
        screen = nullptr;
        unload();
    }

    bool showsMain() const { return screen->findChild ("mainViewController") != nullptr; }
};

Context& context()
{
    static Context c;
    return c;
}

void switchToMain (benchmark::State& state)
{
    auto& c = context();
    if (c.screen == nullptr)
    {
        state.SkipWithError ("no connection screen");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        c.screen->showScreen (Screen::booting);
        state.ResumeTiming();
        c.screen->showScreen (Screen::main);
        benchmark::DoNotOptimize (c.showsMain());
    }
    if (! c.showsMain())
        state.SkipWithError ("the main view did not come");
}

void BM_BootingToMainCold (benchmark::State& state) { switchToMain (state); }
void BM_BootingToMainWarm (benchmark::State& state)
{
    switchToMain (state);
    state.counters["limitMs"] = warmLimitMs;
}
// Cold runs first, once, in a process that has switched nothing yet.
BENCHMARK (BM_BootingToMainCold)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (BM_BootingToMainWarm)->Unit (benchmark::kMillisecond);
} // namespace
