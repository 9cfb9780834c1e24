// The capture recorder's audio callback against its budget: at 48 kHz a 2048-sample block
// lasts 42.7 ms, and the callback may take a tenth of that, 4.27 ms.
//
//   BM_RecorderBlock: one 2048-sample block from a fake audio device (the tests' own,
//                     stepped here) through JUCE's device manager and source player into
//                     the recorder, which hands both inputs to its threaded WAV writer and
//                     plays the next stretch of a 24-bit WAV signal on output 0.
//
// ratio_of_budget = time per block / 4.27 ms (below 1 meets the budget). Each block is timed
// alone; between blocks the writer thread is given a moment to drain its FIFO, as the 42.7 ms
// of a real block would give it, so that every block's samples are really written.
#include "support/audio/FakeAudioDeviceType.h"
#include "support/audio/TestAudio.h"

#include "app/audio/Recorder.h"
#include "velmo_core/data/Resources.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace
{
using malvor::test::FakeAudioDevice;
using malvor::test::FakeAudioDeviceType;
using Recorder = velmo::malvor::audio::Recorder;

constexpr int blockSize = 2048;
constexpr double budgetSeconds = blockSize / 48000.0 / 10.0;

const char* noEmbeddedResources (const char*, int& size)
{
    size = 0;
    return nullptr;
}

struct RecorderBenchContext
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::createTempFile ("recorder-bench");
    juce::AudioDeviceManager manager;
    FakeAudioDeviceType& type = FakeAudioDeviceType::install (manager);
    juce::AudioFormatManager formats;
    juce::MemoryBlock signal = malvor::test::audio::fileOf (malvor::test::audio::signal (400 * blockSize, 1));
    FakeAudioDevice::Channels inputs { malvor::test::audio::signal (blockSize, 2), malvor::test::audio::signal (blockSize, 3) };
    std::unique_ptr<Recorder> recorder;

    RecorderBenchContext()
    {
        formats.registerBasicFormats();
        type.setDeviceNames ({ "Pentar Malvor" }, { "Pentar Malvor" });
        folder.createDirectory();
        folder.getChildFile ("recorder_bench_setup.xml").replaceWithText (malvor::test::audio::deviceSetup (FakeAudioDeviceType::defaultName, "Pentar Malvor.*"));
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources);
        resources->getSearchFolders().add (folder.getFullPathName());
        recorder = std::make_unique<Recorder> (manager, formats, "recorder_bench_setup.xml");
    }

    ~RecorderBenchContext()
    {
        if (recorder != nullptr && recorder->canStop())
            recorder->stop();
        recorder.reset();
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder.getFullPathName());
        folder.deleteRecursively();
    }

    /** A new cycle with the long signal; false when the recorder did not start. */
    bool startCycle()
    {
        recorder->initialise ({});
        recorder->setTrainingData (signal);
        recorder->start();
        return recorder->getStatus() == Recorder::Status::Working;
    }
};

void BM_RecorderBlock (benchmark::State& state)
{
    RecorderBenchContext context;
    if (! context.startCycle())
    {
        state.SkipWithError ("the recorder did not start");
        return;
    }
    auto* device = context.type.getOpenDevice();
    double total = 0.0;
    for (auto _ : state)
    {
        if (context.recorder->getStatus() != Recorder::Status::Working && ! context.startCycle())
        {
            state.SkipWithError ("the recorder did not start again");
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        auto outputs = device->step (context.inputs);
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
        benchmark::DoNotOptimize (outputs);
        state.SetIterationTime (elapsed);
        total += elapsed;
        // The rest of a real block's 42.7 ms, in which the writer thread drains the FIFO.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    state.counters["ratio_of_budget"] = state.iterations() > 0 ? total / (double) state.iterations() / budgetSeconds : 0.0;
    state.counters["budget_ms"] = budgetSeconds * 1000.0;
}
BENCHMARK (BM_RecorderBlock)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (600);
} // namespace
