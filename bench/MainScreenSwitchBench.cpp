// Cost of the connection screen's switch from the booting screen to the main view: the main
// view's definition, layout and sections child are made, loaded and attached, and its
// observers registered. Cold is the first switch of the process (documents read and parsed
// for the first time), warm every later one. The warm limit is 16 ms, one frame at 60 Hz.
#include "Product/Resources/ApplicationResources.h"
#include "app/core/ApplicationTypes.h"
#include "app/root_view/FakeUnits.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "velmo_application/Application.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double warmLimitMs = 16.0;
using Screen = velmo::malvor::common::ConnectionStateViewController;

struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::SizeSelector sizes;
    std::unique_ptr<velmo::mvc::Manager> manager;
    juce::Component content;
    malvor::test::FakeConnection connection;
    std::shared_ptr<Screen> screen;

    Context()
    {
        velmo::malvor::registerApplicationTypes();
        velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
        velmo::mvc::Configuration::resetInstance();
        manager = std::make_unique<velmo::mvc::Manager>();
        content.setSize (1064, 758);
        manager->loadUserInterface (&sizes, nullptr, content);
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
        manager->unloadUserInterface();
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
