// What the model layer keeps on the heap: bytes per node for a view model of the 40 properties
// every view has and for a preset's parameter value node, and the heap that a full preset (4
// chains of 8 models of 30 parameters, 8 scenes each) and a layout of 1,000 views hold. Each
// figure is the growth of the allocator's bytes in use (glibc's mallinfo2, every arena) from
// before the things are made to after, while they are all alive; the counters are the result,
// the times only say how long making them took.
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/TreeComponent.h"

#include "support/BenchPreset.h"
#include "support/LayoutBenchContext.h"
#include "support/ViewTreeDocument.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace
{
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

constexpr int nodesMeasured = 1000;

double heapInUse()
{
    const auto info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd);
}

malvor::bench::LayoutBenchContext& context()
{
    static malvor::bench::LayoutBenchContext c { R"(<view name="plain" borderCorner="4"/>)" };
    return c;
}

/** Runs make once per iteration and reports the heap it grew by while what it made lives,
    in total and divided by `count`. */
template <typename Make>
void measure (benchmark::State& state, const char* perName, double count, Make&& make)
{
    double bytes = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        malloc_trim (0);
        const auto before = heapInUse();
        state.ResumeTiming();
        auto made = make();
        state.PauseTiming();
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize (made);
        made = {};
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
    state.counters[perName] = bytes / count;
}

/** A view model of the default view-model description (the fourteen anchors and the generic
    properties), over a plain component, as every view of a layout has one. */
void BM_ViewModelNode (benchmark::State& state)
{
    context();
    const auto& data = velmo::mvc::getDefaultViewModelData();
    state.SetLabel (juce::String ((int) data.definition->properties.size()).toStdString() + " properties");
    std::vector<std::unique_ptr<juce::Component>> components;
    for (int i = 0; i < nodesMeasured; ++i)
        components.push_back (std::make_unique<juce::Component>());

    measure (state, "bytesPerNode", nodesMeasured, [&] {
        std::vector<std::shared_ptr<velmo::mvc::ViewModel>> nodes;
        nodes.reserve (nodesMeasured);
        for (auto& component : components)
        {
            auto& node = nodes.emplace_back (std::make_shared<velmo::mvc::ViewModel> (data, component.get()));
            node->initialise();
        }
        return nodes;
    });
}

/** A preset parameter's value for one scene, from its model document. */
void BM_ParameterValueNode (benchmark::State& state)
{
    malvor::bench::presetFixture();
    auto* factory = velmo::mvc::ModelFactory::getInstance();
    if (factory == nullptr || factory->createModel ("programParameterValue.xml") == nullptr)
    {
        state.SkipWithError ("no parameter value document");
        return;
    }

    measure (state, "bytesPerNode", nodesMeasured, [&] {
        std::vector<std::shared_ptr<velmo::mvc::ModelNode>> nodes;
        nodes.reserve (nodesMeasured);
        for (int i = 0; i < nodesMeasured; ++i)
            nodes.push_back (factory->createModel ("programParameterValue.xml"));
        return nodes;
    });
}

/** A full preset read from its bytes into an empty grid program, as a preset from the unit is:
    what the program holds afterwards beyond the empty one. */
void BM_FullPreset (benchmark::State& state)
{
    auto& f = malvor::bench::presetFixture();
    if (! f.hasExpectedShape())
    {
        state.SkipWithError ("the bench preset did not build as 4 chains of 8 models of 30 parameters");
        return;
    }

    double bytes = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto models = malvor::bench::makeModelService (malvor::bench::makeCatalogue());
        auto presetState = std::make_shared<velmo::malvor::PresetState> (*models);
        malloc_trim (0);
        const auto before = heapInUse();
        state.ResumeTiming();
        const auto loaded = presetState->loadFromMemoryBlock (f.presetBytes);
        state.PauseTiming();
        bytes = heapInUse() - before;
        if (loaded != velmo::malvor::presetDone)
            state.SkipWithError ("the preset did not load");
        presetState.reset();
        models.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
}

/** A layout document of 1,000 views made into styled, laid-out components. */
void BM_LayoutOfViews (benchmark::State& state)
{
    auto& c = context();
    const int total = static_cast<int> (state.range (0));
    const auto document = malvor::bench::makeDocument (total);
    if (malvor::bench::countViews (document) != total)
    {
        state.SkipWithError ("the document does not have the wanted size");
        return;
    }

    measure (state, "bytesPerView", total, [&] { return std::shared_ptr<velmo::layout::Tree> (c.load (document)); });
}
} // namespace

BENCHMARK (BM_ViewModelNode)->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ParameterValueNode)->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FullPreset)->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LayoutOfViews)->Arg (1000)->Iterations (3)->Unit (benchmark::kMillisecond);
