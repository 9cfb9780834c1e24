// The library's captures section in the running program over a simulated unit (run it under
// an X display: xvfb-run): the library root holding the limit of 2,048 captures, filtered by
// capture type and sorted by "Type", then the list rebuilt with its capture rows. Reported
// against one frame at 60 Hz (16.7 ms) as "ofFrame" (below 1: within the frame), with the rows
// the list holds after a rebuild ("rowsMade"): those shown and the list's margin only.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryCapturesViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/program/InProcessProgram.h"
#include "support/UnitCapturesLibrary.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include "support/ProgramOnFirstUse.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace malvor::bench
{
constexpr int captureCount = 2048;
constexpr double frameMs = 1000.0 / 60.0;
using Captures = velmo::malvor::common::DirectoryCapturesViewController;
using Library = malvor::test::SimulatedUnitLibrary;

/** The program with one unit holding a full captures library, the section open on the root. */
struct Program
{
    Program()
    {
        auto unit = program.plug ("/dev/hidraw-a");
        library.stock();
        auto vcs = library.folders (Library::captures).at ("local_vc_root");
        for (int i = 5; i <= captureCount; ++i)
            *vcs.add_files() = Library::product (Library::captureKey (i), ("Capture " + juce::String (i)).toStdString());
        library.addFolder (Library::captures, vcs);
        library.teach (*unit);
        program.start();
        if (! malvor::test::InProcessProgram::until ([&] { return program.isShowingMainScreen(); }))
            return;
        auto* main = velmo::malvor::common::getMainStateController();
        auto root = waitForCapturesLibrary (captureCount);
        if (main == nullptr || root == nullptr)
            return;
        // The unit's types, spread over the library.
        const char* const types[] { "Amp", "ComboAmp", "AmpCab", "Cab", "Pedal", "Fuzz", "Compressor", "Overdrive", "Default" };
        juce::Random random (104);
        for (const auto& item : root->getItems())
            item->set ("type", juce::String (types[random.nextInt (9)]));
        model = main->getMainModel()->getSubModel ("directory");
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        model->set ("sortModeCaptures", juce::String ("Type"));
        browser->set ("selectedCaptureItem", juce::String ("/treeRoot/VELMO CAPTURES/LIBRARY"));
        for (const char* name : { "captureFilterAmp", "captureFilterCab", "captureFilterPedal", "captureFilterFuzz" })
            browser->set<bool> (name, true);
        section = std::dynamic_pointer_cast<Captures> (program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryCapturesViewController.xml").attachedToRoot().asModal()));
        if (section != nullptr)
            malvor::test::InProcessProgram::until ([&] { return section->isViewAttached() && ! section->getCellModels().empty(); });
    }

    ~Program()
    {
        section.reset();
        program.shutdown();
    }

    bool ready() const { return section != nullptr && section->isViewAttached(); }

    /** The rows the list holds now. */
    int rows() const
    {
        int made = 0;
        for (size_t i = 0; i < section->getCellModels().size(); ++i)
            made += section->getCellAt (i) != nullptr ? 1 : 0;
        return made;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    Library library;
    std::shared_ptr<Captures> section;
    std::shared_ptr<velmo::mvc::ModelNode> model, browser;
};

Program& program() { return programOnFirstUse<Program>(); }

void BM_FilteredAndSortedByType (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the section");
        return;
    }
    double totalMs = 0.0, filterMs = 0.0;
    int rows = 0, runs = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.section->rebuildCellModels();
        const auto sorted = juce::Time::getMillisecondCounterHiRes();
        p.section->rebuildList();
        const auto end = juce::Time::getMillisecondCounterHiRes();
        totalMs += end - start;
        filterMs += sorted - start;
        state.PauseTiming();
        rows += p.rows();
        ++runs;
        state.ResumeTiming();
    }
    if (runs > 0)
    {
        state.counters["ofFrame"] = totalMs / runs / frameMs;
        state.counters["filterAndSortMs"] = filterMs / runs;
        state.counters["rowsMade"] = (double) rows / runs;
        state.counters["shown"] = (double) p.section->getCellModels().size();
        state.counters["library"] = (double) captureCount;
    }
}
BENCHMARK (BM_FilteredAndSortedByType)->Unit (benchmark::kMillisecond);
} // namespace malvor::bench

// The helpers the program support waits with.
#include "support/TestSupport.cpp"
