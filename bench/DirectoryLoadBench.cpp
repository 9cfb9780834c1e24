// The library's lazy load: 2,000 presets in 100 setlists (more than a unit holds, as a load)
// and 2,048 captures in the library with references in 30 folders, reported while the unit
// boots and applied at once when it has booted; then one setlist record after the boot.
// The frame to stay under is one of 60 Hz: 16.7 ms. Every notification and every turn of the
// message loop the load goes on in is one step of the message thread: "longestStepToFrame" is
// the longest of them (a record while the unit boots, the load's first turn or a later one)
// against that frame.
#include "support/ApplicationModels.h"

#include "app/core/NotificationService.h"
#include "app/state/DirectoryRegistry.h"
#include "app/state/DirectoryStateController.h"
#include "support/BootingUnit.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
using velmo::malvor::usb::FileData;
using velmo::malvor::usb::FileFolderData;


constexpr int setlists = 100, presetsPerSetlist = 20, captures = 2048, captureFolders = 30;
constexpr double frameSeconds = 1.0 / 60.0;

/** The longest notification delivered so far, in seconds. */
double longestStep = 0.0;

void post (const juce::String& name, const juce::var& payload = {})
{
    const auto start = std::chrono::steady_clock::now();
    velmo::malvor::NotificationService::getInstance()->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    longestStep = std::max (longestStep, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
}

FileData file (const juce::String& key, std::optional<int> index = {})
{
    FileData made;
    made.key = key;
    made.name = key.fromLastOccurrenceOf ("/", false, false);
    made.author = "Bench";
    made.date = "2026-05-04T03:02:01.000Z";
    made.index = index;
    return made;
}

FileFolderData::Ptr setlistRecord (int n)
{
    FileFolderData::Ptr record (new FileFolderData());
    record->key = "/media/p4/Presets/Setlist " + juce::String (n);
    record->name = "Setlist " + juce::String (n);
    record->parentKey = "presets";
    for (int i = 0; i < presetsPerSetlist; ++i)
        record->files.push_back (file (record->key + "/Preset " + juce::String (i) + ".pb", i * 12));
    return record;
}

juce::String captureKey (int n) { return juce::String::repeatedString (juce::String::toHexString (n).paddedLeft ('0', 8), 8); }

/** One turn of the message loop, as a step of the message thread. */
void turn()
{
    const auto start = std::chrono::steady_clock::now();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    longestStep = std::max (longestStep, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
}

/** The records a booting unit reports, in the order it reports them. */
void reportLibrary()
{
    for (int n = 0; n < setlists; ++n)
        post ("didReceivePresetsUpdateDataNotification", juce::var (setlistRecord (n).get()));

    FileFolderData::Ptr library (new FileFolderData());
    library->key = "local_vc_root";
    library->name = "Library";
    for (int i = 0; i < captures; ++i)
        library->files.push_back (file (captureKey (i)));
    post ("didReceiveVCsUpdateDataNotification", juce::var (library.get()));

    for (int f = 0; f < captureFolders; ++f)
    {
        FileFolderData::Ptr folder (new FileFolderData());
        folder->key = f == 0 ? juce::String ("1_q") : "Folder " + juce::String (f);
        folder->name = folder->key;
        folder->parentKey = "local_vc_root";
        for (int i = f; i < captures; i += captureFolders)
            folder->files.push_back (file (captureKey (i)));
        post ("didReceiveVCsUpdateDataNotification", juce::var (folder.get()));
    }
}

struct Library
{
    Library()
    {
        juce::MessageManager::getInstance();
        malvor::test::prepareModelKinds();
        velmo::malvor::NotificationService::getInstance()->setNotificationManager (&manager);
        velmo::malvor::common::DirectoryRegistry::get().reset();
        main = velmo::mvc::ModelFactory::getInstance()->createModel ("mainModel.xml");
        controller = std::make_shared<velmo::malvor::common::DirectoryStateController> (&unit, nullptr, main.get());
    }

    ~Library()
    {
        controller.reset();
        velmo::malvor::NotificationService::getInstance()->setNotificationManager (nullptr);
    }

    velmo::mvc::NotificationManager manager;
    malvor::test::BootingUnit unit;
    std::shared_ptr<velmo::mvc::ModelNode> main;
    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
};

void BM_LazyLoad (benchmark::State& state)
{
    longestStep = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto library = std::make_unique<Library>();
        reportLibrary();
        library->unit.booting = false;
        state.ResumeTiming();

        post ("didRequestFileDataLazyLoadingNotification");
        while (library->controller->isLoading())
            turn();

        state.PauseTiming();
        auto vcs = library->controller->getLocalVCsRootFolder();
        if (vcs == nullptr || vcs->getNumItems() != captures || library->controller->getAllPresetsFolders().size() < (size_t) setlists)
            state.SkipWithError ("the load is incomplete");
        library.reset();
        state.ResumeTiming();
    }
    state.counters["longestStepToFrame"] = longestStep / frameSeconds;
}
BENCHMARK (BM_LazyLoad)->Unit (benchmark::kMillisecond)->Iterations (5);

void BM_SetlistRecordAfterBoot (benchmark::State& state)
{
    Library library;
    reportLibrary();
    library.unit.booting = false;
    post ("didRequestFileDataLazyLoadingNotification");
    library.controller->finishLoad();
    int n = 0;
    for (auto _ : state)
        post ("didReceivePresetsUpdateDataNotification", juce::var (setlistRecord (n++ % setlists).get()));
}
BENCHMARK (BM_SetlistRecordAfterBoot)->Unit (benchmark::kMillisecond);
} // namespace
