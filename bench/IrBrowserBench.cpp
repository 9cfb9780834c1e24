// The IR list of an IR loader's panel in the running program over a simulated unit (run it under
// an X display: xvfb-run) whose library holds 2,000 user IRs: one keystroke in the list's search
// field (the shared "searchString" the field follows while typing), which searches the IRs'
// names, sorts them and rebuilds the list's rows, reported against one frame at 60 Hz (16.7 ms)
// as "ofFrame" (below 1: within the frame), with the IRs listed and the rows made (those in view).
#include "app/state/MainStateController.h"
#include "app/ui/grid/GridModelPanelViewController.h"
#include "app/ui/grid/GridViewController.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "app/ui/panels/IrLoaderPanelViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "app/model_repo/ModelRepoTestSupport.h"
#include "app/presets/PresetTestSupport.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include "support/ProgramOnFirstUse.h"

#include <benchmark/benchmark.h>

namespace malvor::bench
{
namespace
{
constexpr int irCount = 2000;
constexpr double frameMs = 1000.0 / 60.0;
using Library = malvor::test::SimulatedUnitLibrary;

/** The program with one unit holding the IRs and a dual IR loader at (0, 0), whose panel shows
    its IR list. */
struct Program
{
    Program()
    {
        juce::String loader ("<Category id=\"29\" name=\"IRLoaders\"><Model id=\"29003\" name=\"Dual\" blob=\"i\">");
        for (int i = 0; i < 24; ++i)
            loader << "<Parameter name=\"P" << i << "\" type=\"" << (i == 2 || i == 10 || i == 22 || i == 23 ? "string" : "float")
                   << "\" min=\"0\" max=\"10\"/>";
        loader << "</Model></Category></Models>";
        auto script = malvor::test::UnitConnection::bootable();
        const auto bytes = malvor::test::gzip (juce::String (malvor::test::presetCatalogue).replace ("</Models>", loader));
        script.catalogueBytes.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
        unit = program.plug ("/dev/hidraw-a", script);
        family.teach (*unit);
        library.stock();
        auto irs = library.folders (Library::impulseResponses).at ("local_ir_root");
        irs.clear_files();
        for (int i = 0; i < irCount; ++i)
            *irs.add_files() = Library::product ("CIR_" + std::to_string (i), "Room " + std::to_string (i));
        library.addFolder (Library::impulseResponses, irs);
        library.teach (*unit);
        program.start();
        if (! malvor::test::InProcessProgram::until ([&] { return program.isShowingMainScreen() && grid() != nullptr; }, 30000))
            return;
        velmo::malvor::common::getMainStateController()->getMainModel()->set ("selectedSection", 1);
        unit->send (family.reportRecall (std::nullopt, malvor::test::gridPresetMessage ([] (int row, int column) {
            return row == 0 && column == 0 ? malvor::test::modelMessage (29003, 26, 8) : ::Model();
        })));
        malvor::test::InProcessProgram::until ([&] { return grid() != nullptr && grid()->getGridModel()->get<bool> ("presetLoaded"); }, 30000);
        grid()->setSelectedSlot ({ 0, 0 });
        malvor::test::InProcessProgram::until ([&] { return browser() != nullptr && browser()->getEntries().size() == (size_t) irCount; }, 30000);
        velmo::malvor::common::IrLoaderPanelViewController::setIrListVisible (true);
        state = grid() != nullptr ? grid()->getGridModel()->getSubModel ("irBrowserModel") : nullptr;
    }

    ~Program() { program.shutdown(); }

    velmo::malvor::common::GridStateController* grid() const
    {
        auto* main = velmo::malvor::common::getMainStateController();
        return main != nullptr ? main->getGridStateController() : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::CustomIrBrowserViewController> browser() const
    {
        auto host = program.getRoot()->findDescendant (velmo::malvor::common::GridModelPanelViewController::defaultChildType);
        auto panel = std::dynamic_pointer_cast<velmo::malvor::common::GridModelPanelViewController> (host);
        auto loader = panel != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::IrLoaderPanelViewController> (panel->getPanel()) : nullptr;
        return loader != nullptr ? loader->getIrBrowser() : nullptr;
    }

    bool ready() const { return state != nullptr && browser() != nullptr && browser()->isViewAttached(); }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    malvor::test::SimulatedGridFamily family;
    std::shared_ptr<malvor::test::SimulatedUnit> unit;
    Library library;
    std::shared_ptr<velmo::mvc::ModelNode> state;
};

Program& program() { return programOnFirstUse<Program>(); }

/** The search text after one keystroke and after the next, in turn, so every iteration searches anew. */
const char* const texts[] = { "room 1", "room 12" };

void keystrokeSearchSortAndRebuild (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the IR loader's list");
        return;
    }
    double totalMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.state->set ("searchString", juce::String (texts[runs % 2]));
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        ++runs;
    }
    state.counters["ofFrame"] = totalMs / juce::jmax (1, runs) / frameMs;
    state.counters["listed"] = (double) p.browser()->getEntries().size();
    state.counters["rowsMade"] = (double) p.browser()->getIrList()->getCells().size();
    p.state->set ("searchString", juce::String());
}
} // namespace

BENCHMARK (keystrokeSearchSortAndRebuild)->Unit (benchmark::kMillisecond)->Iterations (40);
} // namespace malvor::bench

// The message-loop helpers the in-process program waits with.
#include "support/TestSupport.cpp"
