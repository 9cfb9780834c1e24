// The model browser in the running program over a simulated unit (run it under an X display:
// xvfb-run), the unit's catalogue the repository bench's 500 models and its library 500
// captures. Three things the user waits for, each reported against one frame at 60 Hz (16.7 ms)
// as "ofFrame" (below 1: within the frame):
// - opening the browser with a full slot selected, from its load to its first filled lists;
// - a keystroke in the captures' search field, the library shown;
// - "Apply" in the capture filter window, the filters in force changing.
// "observers" is what the open browser observes of the models.
#include "support/BenchPreset.h"
#include "support/ProgramOnFirstUse.h"
#include "support/RepositoryCatalogue.h"
#include "support/UnitCapturesLibrary.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/modelBrowser/CapturesList.h"
#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/modelBrowser/DeviceBrowserState.h"
#include "app/ui/modelBrowser/DeviceBrowserViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/List.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace malvor::bench
{
namespace
{
    constexpr double frameMs = 1000.0 / 60.0;
    constexpr int captureCount = 500;
    constexpr int slotModelId = 100000; // the catalogue's first guitar amp
    constexpr int capturesCategory = 2;
    using Browser = velmo::malvor::common::DeviceBrowserViewController;
    using Library = malvor::test::SimulatedUnitLibrary;

    /** The bench catalogue with the capture models in the capture group and the models every
        chain holds. */
    juce::String browserCatalogue()
    {
        juce::String captures;
        for (const char* id : { "14000", "14001" })
            captures << "<Model id=\"" << id << "\" name=\"Capture " << id << "\" blob=\"c\"><Parameter name=\"KEY\" type=\"string\"/></Model>";
        return makeRepositoryCatalogue()
            .replace ("<Category id=\"3\" name=\"Velmo Capture\">", "<Category id=\"14\" name=\"Velmo Capture\">" + captures)
            .replace ("</Models>", fixedRoleCategory() + "</Models>");
    }


    /** Runs the message loop until the condition holds, checking between messages. */
    bool waitFor (const std::function<bool()>& condition, double limitMs = 10000.0)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + limitMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
        }
        return true;
    }
} // namespace

/** The program with one unit whose catalogue holds the 500 models and whose library holds the
    500 captures, slot (0, 0) holding an amp and selected. */
struct BrowserProgram
{
    BrowserProgram()
    {
        auto script = malvor::test::UnitConnection::bootable();
        script.catalogueBytes = gzipText (browserCatalogue());
        auto unit = program.plug ("/dev/hidraw-a", script);
        library.stock();
        auto vcs = library.folders (Library::captures).at ("local_vc_root");
        for (int i = vcs.files_size() + 1; i <= captureCount; ++i)
            *vcs.add_files() = Library::product (Library::captureKey (i), ("Capture " + juce::String (i)).toStdString());
        library.addFolder (Library::captures, vcs);
        library.teach (*unit);
        program.start();
        // The shell settled: once the intro is over it sets the root's children up again.
        if (! malvor::test::InProcessProgram::until ([&] { return program.isShowingMainScreen() && program.getRoot()->findChild ("toastViewController") != nullptr; }))
            return;
        malvor::test::drainMessageQueue();
        auto* main = velmo::malvor::common::getMainStateController();
        grid = main != nullptr ? main->getGridStateController() : nullptr;
        if (grid == nullptr || ! malvor::test::InProcessProgram::until ([&] { return grid->getProgram() != nullptr; }))
            return;

        // The unit's capture versions and types, spread over the library.
        auto root = waitForCapturesLibrary (captureCount);
        if (root == nullptr)
            return;
        const char* const types[] { "Amp", "ComboAmp", "AmpCab", "Cab", "Pedal", "Fuzz", "Compressor", "Overdrive", "Default" };
        juce::Random random (90);
        for (const auto& item : root->getItems())
        {
            item->set ("type", juce::String (types[random.nextInt (9)]));
            item->set ("version", 1 + random.nextInt (2));
        }

        auto edited = grid->getProgram();
        auto chain = edited->getNumChains() > 0 ? edited->getChain (0) : edited->addChain();
        auto slot = chain->getNumModels() > 0 ? chain->getModel (0) : chain->addModel();
        slot->assignModel (slotModelId);
        gridModel = main->getMainModel()->getSubModel ("grid");
        grid->setSelectedSlot ({ 0, 0 });
        ready = open();
    }

    ~BrowserProgram()
    {
        close();
        gridModel.reset();
        program.shutdown();
    }

    bool hasFilledLists() const
    {
        auto* lists = browser != nullptr && browser->getListsState() != nullptr ? browser->getListsState()->getMultiList() : nullptr;
        return lists != nullptr && lists->getNumLists() > 0 && lists->getList (0) != nullptr && ! lists->getList (0)->getCells().empty();
    }

    /** Makes the browser from its definition and waits for its first filled lists. */
    bool open()
    {
        browser = std::dynamic_pointer_cast<Browser> (program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("deviceBrowserViewController.xml").attachedToRoot()));
        return browser != nullptr && waitFor ([this] { return hasFilledLists(); });
    }

    void close()
    {
        if (browser != nullptr && program.getRoot() != nullptr)
            program.getRoot()->removeChild (browser);
        browser.reset();
        malvor::test::drainMessageQueue();
    }

    /** The captures category in the LIBRARY view, unfiltered: every capture in one section. */
    bool showLibrary()
    {
        filter()->set ("searchString", juce::String());
        filter()->set ("captureFilterVersion", 0);
        filter()->set ("fuzz", false);
        grid->setSelectedDevice (capturesCategory);
        gridModel->set ("captureLibrarySelectedDeviceBrowser", true);
        malvor::test::drainMessageQueue();
        return shownCaptures() == captureCount;
    }

    size_t shownCaptures() const
    {
        auto& captures = browser->getDeviceBrowserState()->getCapturesList();
        size_t shown = 0;
        for (int i = 0; i < captures.getNumSections(); ++i)
            if (auto* section = captures.getSection (i))
                shown += section->items.size();
        return shown;
    }

    std::shared_ptr<velmo::mvc::ModelNode> filter() const { return gridModel->getSubModel ("filterCaptures"); }

    juce::ScopedJuceInitialiser_GUI juce;
    malvor::test::InProcessProgram program;
    Library library;
    velmo::malvor::common::GridStateController* grid = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<Browser> browser;
    bool ready = false;
};

BrowserProgram& browserProgram() { return programOnFirstUse<BrowserProgram>(); }

void BM_OpenTheBrowserOnASelectedSlot (benchmark::State& state)
{
    auto& p = browserProgram();
    if (! p.ready)
    {
        state.SkipWithError ("the program did not show the model browser");
        return;
    }
    p.grid->resetSelectedDevice();
    p.gridModel->set ("captureLibrarySelectedDeviceBrowser", false);
    p.grid->setSelectedSlot ({ 0, 0 });
    double ms = 0.0;
    for (auto _ : state)
    {
        p.close();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const bool filled = p.open();
        const auto took = juce::Time::getMillisecondCounterHiRes() - start;
        if (! filled)
        {
            state.SkipWithError ("an opened browser did not fill its lists");
            return;
        }
        state.SetIterationTime (took / 1000.0);
        ms += took;
    }
    // The slot's category is the one shown.
    state.counters["slotCategory"] = (double) p.gridModel->get<int> ("selectedDevice");
    state.counters["observers"] = (double) p.browser->getNumModelObservers();
    state.counters["ofFrame"] = ms / (double) state.iterations() / frameMs;
}

void BM_SearchKeystrokeInTheLibrary (benchmark::State& state)
{
    auto& p = browserProgram();
    if (! p.ready || ! p.showLibrary())
    {
        state.SkipWithError ("the program did not show the captures library");
        return;
    }
    auto field = p.browser->getComponent ("deviceBrowserSearchField");
    // A keystroke, then the one that takes it back.
    const juce::String texts[] { "Capture 4", "Capture 42" };
    double ms = 0.0;
    size_t shown = 0;
    int typed = 0;
    for (auto _ : state)
    {
        const auto before = p.browser->getNumDeviceListRebuilds();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.browser->performAction ("searchDevice", { field.get(), texts[typed++ % 2] });
        const bool rebuilt = waitFor ([&] { return p.browser->getNumDeviceListRebuilds() > before; });
        const auto took = juce::Time::getMillisecondCounterHiRes() - start;
        if (! rebuilt)
        {
            state.SkipWithError ("a keystroke did not rebuild the lists");
            return;
        }
        state.SetIterationTime (took / 1000.0);
        ms += took;
        shown += p.shownCaptures();
    }
    p.browser->performAction ("searchDevice", { field.get(), juce::String() });
    malvor::test::drainMessageQueue();
    state.counters["shownCaptures"] = (double) shown / (double) state.iterations();
    state.counters["ofFrame"] = ms / (double) state.iterations() / frameMs;
}

void BM_ApplyTheCaptureFilter (benchmark::State& state)
{
    auto& p = browserProgram();
    if (! p.ready || ! p.showLibrary())
    {
        state.SkipWithError ("the program did not show the captures library");
        return;
    }
    double ms = 0.0;
    size_t shown = 0;
    int applied = 0;
    for (auto _ : state)
    {
        double took = 0.0;
        {
            // The window opened and its choices made: version 2 fuzzes, then everything again.
            p.browser->performAction ("openDeviceFilterModal", { nullptr, juce::var() });
            auto dialog = p.browser->getFilterDevicesModal();
            waitFor ([&] { return dialog == nullptr || dialog->isViewLoaded(); });
            auto* apply = dialog != nullptr ? dynamic_cast<juce::Button*> (dialog->getComponent ("deviceBrowserFilterApplyButton").get()) : nullptr;
            if (apply == nullptr || ! apply->onClick)
            {
                state.SkipWithError ("the filter window has no Apply button");
                return;
            }
            const bool narrow = applied++ % 2 == 0;
            p.filter()->set ("nextCaptureFilterVersion", narrow ? 2 : 0);
            p.filter()->set ("nextFuzz", narrow);
            const auto start = juce::Time::getMillisecondCounterHiRes();
            apply->onClick();
            took = juce::Time::getMillisecondCounterHiRes() - start;
        }
        state.SetIterationTime (took / 1000.0);
        ms += took;
        shown += p.shownCaptures();
        if (! waitFor ([&] { return p.browser->getFilterDevicesModal() == nullptr; }))
        {
            state.SkipWithError ("the filter window did not close on Apply");
            return;
        }
        malvor::test::drainMessageQueue();
    }
    state.counters["shownCaptures"] = (double) shown / (double) state.iterations();
    state.counters["ofFrame"] = ms / (double) state.iterations() / frameMs;
}

BENCHMARK (BM_OpenTheBrowserOnASelectedSlot)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (BM_SearchKeystrokeInTheLibrary)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (BM_ApplyTheCaptureFilter)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace malvor::bench

// The test helpers the in-process program waits with.
#include "support/TestSupport.cpp"
