// A search keystroke in the model browser's captures: the library's limit of 2,048 captures
// spread over five folders shown as sections, every section searched, filtered, sorted and
// grouped again for the new text. Reported against one frame at 60 Hz (16.7 ms) as "ofFrame"
// (below 1: within the frame), per sort mode.
#include "app/state/DirectoryRegistry.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/modelBrowser/CapturesList.h"
#include "support/ApplicationModels.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <benchmark/benchmark.h>

namespace malvor::bench
{
constexpr int captureCount = 2048;
constexpr int folderCount = 5;
// About 16.67 ms; a keystroke of 5 ms gives an "ofFrame" of 0.3.
constexpr double frameMs = 1000.0 / 60.0;

/** Model definitions of the benchmark's own, in a folder the resources service searches first. */
struct BenchDocuments
{
    BenchDocuments() { velmo::data::Resources::getInstance()->getSearchFolders().add (folder.getFullPathName()); }
    ~BenchDocuments()
    {
        // The search folders belong to a process-wide object, so the path is taken out before its
        // directory goes. Otherwise each run would leave a dead entry behind for the next one.
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder.getFullPathName());
        folder.deleteRecursively();
    }

    void add (const juce::String& name, const juce::String& xml) const { folder.getChildFile (name).replaceWithText (xml); }
    static std::shared_ptr<velmo::mvc::ModelNode> create (const juce::String& name) { return velmo::mvc::ModelFactory::getInstance()->createModel (name); }

    juce::File folder = juce::File::createTempFile ("capturesBench");
    // Creating the directory in a member initialiser makes it exist before the constructor's body
    // registers its path and before add writes into it. It has to stay below folder, because
    // members are initialised in the order of their declaration.
    bool made = folder.createDirectory().wasOk();
};

// A filled captures library with the controller and list that work on it. The constructor goes
// from the bottom up: definitions, the main model made from them, folders, captures, and last the
// controller and the list, which are given raw pointers to what was made before.
struct CapturesLibrary
{
    CapturesLibrary()
    {
        malvor::test::prepareModelKinds();
        // The registry is shared by the whole process; it is emptied here and in the destructor so
        // that each run starts from its own library.
        velmo::malvor::common::DirectoryRegistry::get().reset();
        // Both definitions are written before the main model is created below, since the main one
        // refers to the grid one by its file name. The grid brings the filterCaptures submodel,
        // whose sortMode the benchmark sets.
        documents.add ("capturesBenchGrid.xml", R"(<modelDefinition class="model"><properties>
              <boolProperty id="captureLibrarySelectedDeviceBrowser" default="false"/></properties><submodels>
              <submodel id="filterCaptures" definition="filterCapturesModel.xml"/></submodels></modelDefinition>)");
        documents.add ("capturesBenchMain.xml", R"(<modelDefinition class="model"><submodels>
              <submodel id="directory" definition="directoryModel.xml"/>
              <submodel id="directoryBrowser" definition="directoryBrowserModel.xml"/>
              <submodel id="directoryClipboards" definition="directoryClipboardsModel.xml"/>
              <submodel id="grid" definition="capturesBenchGrid.xml"/></submodels></modelDefinition>)");
        main = documents.create ("capturesBenchMain.xml");
        auto vcs = main->getSubModel ("directory")->getSubModel ("vcs");
        auto root = addFolder (vcs, "local_vc_root");
        static const char* const types[] = { "Amp", "AmpCab", "ComboAmp", "Cab", "Pedal", "Compressor", "Fuzz", "Overdrive", "Default", "" };
        static const char* const instruments[] = { "Guitar", "Bass", "Synth", "Vocal", "Other", "" };
        static const char* const words[] = { "Clean", "Crunch", "Tone", "Lead", "Rhythm", "Stack", "Combo", "Fuzz" };
        // The fixed seed gives each sort mode the same captures, so their times can be compared.
        juce::Random random (88);
        std::vector<std::shared_ptr<velmo::mvc::ListModelNode>> folders;
        for (int f = 0; f < folderCount; ++f)
        {
            folders.push_back (addFolder (root, "folder" + juce::String (f)));
            folders.back()->setName ("Folder " + juce::String (f));
            folders.back()->set ("collapsed", false);
        }
        for (int i = 0; i < captureCount; ++i)
        {
            auto item = documents.create ("captureModel.xml");
            item->set ("key", "capture-" + juce::String (i));
            // Two of eight words and a number from 0 to 499, such as "Clean Tone 42". About 15
            // names in 64 hold "Tone" (1 - 7/8 * 7/8), so even the longest text typed below occurs
            // in many names.
            item->set ("name", juce::String (words[random.nextInt (8)]) + " " + words[random.nextInt (8)] + " " + juce::String (random.nextInt (500)));
            item->set ("author", "Author " + juce::String (random.nextInt (60)));
            item->set ("type", juce::String (types[random.nextInt (10)]));
            item->set ("instrument", juce::String (instruments[random.nextInt (6)]));
            item->set ("gain", 1 + random.nextInt (10));
            // The cast comes before the multiplication: the product reaches about 1.07e11, which a
            // 32-bit int cannot hold.
            item->set ("date", (juce::int64) 1600000000000LL + (juce::int64) random.nextInt (1 << 30) * 100);
            item->set ("pinned", random.nextInt (50) == 0);
            // Dealt out in turn: 2,048 = 5 * 409 + 3, so folders 0 to 2 get 410 captures and
            // folders 3 and 4 get 409.
            folders[(size_t) (i % folderCount)]->addListItem (item, nullptr);
        }
        directory = std::make_unique<velmo::malvor::common::DirectoryStateController> (nullptr, nullptr, main.get());
        list = std::make_unique<velmo::malvor::common::CapturesList> (main.get(), directory.get());
        filter = main->getSubModel ("grid")->getSubModel ("filterCaptures");
    }

    // The reverse of the construction: the list goes before the controller it was given, and both
    // go while the main model still exists.
    ~CapturesLibrary()
    {
        list.reset();
        directory.reset();
        velmo::malvor::common::DirectoryRegistry::get().reset();
    }

    std::shared_ptr<velmo::mvc::ListModelNode> addFolder (const std::shared_ptr<velmo::mvc::ModelNode>& parent, const juce::String& key)
    {
        // Folders must be list nodes, because captures and subfolders are added as list items; the
        // cast gives null for another kind of model, and the next line relies on it succeeding.
        auto folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (documents.create ("folderModel.xml"));
        folder->set ("folderKey", key);
        parent->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
        return folder;
    }

    BenchDocuments documents;
    std::shared_ptr<velmo::mvc::ModelNode> main, filter;
    std::unique_ptr<velmo::malvor::common::DirectoryStateController> directory;
    std::unique_ptr<velmo::malvor::common::CapturesList> list;
};

// Builds the library once, outside the timed loop, then handles one change of the search text per
// iteration.
static void CapturesSearchKeystroke (benchmark::State& state, const char* sortMode)
{
    CapturesLibrary library;
    library.filter->set ("sortMode", juce::String (sortMode));
    // "tone" typed letter by letter and deleted again. Neighbouring texts differ, also from the
    // last entry back to the first, so no iteration searches for the same text as the one before
    // it.
    static const char* const typed[] = { "t", "to", "ton", "tone", "ton", "to", "t", "" };
    size_t keystroke = 0, shown = 0;
    double totalMs = 0.0;
    for (auto _ : state)
    {
        // This clock covers only the search and the refresh. Counting the shown items below falls
        // within the framework's own time but not within "ms" and "ofFrame".
        const auto start = juce::Time::getMillisecondCounterHiRes();
        library.list->setSearchString (typed[keystroke++ % 8]);
        library.list->refreshAllSections();
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        shown = 0;
        for (int s = 0; s < library.list->getNumSections(); ++s)
            shown += library.list->getSection (s)->items.size();
        benchmark::DoNotOptimize (shown);
    }
    // The mean over the typed texts, long and short, not the cost of the slowest one.
    const auto perKeystroke = totalMs / (double) state.iterations();
    state.counters["ms"] = perKeystroke;
    state.counters["ofFrame"] = perKeystroke / frameMs;
}

// The first argument after the function labels the result; the second is the sortMode written to
// the filter.
BENCHMARK_CAPTURE (CapturesSearchKeystroke, name, "name")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (CapturesSearchKeystroke, date, "date")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (CapturesSearchKeystroke, type, "type")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (CapturesSearchKeystroke, gain, "gain")->Unit (benchmark::kMillisecond);
} // namespace malvor::bench
