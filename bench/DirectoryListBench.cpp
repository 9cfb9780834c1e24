// A library section's list rebuild in the running program over a simulated unit (run it under
// an X display: xvfb-run): a downloads folder of 2,000 presets, re-sorted by Name, Date and
// Author and with the direction flipped, then the list rebuilt with its preset rows. Each is
// reported against one frame at 60 Hz (16.7 ms) as "ofFrame" (below 1: within the frame), with
// the rows the list made per rebuild ("rowsMade"): those shown and the list's margin only.
#include "app/state/MainStateController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/FixtureDocumentFolder.h"
#include "support/PresetRowsSection.h"
#include "support/ProgramOnFirstUse.h"
#include "support/program/InProcessProgram.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"


#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace malvor::bench
{
constexpr int presetCount = 2000;
constexpr double frameMs = 1000.0 / 60.0;

/** The downloads folder of the presets section, its rows made as that section makes them. */
class DownloadsListSection final : public malvor::test::PresetRowsSection
{
public:
    using PresetRowsSection::PresetRowsSection;

    juce::String getSortModePropertyName() override { return "sortModePresetsDownloads"; }
    bool isDownloadsFolder() override { return true; }
    Items getItemModels() override
    {
        juce::Random random (97);
        for (int i = (int) items.size(); i < presetCount; ++i)
        {
            const int n = random.nextInt (presetCount * 4);
            items.push_back (preset ({ { "name", "Preset " + juce::String (n) }, { "author", "Author " + juce::String (n % 97) },
                                       { "date", (juce::int64) 1600000000000LL + (juce::int64) random.nextInt (1 << 30) * 1000 },
                                       { "isSaved", true }, { "isDownloads", true } }));
        }
        return items;
    }

    /** The re-sort and the rebuild a change of the sort mode runs; the time of each half. */
    void resortAndRebuild()
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        rebuildCellModels();
        const auto sorted = juce::Time::getMillisecondCounterHiRes();
        rebuildList();
        sortMs += sorted - start;
        listMs += juce::Time::getMillisecondCounterHiRes() - sorted;
    }

    double sortMs = 0.0, listMs = 0.0;

};

constexpr char downloadsListSectionType[] = "downloadsListSectionViewController";

/** The program with one unit, the section open on the root. */
struct Program
{
    Program()
    {
        documents.emplace();
        documents->add ("downloadsListViewController.xml", R"(
            <downloadsListSectionViewController name="downloadsListViewController" layout="downloadsListView.xml" view="applicationView"/>)");
        documents->add ("downloadsListView.xml", R"(
            <layout><view name="downloadsListView" styleName="N34View" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
              <directoryEntryBrowser name="directoryEntryBrowserNoBanks" styleName="directoryEntryBrowser" collapsable="false"
                                     maxWidth="784" bounds="rx:0px, ry:52px, w:784px, h:626px"/>
            </subviews></view></layout>)");
        program.plug ("/dev/hidraw-a");
        program.start();
        // The end of the intro closes every modal: the section opens after it (its toast view is
        // made just before), or the first time the loop runs it would be closed.
        if (! malvor::test::InProcessProgram::until ([&] {
                return program.isShowingMainScreen() && program.getRoot()->findChild ("toastViewController") != nullptr;
            }))
            return;
        auto made = program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("downloadsListViewController.xml").attachedToRoot().asModal());
        section = std::dynamic_pointer_cast<DownloadsListSection> (made);
        if (section != nullptr)
            malvor::test::InProcessProgram::until ([&] { return section->isViewAttached() && section->getCellModels().size() == presetCount; });
        // The section's own documents are read: the program searches no folders on disk, and
        // neither should the rows' layouts while they are timed.
        documents.reset();
        auto* main = velmo::malvor::common::getMainStateController();
        directory = main != nullptr ? main->getMainModel()->getSubModel ("directory") : nullptr;
    }

    ~Program()
    {
        section.reset();
        program.shutdown();
    }

    bool ready() const { return section != nullptr && directory != nullptr && section->isViewAttached(); }

    juce::ScopedJuceInitialiser_GUI juce;
    std::optional<malvor::test::FixtureDocumentFolder> documents;
    malvor::test::InProcessProgram program;
    std::shared_ptr<DownloadsListSection> section;
    std::shared_ptr<velmo::mvc::ModelNode> directory;
};

Program& program() { return programOnFirstUse<Program>(); }

/** Sort mode and direction for each run; flip alternates the direction every run. */
void rebuild (benchmark::State& state, const char* mode, bool flip)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the section");
        return;
    }
    p.directory->set ("sortModePresetsDownloads", juce::String (mode));
    p.directory->set ("sortModeIsDescending", false);
    p.section->resortAndRebuild();
    p.section->sortMs = p.section->listMs = 0.0;
    double totalMs = 0.0;
    int rows = 0, runs = 0;
    bool descending = false;
    for (auto _ : state)
    {
        if (flip)
        {
            state.PauseTiming();
            descending = ! descending;
            p.directory->set ("sortModeIsDescending", descending);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1); // the model's own reactions, untimed
            state.ResumeTiming();
        }
        p.section->rowsMade = 0;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.section->resortAndRebuild();
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        rows += p.section->rowsMade;
        ++runs;
    }
    if (runs > 0)
    {
        state.counters["ofFrame"] = totalMs / runs / frameMs;
        state.counters["rowsMade"] = (double) rows / runs;
        state.counters["items"] = (double) p.section->getCellModels().size();
        state.counters["sortMs"] = p.section->sortMs / (runs + 1);
        state.counters["listMs"] = p.section->listMs / (runs + 1);
    }
}

void BM_RebuildSortedByName (benchmark::State& state) { rebuild (state, "Name", false); }
void BM_RebuildSortedByDate (benchmark::State& state) { rebuild (state, "Date", false); }
void BM_RebuildSortedByAuthor (benchmark::State& state) { rebuild (state, "Author", false); }
void BM_RebuildDirectionFlip (benchmark::State& state) { rebuild (state, "Name", true); }
BENCHMARK (BM_RebuildSortedByName)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RebuildSortedByDate)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RebuildSortedByAuthor)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RebuildDirectionFlip)->Unit (benchmark::kMillisecond);
} // namespace malvor::bench

template struct velmo::mvc::ViewControllerCreator<malvor::bench::downloadsListSectionType, malvor::bench::DownloadsListSection>;

// The helpers the program support waits with.
#include "support/TestSupport.cpp"
