// The type registries as the program meets them: the layout factory, built from its
// recorded list of layout types at every interface set-up, and the first use of the control,
// model and view-controller factories, each built from its recorded list when first asked
// for. Each factory is dropped between runs so that every run builds it afresh. Each is
// wanted within 1 ms.

#include "app/program/ProgramModelTypes.h"
#include "app/ui/layout/LayoutTypes.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component root;

    Context()
    {
        // The program's start-up calls.
        velmo::malvor::registerProgramModelTypes();
        velmo::mvc::registerFrameworkTypes();
        velmo::layout::registerFrameworkLayoutTypes();
        velmo::malvor::common::layout::registerApplicationLayoutTypes();
    }
};

Context& context()
{
    static Context c;
    return c;
}

/** Times one call of make, leaving whatever it made to drop (untimed). */
template <typename Make, typename Drop>
void timeEach (benchmark::State& state, Make make, Drop drop)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto* made = make();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (made);
        state.SetIterationTime (std::chrono::duration<double> (end - start).count());
        drop (made);
    }
}

void BM_BuildLayoutFactory (benchmark::State& state)
{
    auto& c = context();
    timeEach (
        state, [&c] { return new velmo::layout::Factory (c.root); }, [] (velmo::layout::Factory* f) { delete f; });
}
BENCHMARK (BM_BuildLayoutFactory)->UseManualTime()->Unit (benchmark::kMicrosecond);

void BM_FirstUseOfControlFactory (benchmark::State& state)
{
    context();
    delete velmo::mvc::ControlFactory::getInstance(); // made by whatever ran before
    timeEach (
        state, [] { return velmo::mvc::ControlFactory::getInstance(); }, [] (velmo::mvc::ControlFactory* f) { delete f; });
}
BENCHMARK (BM_FirstUseOfControlFactory)->UseManualTime()->Unit (benchmark::kMicrosecond);

void BM_FirstUseOfModelFactory (benchmark::State& state)
{
    context();
    velmo::mvc::ModelFactory::deleteInstance();
    timeEach (
        state, [] { return velmo::mvc::ModelFactory::getInstance(); },
        [] (velmo::mvc::ModelFactory*) { velmo::mvc::ModelFactory::deleteInstance(); });
}
BENCHMARK (BM_FirstUseOfModelFactory)->UseManualTime()->Unit (benchmark::kMicrosecond);

void BM_FirstUseOfViewControllerFactory (benchmark::State& state)
{
    context();
    delete velmo::mvc::ViewControllerFactory::getInstance();
    timeEach (
        state, [] { return velmo::mvc::ViewControllerFactory::getInstance(); },
        [] (velmo::mvc::ViewControllerFactory* f) { delete f; });
}
BENCHMARK (BM_FirstUseOfViewControllerFactory)->UseManualTime()->Unit (benchmark::kMicrosecond);
} // namespace
