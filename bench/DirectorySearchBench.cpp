// The library's search in the running program over a simulated unit (run it under an X display:
// xvfb-run) whose library holds 2,000 presets in 100 setlists of 20, 2,048 captures and 2,048
// impulse responses: one keystroke's suggestions (the four searches over every kind, as the
// search field runs them when "nextSearchText" changes) and one rebuild of the search results
// for a new text (its four searches and the list's rows), each reported against one frame at
// 60 Hz (16.7 ms) as "ofFrame" (below 1: within the frame), with the suggestions found, the
// results listed and the result cells the rebuild made ("cellsMade", the rows in view only).
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySearchFieldViewController.h"
#include "app/ui/directory/DirectorySearchViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include "support/ProgramOnFirstUse.h"
#include "support/LargePresetLibrary.h"

#include <benchmark/benchmark.h>

namespace malvor::bench
{
namespace
{
constexpr int setlistCount = 100;
constexpr int presetsPerSetlist = 20;
constexpr int mediaCount = 2048;
constexpr double frameMs = 1000.0 / 60.0;
using Library = malvor::test::SimulatedUnitLibrary;


/** The program with one unit holding the large library, its search shown. */
struct Program
{
    Program()
    {
        auto unit = program.plug ("/dev/hidraw-a");
        library.stock();
        addLargePresetLibrary (library, setlistCount, presetsPerSetlist);
        auto captures = library.folders (Library::captures).at ("local_vc_root");
        captures.clear_files();
        for (int i = 0; i < mediaCount; ++i)
            *captures.add_files() = Library::product (Library::captureKey (i + 1), "Capture Preset " + std::to_string (i));
        library.addFolder (Library::captures, captures);
        auto irs = library.folders (Library::impulseResponses).at ("local_ir_root");
        irs.clear_files();
        for (int i = 0; i < mediaCount; ++i)
            *irs.add_files() = Library::product ("ir-" + std::to_string (i), "Room Preset " + std::to_string (i));
        library.addFolder (Library::impulseResponses, irs);
        library.teach (*unit);
        program.start();
        if (! malvor::test::InProcessProgram::until ([&] {
                return program.isShowingMainScreen() && program.getRoot()->findChild ("toastViewController") != nullptr;
            }))
            return;
        main = velmo::malvor::common::getMainStateController();
        if (main == nullptr)
            return;
        malvor::test::InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            return velmo::malvor::common::DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/Setlist 99") != nullptr;
        }, 30000);
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        browser->set ("searchType", juce::String ("presets"));
        browser->set ("selectedSidebarItem", juce::String ("search"));
        browser->set ("selectedSearchItem", juce::String ("/treeRoot/SEARCH/presets"));
        main->showDirectory();
        malvor::test::InProcessProgram::until ([&] { return search() != nullptr && search()->isViewAttached() && field() != nullptr; });
    }

    ~Program() { program.shutdown(); }

    bool ready() const { return main != nullptr && browser != nullptr && search() != nullptr && field() != nullptr; }

    std::shared_ptr<velmo::malvor::common::DirectorySearchViewController> search() const
    {
        auto screen = program.getRoot()->findDescendant ("directoryViewController");
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::DirectorySearchViewController> (
                                       screen->findChild ("directorySearchViewController"))
                                 : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::DirectorySearchFieldViewController> field() const
    {
        auto sidebar = program.getRoot()->findDescendant ("directoryBrowserViewController");
        return sidebar != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::DirectorySearchFieldViewController> (
                                        sidebar->findChild ("searchFieldViewController"))
                                  : nullptr;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    Library library;
    velmo::malvor::common::MainStateController* main = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
};

Program& program() { return programOnFirstUse<Program>(); }

/** Two texts in turn, so that every iteration is a new search. */
const char* const texts[] = { "preset 5", "preset 7" };

/** Writes the browser property with the two texts in turn, timing each write (the observers
    it runs are the whole work), and reports it against one frame. */
bool timeTextWrites (benchmark::State& state, Program& p, const char* property)
{
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the search");
        return false;
    }
    double totalMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.browser->set (property, juce::String (texts[runs % 2]));
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        ++runs;
    }
    state.counters["ofFrame"] = totalMs / juce::jmax (1, runs) / frameMs;
    return true;
}

void keystrokeSuggestions (benchmark::State& state)
{
    auto& p = program();
    if (timeTextWrites (state, p, "nextSearchText"))
        state.counters["suggestions"] = (double) p.field()->getSuggestions().size();
}

void resultRebuild (benchmark::State& state)
{
    auto& p = program();
    if (! timeTextWrites (state, p, "searchText"))
        return;
    auto search = p.search();
    int results = 0;
    for (const auto& section : search->getDisplayedSections())
        results += (int) section.results.size();
    state.counters["results"] = results;
    state.counters["cellsMade"] = search->getNumCellsMade();
}
} // namespace

BENCHMARK (keystrokeSuggestions)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (resultRebuild)->Unit (benchmark::kMillisecond)->Iterations (20);
} // namespace malvor::bench

// The message-loop helpers the in-process program waits with.
#include "support/TestSupport.cpp"
