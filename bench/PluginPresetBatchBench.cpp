// The plug-in preset converter window in the running program over a simulated unit whose
// catalogue is the bench's 500-model catalogue with the fixed models and one gate (run it under an
// X display: xvfb-run). A list of 100 desktop preset files handed over: "loadFileList" on the
// message thread (the catalogue map taken from the unit's state, where the model builder thread
// put it with the repository; the mapping documents read and 100 jobs queued), reported against
// one frame at 60 Hz (16.7 ms) as "ofFrame" (below 1: within the frame), the first list and the
// later ones apart; the same with no map handed over, so that each list makes it on the message
// thread (the fallback); then the 100 conversions and sends without the jobs' pause, the mean
// per file as "perFileMs".
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPluginPresetConverterWindowViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_core/data/Resources.h"

#include "support/ProgramOnFirstUse.h"
#include "support/RepositoryCatalogue.h"

#include <benchmark/benchmark.h>

namespace malvor::bench
{
constexpr int fileCount = 100;
constexpr double frameMs = 1000.0 / 60.0;
using Window = velmo::malvor::common::DirectoryPluginPresetConverterWindowViewController;
const juce::String destination ("/opt/brantel/Plugins/Grit/User/Mine");

/** A gate on the first slot, its threshold from the preset. */
const char* const benchMapping = R"xml(<mapping plugin="BX" plugin_version="0.0.0" prefix="BX">
  <layout_templates>
    <template name="Bench" tags="Bench" instrument_type="guitar" tempo_param="app/tempo">
      <devices><device row="0" col="0" id="gate" model="Bench Gate"/></devices>
    </template>
  </layout_templates>
  <parameter_mapping>
    <device id="gate"><param dest="THRESHOLD" source="app/gate/threshold" unnormalised="true"/></device>
  </parameter_mapping>
</mapping>)xml";

juce::String catalogue()
{
    const juce::String extra = R"(<Category id="98" name="Bench Routing">
        <Model id="10000" name="Splitter"/><Model id="11000" name="Mixer"/>
        <Model id="23000" name="Output"><Parameter name="VOLUME" type="float" min="MIN_OUTPUT_GAIN_DB" max="MAX_OUTPUT_GAIN_DB" defaultValue="OUTPUT_GAIN_DEFAULT"/></Model>
        <Model id="25000" name="Tempo"><Parameter name="TEMPO" type="float" min="MIN_TEMPO" max="MAX_TEMPO" defaultValue="DEFAULT_TEMPO"/></Model>
        <Model id="28000" name="Input"><Parameter name="INPUT GAIN" type="float" min="MIN_INPUT_GAIN_DB" max="MAX_INPUT_GAIN_DB" defaultValue="INPUT_GAIN_DEFAULT"/></Model>
        <Model id="97001" name="Bench Gate"><Parameter name="THRESHOLD" type="float" min="-90" max="0" defaultValue="-45"/></Model>
      </Category>)";
    auto text = makeRepositoryCatalogue();
    const auto end = text.lastIndexOf ("</");
    return text.substring (0, end) + extra + text.substring (end);
}

/** The program with the plug-in's user folder, the window open, 100 preset files on disk. */
struct Program
{
    Program()
    {
        folder.getFile().createDirectory();
        maps.getFile().createDirectory();
        for (const auto* name : { "gritMapping_v2.xml", "gritMapping.xml" })
            maps.getFile().getChildFile (name).replaceWithText (benchMapping);
        velmo::data::Resources::getInstance()->getSearchFolders().add (maps.getFile().getFullPathName());
        for (int i = 0; i < fileCount; ++i)
        {
            const auto file = folder.getFile().getChildFile ("Bench Tone " + juce::String (i) + ".xml");
            file.replaceWithText (R"(<BX version="1.0.0"><app tempo="118"><gate threshold="-30"/></app></BX>)");
            paths.add (file.getFullPathName());
        }
        Window::setJobPauseForTesting ([] (int) {});

        auto script = malvor::test::UnitConnection::bootable();
        script.catalogueBytes = gzipText (catalogue());
        auto unit = program.plug ("/dev/hidraw-a", script);
        library.stock();
        library.teach (*unit);
        program.start();
        if (! malvor::test::InProcessProgram::until ([&] { return program.isShowingMainScreen(); }))
            return;
        auto* main = velmo::malvor::common::getMainStateController();
        if (main == nullptr
            || ! malvor::test::InProcessProgram::until ([&] {
                   auto* directory = main->getDirectoryStateController();
                   return directory != nullptr && directory->getPluginPresetsFolder (destination) != nullptr;
               }))
            return;
        window = std::dynamic_pointer_cast<Window> (program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition (Window::definitionName).withName (Window::windowName).asModal()));
    }

    ~Program()
    {
        window.reset();
        program.shutdown();
        Window::setJobPauseForTesting ({});
        folder.getFile().deleteRecursively();
        maps.getFile().deleteRecursively();
    }

    bool ready() const { return window != nullptr && window->isViewLoaded(); }

    juce::var payload() const
    {
        juce::Array<juce::var> list;
        for (const auto& path : paths)
            list.add (path);
        return juce::Array<juce::var> { juce::var (list), destination };
    }

    bool allReported() const
    {
        const auto& entries = window->getJobEntries();
        return (int) entries.size() == fileCount
               && std::all_of (entries.begin(), entries.end(), [] (const auto& entry) { return entry.result >= 0; });
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile folder, maps { "maps" };
    juce::StringArray paths;
    malvor::test::InProcessProgram program;
    malvor::test::SimulatedUnitLibrary library;
    std::shared_ptr<Window> window;
};

Program& program() { return programOnFirstUse<Program>(); }

/** The message-thread time of one "loadFileList", in ms; its jobs cancelled after, untimed. */
double timeOneList (benchmark::State& state, Program& p, const juce::var& payload)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    p.window->loadFileList (payload);
    const auto ms = juce::Time::getMillisecondCounterHiRes() - start;
    state.PauseTiming();
    p.window->getConversionQueue().cancelAllJobs();
    malvor::test::drainMessageQueue();
    state.ResumeTiming();
    return ms;
}

void BM_LoadFileListOf100Files (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the converter window");
        return;
    }
    const auto payload = p.payload();
    auto* main = velmo::malvor::common::getMainStateController();
    // The map came with the repository: no list makes it.
    const bool handedOver = main != nullptr && main->getCatalogueIndex() != nullptr;
    double totalMs = 0.0, firstMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto ms = timeOneList (state, p, payload);
        if (runs == 0)
            firstMs = ms;
        totalMs += ms;
        ++runs;
    }
    if (runs > 0)
    {
        state.counters["ofFrame"] = totalMs / runs / frameMs;
        state.counters["firstOfFrame"] = firstMs / frameMs;
        state.counters["laterOfFrame"] = runs > 1 ? (totalMs - firstMs) / (runs - 1) / frameMs : 0.0;
        state.counters["handedOver"] = handedOver ? 1.0 : 0.0;
        state.counters["files"] = fileCount;
    }
}
BENCHMARK (BM_LoadFileListOf100Files)->Unit (benchmark::kMillisecond)->Iterations (5);

/** The fallback: the unit's state holds no map, so each list makes it on the message thread. */
void BM_LoadFileListOf100FilesMakingTheMap (benchmark::State& state)
{
    auto& p = program();
    auto* main = velmo::malvor::common::getMainStateController();
    if (! p.ready() || main == nullptr)
    {
        state.SkipWithError ("the program did not show the converter window");
        return;
    }
    const auto payload = p.payload();
    double totalMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        main->setCatalogueIndex (nullptr, {});
        state.ResumeTiming();
        totalMs += timeOneList (state, p, payload);
        ++runs;
    }
    if (runs > 0)
        state.counters["ofFrame"] = totalMs / runs / frameMs;
}
BENCHMARK (BM_LoadFileListOf100FilesMakingTheMap)->Unit (benchmark::kMillisecond)->Iterations (3);

void BM_ConvertAndSend100Files (benchmark::State& state)
{
    auto& p = program();
    if (! p.ready())
    {
        state.SkipWithError ("the program did not show the converter window");
        return;
    }
    const auto payload = p.payload();
    double totalMs = 0.0;
    int runs = 0, converted = 0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.window->loadFileList (payload);
        malvor::test::InProcessProgram::until ([&] { return p.allReported(); });
        totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        ++runs;
        state.PauseTiming();
        for (const auto& entry : p.window->getJobEntries())
            converted += entry.result == 0 ? 1 : 0;
        state.ResumeTiming();
    }
    if (runs > 0)
    {
        state.counters["perFileMs"] = totalMs / runs / fileCount;
        state.counters["ofFrame"] = totalMs / runs / fileCount / frameMs;
        state.counters["convertedPerRun"] = (double) converted / runs;
    }
}
BENCHMARK (BM_ConvertAndSend100Files)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace malvor::bench

// The helpers the program support waits with.
#include "support/TestSupport.cpp"
