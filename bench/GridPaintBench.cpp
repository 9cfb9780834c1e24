// One full repaint of a 4 x 8 grid with every slot filled (a block picture, a top text, every
// fourth slot bypassed, a load meter on the first chain, the decoration pictures set), painted
// by the software renderer into a 784 x 376 image, with the shipped "grid" style. The limit is
// one frame at 60 Hz: "ofFrame" is the time of one repaint divided by 16.7 ms.

#include "app/ui/layout/grid/Grid.h"
#include "support/GridLooks.h"
#include "support/ShippedSkinLayout.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int width = 784, height = 376;
constexpr double frameMs = 1000.0 / 60.0;

struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::grid::State state; // outlives the grid, whose pairs unregister from it
    malvor::bench::ShippedSkinLayout layout { "gridBench.xml", width, height,
                                              R"(<grid name="grid" styleName="grid" bounds="rx:0px, ry:0px, w:784px, h:376px"/>)" };
    std::shared_ptr<velmo::layout::Grid> grid = layout.get<velmo::layout::Grid> ("grid");
    juce::Image canvas { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };

    Context()
    {
        if (grid == nullptr)
            return;
        grid->setBounds (0, 0, width, height);
        grid->setState (&state);
        grid->setup (4, 8);
        fill();
    }

    void fill()
    {
        malvor::test::setDecorationPictures (*grid);
        grid->setSplitPointImages (*velmo::layout::grid::PointImageSet::fromPictures ("splitPoint"));
        grid->setMixPointImages (*velmo::layout::grid::PointImageSet::fromPictures ("mixPoint"));
        grid->setSplitPosition (0, 2);
        grid->setMixPosition (0, 6);
        for (int chain = 0; chain < 4; ++chain)
        {
            grid->setChainOccupancy ((unsigned long) chain, true, true);
            grid->setChainInputConnected ((unsigned long) chain, true);
            grid->setChainOutputConnected ((unsigned long) chain, true);
            grid->setInputPortName ((unsigned long) chain, "In " + juce::String (chain + 1));
            grid->setOutputPortName ((unsigned long) chain, "Out " + juce::String (chain + 1));
            for (int slot = 0; slot < 8; ++slot)
            {
                const velmo::IndexPath at { chain, slot };
                grid->setSlotHasModel (at, true);
                grid->setSlotIcon (at, malvor::test::ringBlockStyle());
                grid->setSlotBypassed (at, slot % 4 == 3);
                if (chain == 0)
                {
                    grid->setSlotCpuLoad (at, 0.1f * (float) (slot + 1));
                    grid->setSlotCpuLoadVisible (at, true);
                }
            }
        }
        grid->setSlotSelected ({ 1, 1 }, true);
        grid->setSlotModelMissing ({ 2, 3 }, true);
        grid->setSlotIsCapture ({ 3, 4 }, true);
    }
};

Context& context()
{
    static Context c;
    return c;
}

void BM_GridFullRepaint (benchmark::State& state)
{
    auto& c = context();
    if (c.grid == nullptr)
    {
        state.SkipWithError ("the grid did not load");
        return;
    }
    double totalMs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            juce::Graphics g (c.canvas);
            g.fillAll (juce::Colours::transparentBlack);
            c.grid->paintEntireComponent (g, true);
        }
        totalMs += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (c.canvas.getPixelAt (98, 43));
    }
    state.counters["ofFrame"] = totalMs / (double) state.iterations() / frameMs;
}
BENCHMARK (BM_GridFullRepaint)->Unit (benchmark::kMillisecond);
} // namespace
