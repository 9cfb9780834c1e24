// A preset of 40 expression assignments loaded while the expression-pedal browser is shown,
// in the running program over a simulated unit (run it under an X display: xvfb-run). A load
// is what the grid does when the unit sends a preset: "presetLoaded" false, then true; the
// browser drops its observers, collects both pedals' items, refreshes its lists once and
// observes the new program. Reported against one frame at 60 Hz (16.7 ms) as "ofFrame".
#include "support/BenchPreset.h"
#include "support/ProgramOnFirstUse.h"
#include "support/RepositoryCatalogue.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/expressionBrowser/ExpressionBrowserViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/program/InProcessProgram.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace malvor::bench
{
namespace
{
    constexpr double frameMs = 1000.0 / 60.0;
    constexpr int assignments = 40;

} // namespace

/** The program with one unit whose catalogue holds the bench models, its grid program filled
    with 4 chains of 8 models and 40 assigned parameters, and the browser open on the root. */
struct ExpressionProgram
{
    ExpressionProgram()
    {
        auto script = malvor::test::UnitConnection::bootable();
        script.catalogueBytes = gzipText (makeCatalogue());
        program.plug ("/dev/hidraw-a", script);
        program.start();
        if (! malvor::test::InProcessProgram::until ([&] { return program.isShowingMainScreen(); }))
            return;
        auto* main = velmo::malvor::common::getMainStateController();
        grid = main != nullptr ? main->getGridStateController() : nullptr;
        auto edited = grid != nullptr ? grid->getProgram() : nullptr;
        if (edited == nullptr)
            return;
        for (int c = edited->getNumChains(); c < numChains; ++c)
        {
            auto chain = edited->addChain();
            for (int column = 0; column < numColumns; ++column)
                chain->addModel()->assignModel (1001 + (c * numColumns + column) % numSlotModels);
        }
        int assigned = 0;
        for (int c = 0; c < edited->getNumChains() && assigned < assignments; ++c)
            for (int column = 0; column < numColumns && assigned < assignments; ++column)
                for (int p = 0; p < 5 && assigned < assignments; ++p, ++assigned)
                    if (auto parameter = edited->getChain (c)->getModel (column)->getParameter (p))
                    {
                        parameter->set ("expressionMin", 0.1);
                        parameter->set ("expressionMax", 0.9);
                        parameter->set ("expression", 1 + assigned % 2);
                    }
        gridModel = main->getMainModel()->getSubModel ("grid");
        gridModel->set ("expAssignmentSelected", true);
        browser = std::dynamic_pointer_cast<velmo::malvor::common::ExpressionBrowserViewController> (program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("expressionBrowserViewController.xml").attachedToRoot()));
        if (browser != nullptr)
            malvor::test::InProcessProgram::until ([&] { return browser->isViewLoaded() && browser->getExpressionBrowser() != nullptr; });
    }

    ~ExpressionProgram()
    {
        if (browser != nullptr && program.getRoot() != nullptr)
            program.getRoot()->removeChild (browser);
        browser.reset();
        gridModel.reset();
        program.shutdown();
    }

    size_t numItems() const
    {
        return browser != nullptr ? browser->getExpressionItems()[0].size() + browser->getExpressionItems()[1].size() : 0;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    velmo::malvor::common::GridStateController* grid = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::malvor::common::ExpressionBrowserViewController> browser;
};

ExpressionProgram& expressionProgram() { return programOnFirstUse<ExpressionProgram>(); }

void BM_LoadPresetWithBrowserShown (benchmark::State& state)
{
    auto& p = expressionProgram();
    if (p.browser == nullptr || p.browser->getExpressionBrowser() == nullptr)
    {
        state.SkipWithError ("the program did not show the expression browser");
        return;
    }
    double ms = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        p.gridModel->set ("presetLoaded", false);
        p.gridModel->set ("presetLoaded", true);
        ms += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }
    if (p.numItems() != (size_t) assignments)
        state.SkipWithError ("the browser did not list the 40 assignments");
    state.counters["items"] = (double) p.numItems();
    state.counters["ofFrame"] = ms / (double) state.iterations() / frameMs;
}

/** The part of a load that is the browser's own lists: collecting the items and refreshing the cells once. */
void BM_CollectItemsAndRefresh (benchmark::State& state)
{
    auto& p = expressionProgram();
    if (p.browser == nullptr || p.browser->getExpressionBrowser() == nullptr)
    {
        state.SkipWithError ("the program did not show the expression browser");
        return;
    }
    double ms = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        p.browser->updateExpressionItems();
        ms += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["items"] = (double) p.numItems();
    state.counters["ofFrame"] = ms / (double) state.iterations() / frameMs;
}

BENCHMARK (BM_LoadPresetWithBrowserShown)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_CollectItemsAndRefresh)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace malvor::bench

// The test helpers the in-process program waits with.
#include "support/TestSupport.cpp"
