// Start-up of the interface: the Manager building the hand-written interface of the boot
// tests' fixtures (root definition, its view, one child panel, skins, tooltip window, key
// mappings) into a 1064 x 758 content, then painting its first frame; and a whole reload
// (the view cache emptied, teardown, build, re-layout, styles re-read, re-skin, repaint).
// The first frame is wanted within one second. Beside them, the shipped root (the program's
// own documents, skins and screens, as the executable loads them) to its first frame, and a
// bare JUCE window of the same size to its first frame, the floor under any interface.

#include "framework/manager_boot/BootFixtures.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "velmo_application/Application.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component content;
    std::unique_ptr<malvor::test::BootFixtures> fixtures;
    std::unique_ptr<velmo::mvc::Manager> manager;

    Context()
    {
        velmo::mvc::registerFrameworkTypes();
        fixtures = std::make_unique<malvor::test::BootFixtures>();
        malvor::test::BootFixtures::configure();
        content.setBounds (0, 0, 1064, 758);
        manager = std::make_unique<velmo::mvc::Manager>();
        manager->loadApplicationModel();
    }

    ~Context()
    {
        manager->unloadUserInterface();
        manager.reset();
        fixtures.reset();
    }
};

/** The fixtures are the boot tests' files, found from the repository root or MALVOR_SOURCE_DIR:
    without them the benchmark says so and ends before it starts anything. */
void requireFixtures()
{
    const auto folder = malvor::test::BootFixtures::fixtureFolder();
    if (folder.isDirectory())
        return;
    std::cerr << "bench_StartupBench: run it from the repository root, or set MALVOR_SOURCE_DIR to it ("
              << folder.getFullPathName() << " is not there)." << std::endl;
    std::exit (2);
}

Context& context()
{
    requireFixtures();
    static Context c;
    return c;
}

void BM_LoadUserInterfaceToFirstFrame (benchmark::State& state)
{
    auto& c = context();
    for (auto _ : state)
    {
        c.manager->loadUserInterface (nullptr, nullptr, c.content);
        benchmark::DoNotOptimize (c.content.createComponentSnapshot (c.content.getLocalBounds()));
        state.PauseTiming();
        if (c.manager->getRootViewController() == nullptr)
            state.SkipWithError ("the fixture interface did not boot");
        c.manager->unloadUserInterface();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_LoadUserInterfaceToFirstFrame)->Unit (benchmark::kMillisecond);

void BM_ReloadUserInterface (benchmark::State& state)
{
    auto& c = context();
    c.manager->loadUserInterface (nullptr, nullptr, c.content);
    for (auto _ : state)
    {
        c.manager->reloadUserInterface();
        benchmark::DoNotOptimize (c.manager->getRootViewController());
    }
    if (c.manager->getRootViewController() == nullptr)
        state.SkipWithError ("the fixture interface did not boot");
    c.manager->unloadUserInterface();
}
BENCHMARK (BM_ReloadUserInterface)->Unit (benchmark::kMillisecond);

void BM_ShippedRootToFirstFrame (benchmark::State& state)
{
    auto& c = context();
    c.manager->unloadUserInterface();
    static const bool registered = (velmo::malvor::registerApplicationTypes(), true);
    (void) registered;
    velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
    velmo::mvc::Configuration::resetInstance(); // the embedded configuration from here on
    velmo::layout::SizeSelector sizes;
    velmo::mvc::Manager shipped;
    for (auto _ : state)
    {
        shipped.loadUserInterface (&sizes, nullptr, c.content);
        benchmark::DoNotOptimize (c.content.createComponentSnapshot (c.content.getLocalBounds()));
        state.PauseTiming();
        if (shipped.getRootViewController() == nullptr)
            state.SkipWithError ("the shipped interface did not boot");
        shipped.unloadUserInterface();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_ShippedRootToFirstFrame)->Unit (benchmark::kMillisecond);

void BM_BareJuceWindowToFirstFrame (benchmark::State& state)
{
    context();
    struct Black final : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };
    for (auto _ : state)
    {
        juce::DocumentWindow window ("Pentar Malvor Control", juce::Colours::black, juce::DocumentWindow::allButtons, false);
        Black content;
        content.setSize (1064, 758);
        window.setContentNonOwned (&content, true);
        benchmark::DoNotOptimize (window.createComponentSnapshot (window.getLocalBounds()));
        window.clearContentComponent();
    }
}
BENCHMARK (BM_BareJuceWindowToFirstFrame)->Unit (benchmark::kMillisecond);
} // namespace

// The repository folder the boot fixtures read their documents from.
#include "support/TestSupport.cpp"
