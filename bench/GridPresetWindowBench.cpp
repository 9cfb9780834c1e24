// The grid preset window in the running program over a simulated unit (run it under an X
// display: xvfb-run) whose library holds 2,000 user presets in eight setlists: one keystroke in
// the window's search (the "searchText" the search field writes), which searches every folder
// and rebuilds the list, and the rebuild of a setlist's 256 slots in 32 banks; each reported
// against one frame at 60 Hz (16.7 ms) as "ofFrame" (below 1: within the frame), with the hits
// listed and the rows made (those in view).
#include "app/state/MainStateController.h"
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/List.h"

#include "support/ProgramOnFirstUse.h"

#include <benchmark/benchmark.h>

namespace malvor::bench
{
namespace
{
constexpr int setlistCount = 8;
constexpr int presetsPerSetlist = 250;
constexpr double frameMs = 1000.0 / 60.0;
using Library = malvor::test::SimulatedUnitLibrary;
using Window = velmo::malvor::common::GridPresetWindowViewController;

/** The program with one unit whose setlists "Set 0" to "Set 7" hold 250 presets each, and the
    grid preset window open on "Set 0". */
struct Program
{
    Program()
    {
        unit = program.plug ("/dev/hidraw-a", malvor::test::UnitConnection::bootable());
        family.teach (*unit);
        library.stock();
        for (int s = 0; s < setlistCount; ++s)
        {
            const auto name = "Set " + std::to_string (s);
            const auto key = "/media/p4/Presets/" + name;
            Library::FolderInfo folder;
            folder.set_key (key);
            folder.set_name (name);
            folder.set_parent_key ("presets");
            for (int i = 0; i < presetsPerSetlist; ++i)
                *folder.add_files() = Library::product (key + "/Tone " + std::to_string (i) + ".pb",
                                                        "Tone " + std::to_string (s * presetsPerSetlist + i), i);
            library.addFolder (Library::presets, folder);
        }
        library.teach (*unit);
        program.start();
        if (! malvor::test::InProcessProgram::until ([&] { return program.isShowingMainScreen() && browser() != nullptr; }, 30000))
            return;
        browser()->set ("selectedItem", juce::String (Window::presetsPath) + "Set 0");
        Window::showPresetWindow (*program.getRoot(), false, false, 0);
        malvor::test::InProcessProgram::until ([&] { return window() != nullptr && window()->isViewAttached() && window()->getNumSections() > 0; },
                                               30000);
    }

    ~Program() { program.shutdown(); }

    velmo::mvc::ModelNode* browser() const
    {
        auto* main = velmo::malvor::common::getMainStateController();
        auto model = main != nullptr && main->getMainModel() != nullptr ? main->getMainModel()->getSubModel ("gridPresetBrowser") : nullptr;
        return model.get();
    }

    std::shared_ptr<Window> window() const { return program.getRoot() != nullptr ? Window::findPresetWindow (*program.getRoot()) : nullptr; }

    bool ready() const { return browser() != nullptr && window() != nullptr && window()->getPresetsList() != nullptr; }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    malvor::test::SimulatedGridFamily family;
    std::shared_ptr<malvor::test::SimulatedUnit> unit;
    Library library;
};

Program& program() { return programOnFirstUse<Program>(); }

/** The search text after one keystroke and after the next, in turn, so every iteration searches anew. */
const char* const texts[] = { "tone 1", "tone 12" };

void searchKeystroke (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the grid preset window");
        return;
    }
    p.browser()->set ("selectedItem", juce::String (Window::searchPath));
    double totalMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.browser()->set ("searchText", juce::String (texts[runs % 2]));
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        ++runs;
    }
    int hits = 0;
    for (int s = 0; s < p.window()->getNumSections(); ++s)
        hits += p.window()->getNumRows (s);
    state.counters["ofFrame"] = totalMs / juce::jmax (1, runs) / frameMs;
    state.counters["listed"] = (double) hits;
    state.counters["rowsMade"] = (double) p.window()->getPresetsList()->getCells().size();
    p.browser()->set ("searchText", juce::String());
}

void setlistRebuild (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the grid preset window");
        return;
    }
    p.browser()->set ("selectedItem", juce::String (Window::presetsPath) + "Set 1");
    double totalMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.window()->rebuildBrowserList();
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        ++runs;
    }
    state.counters["ofFrame"] = totalMs / juce::jmax (1, runs) / frameMs;
    state.counters["slots"] = (double) (p.window()->getNumSections() * p.window()->getNumRows (0));
    state.counters["rowsMade"] = (double) p.window()->getPresetsList()->getCells().size();
}
} // namespace

BENCHMARK (searchKeystroke)->Unit (benchmark::kMillisecond)->Iterations (40);
BENCHMARK (setlistRebuild)->Unit (benchmark::kMillisecond)->Iterations (40);
} // namespace malvor::bench

// The message-loop helpers the in-process program waits with.
#include "support/TestSupport.cpp"
