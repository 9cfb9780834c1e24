// The library screen in the running program over a simulated unit (run it under an X display:
// xvfb-run) whose library holds 2,000 presets in 100 setlists of 20: showing the directory with
// a setlist selected, the first time ("Cold": every document read and built once) and again
// after the cloud section was shown ("Warm"), and switching the sidebar to another setlist. Each
// is the time from the change to the rows made (the sections' queued refreshes run at once, no
// painting), reported against one frame at 60 Hz (16.7 ms) as "ofFrame" (below 1: within the
// frame), with the rows the presets list made ("cellsMade") beside the slots it lists ("slots").
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/List.h"

#include "support/LargePresetLibrary.h"
#include "support/ProgramOnFirstUse.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace malvor::bench
{
constexpr int setlistCount = 100;
constexpr int presetsPerSetlist = 20;
constexpr double frameMs = 1000.0 / 60.0;

juce::String setlistPath (int n) { return "/treeRoot/PRESETS/Setlist " + juce::String (n); }

/** The program with one unit holding the large library, on its main screen. */
struct Program
{
    Program()
    {
        auto unit = program.plug ("/dev/hidraw-a");
        library.stock();
        addLargePresetLibrary (library, setlistCount, presetsPerSetlist);
        library.teach (*unit);
        program.start();
        // The main screen settles once the intro has ended (its toast view is made just before).
        if (! malvor::test::InProcessProgram::until ([&] {
                return program.isShowingMainScreen() && program.getRoot()->findChild ("toastViewController") != nullptr;
            }))
            return;
        main = velmo::malvor::common::getMainStateController();
        if (main == nullptr)
            return;
        malvor::test::InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            return velmo::malvor::common::DirectoryTraverser::findFolderItemsByKey (directory.get(), setlistPath (setlistCount - 1)) != nullptr;
        });
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        browser->set ("selectedSidebarItem", juce::String ("presets"));
        browser->set ("selectedPresetItem", setlistPath (0));
    }

    ~Program() { program.shutdown(); }

    bool ready() const { return main != nullptr && browser != nullptr; }

    std::shared_ptr<velmo::malvor::common::DirectoryPresetsViewController> presets() const
    {
        auto screen = program.getRoot()->findDescendant ("directoryViewController");
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::DirectoryPresetsViewController> (
                                       screen->findChild ("directoryPresetsViewController"))
                                 : nullptr;
    }

    /** Whether the list has made a row's cell (not only bank headers). */
    static bool hasRows (const velmo::layout::NavigationList& list)
    {
        for (const auto& cell : list.getCells())
            if (cell->getIndexPath().second >= 0)
                return true;
        return false;
    }

    /** True once the presets list has rows: the queued refreshes of the screen and its
        children run from here, as the next loop turn would, and the loop runs in steps of at
        most 1 ms while the sections multiplexer has not switched yet. */
    bool settle()
    {
        attachedAt = 0.0;
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        for (;;)
        {
            if (auto screen = program.getRoot()->findDescendant ("directoryViewController"); screen != nullptr && screen->isViewAttached())
            {
                if (attachedAt == 0.0)
                    attachedAt = juce::Time::getMillisecondCounterHiRes();
                screen->runAsyncCallsNow();
                for (const auto& child : screen->getChildControllers())
                    child->runAsyncCallsNow();
                auto section = presets();
                auto* list = section != nullptr ? section->getList() : nullptr;
                if (list != nullptr && hasRows (*list))
                    return true;
            }
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
    }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    malvor::test::SimulatedUnitLibrary library;
    velmo::malvor::common::MainStateController* main = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
    /** When the last settle first found the screen attached. */
    double attachedAt = 0.0;
};

Program& program() { return programOnFirstUse<Program>(); }

void report (benchmark::State& state, double totalMs, int runs, const Program& p)
{
    if (runs == 0)
        return;
    auto section = p.presets();
    auto* list = section != nullptr ? section->getList() : nullptr;
    state.counters["ofFrame"] = totalMs / runs / frameMs;
    state.counters["cellsMade"] = list != nullptr ? (double) list->getNumCells() : 0.0;
    state.counters["slots"] = section != nullptr ? (double) section->getCellModels().size() : 0.0;
}

/** The directory shown, the setlist selected: from the start (no section shown while the grid's
    screen is missing), or from the cloud section. */
void showDirectory (benchmark::State& state, bool fromCloud)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not boot the unit");
        return;
    }
    double totalMs = 0.0, attachMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        if (fromCloud)
        {
            state.PauseTiming();
            p.main->getMainModel()->set<int> ("selectedSection", 2);
            malvor::test::InProcessProgram::until ([&] {
                auto cloud = p.program.getRoot()->findDescendant ("cloudViewController");
                return cloud != nullptr && cloud->isViewAttached();
            });
            state.ResumeTiming();
        }
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.main->showDirectory();
        const bool shown = p.settle();
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        attachMs += p.attachedAt - start;
        ++runs;
        if (! shown)
        {
            state.SkipWithError ("the directory showed no rows");
            return;
        }
    }
    report (state, totalMs, runs, p);
    // The part until the sections multiplexer has attached the screen.
    if (runs > 0)
        state.counters["attachOfFrame"] = attachMs / runs / frameMs;
}

void BM_ShowDirectoryCold (benchmark::State& state) { showDirectory (state, false); }
void BM_ShowDirectoryWarm (benchmark::State& state) { showDirectory (state, true); }

/** The sidebar moved from one setlist to the next, the directory shown. */
void BM_SwitchSetlist (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not boot the unit");
        return;
    }
    p.main->showDirectory();
    p.settle();
    double totalMs = 0.0, writeMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.browser->set ("selectedPresetItem", setlistPath (1 + runs % (setlistCount - 1)));
        const auto written = juce::Time::getMillisecondCounterHiRes();
        const bool shown = p.settle();
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        writeMs += written - start;
        ++runs;
        if (! shown)
        {
            state.SkipWithError ("the setlist showed no rows");
            return;
        }
    }
    report (state, totalMs, runs, p);
    // The part spent in the write itself: the observers that run at once (the sidebar's tree,
    // this screen's choice of sections, the section's reload).
    if (runs > 0)
        state.counters["writeOfFrame"] = writeMs / runs / frameMs;
}

BENCHMARK (BM_ShowDirectoryCold)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ShowDirectoryWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SwitchSetlist)->Unit (benchmark::kMillisecond);
} // namespace malvor::bench

// The helpers the program support waits with.
#include "support/TestSupport.cpp"
