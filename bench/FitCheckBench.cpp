// The DSP fit check on one thread, for 4 to 20 modules per core set: a sweep of 100 candidate
// models at one slot, one placement check, and one model checked at all 32 slots. The figure
// that matters is each run against one 60 Hz frame ("ratioToFrame"); one model at all 32
// slots should stay within 20 ms.
#include "Product/Resources/ApplicationResources.h"
#include "app/fitcheck/FitCheckTestSupport.h"
#include "app/fitchecker/Compiler.h"
#include "app/fitchecker/Runner.h"
#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/program/ProgramModelTypes.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using velmo::malvor::dsp::PresetData;
using velmo::malvor::dsp::StatsConfiguration;

constexpr double frameSeconds = 1.0 / 60.0;
constexpr int candidateCount = 100;
constexpr std::uint32_t firstCandidate = 6000;
constexpr std::uint32_t gridModule = 1000;

// The XML goes in as raw UTF-8 bytes without the terminating null, and windowBitsGZIP selects a
// gzip header rather than a bare zlib stream.
juce::MemoryBlock gzip (const juce::String& text)
{
    // The inner scope matters: the compressor writes its last block and the gzip trailer when it
    // is destroyed. Taking the memory block while it is still alive could give a truncated stream.
    juce::MemoryOutputStream bytes;
    {
        juce::GZIPCompressorOutputStream zipper (bytes, 6, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        zipper.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    return bytes.getMemoryBlock();
}

/** A repository with the grid's modules and 100 delay candidates. */
std::shared_ptr<velmo::malvor::modelRepo::Repository> makeRepository()
{
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    velmo::malvor::registerProgramModelTypes();
    velmo::mvc::registerFrameworkTypes();

    // The catalogue gets grid ids 1000 to 1019 and candidate ids 6000 to 6099. makeStatistics
    // gives costs to the same two ranges, so a change to either count or first id has to be made
    // in both functions.
    juce::String xml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Models version=\"7\">\n");
    xml << "<Category id=\"1\" name=\"Guitar Amplifier\">";
    for (std::uint32_t i = 0; i < 20; ++i)
        xml << "<Model id=\"" << (int) (gridModule + i) << "\" name=\"Amp " << (int) i << "\" blob=\"a\"/>";
    xml << "</Category>\n<Category id=\"5\" name=\"Delay\">";
    for (int i = 0; i < candidateCount; ++i)
        xml << "<Model id=\"" << (int) (firstCandidate + (std::uint32_t) i) << "\" name=\"Delay " << i << "\" blob=\"d\"/>";
    xml << "</Category>\n</Models>";
    return velmo::malvor::modelRepo::buildModelRepository (gzip (xml), {}).repository;
}

// Only the CPU share and the pmco size vary between modules; the remaining values are the same for
// all of them, so differences in the checks come from those two arguments.
StatsConfiguration::ModuleValues cost (float cpu, std::uint32_t pmco)
{
    StatsConfiguration::ModuleValues values;
    values.cpuPercent = cpu;
    values.pmcoBytes = pmco;
    values.dmHeapBytes = 2000;
    values.edmaPercent = 1.0f;
    values.reusePmco = true;
    return values;
}

/** Grid modules share about 150 per cent of a core set; candidates range from light to heavy,
    with size relations between neighbours. */
StatsConfiguration makeStatistics (int modulesPerSet)
{
    StatsConfiguration configuration;
    // The CPU share is divided by the requested count: 4 modules cost 37.5 per cent each and 16
    // cost 9.375, both adding up to 150. For 20 the share is 7.5, but makePreset fills only 16
    // cells, so these add up to 120 before the splitter and mixer. The pmco size grows with the
    // id, from 4000 to 13500 bytes.
    for (std::uint32_t i = 0; i < 20; ++i)
        configuration.stats[gridModule + i] = cost (150.0f / (float) modulesPerSet, 4000 + 500 * i);
    for (int i = 0; i < candidateCount; ++i)
    {
        const auto id = firstCandidate + (std::uint32_t) i;
        // Candidate 6000 costs 1 per cent of CPU, 6020 costs 11 and 6099 costs 50.5, all with the
        // same pmco size.
        configuration.stats[id] = cost (1.0f + 0.5f * (float) i, 3000);
        // Relations are entered in both directions but only to the direct neighbour: 6050 lists
        // 6049 as smaller and 6051 as larger. The two bounds tests leave the ends one-sided, so no
        // relation names an id without statistics.
        if (i > 0)
            configuration.sizeRelations[id].smallerModels.insert (id - 1);
        if (i + 1 < candidateCount)
            configuration.sizeRelations[id].largerModels.insert (id + 1);
    }
    configuration.coreStats.assign (4, malvor::test::fitcheck::coreLimit());
    return configuration;
}

/** Both core sets with the given number of modules; 20 uses every cell plus a split and a mix. */
PresetData makePreset (const velmo::malvor::modelRepo::Repository& repository, int modulesPerSet)
{
    // The splitter and mixer ids used below, 10004 and 11000, are not in the catalogue, so the
    // predicate accepts every id from 10000 up besides those the repository knows. It captures the
    // repository by reference, which therefore has to outlive the preset.
    PresetData preset ([&repository] (std::uint32_t id) { return repository.hasModel ((int) id) || id >= 10000; });
    // A pair of chains has two rows of eight slots. Without the cap, k = 16 would give k / 8 = 2
    // and run into the next pair, or past chain 3 for the second one.
    const int cells = std::min (modulesPerSet, 16);
    for (int pair = 0; pair < 2; ++pair)
    {
        // Pair 0 fills chains 0 and 1, pair 1 fills chains 2 and 3, each chain from the left. For
        // pair 1 and k = 11 the cell is chain 3, slot 3, holding module 1011. Both pairs use the
        // same module ids.
        for (int k = 0; k < cells; ++k)
            preset.chains[(size_t) (2 * pair + k / 8)].slots[(size_t) (k % 8)] = { (int) (gridModule + (std::uint32_t) k), 1, -1 };
        if (modulesPerSet > 16)
        {
            auto& first = preset.chains[(size_t) (2 * pair)];
            first.splitColumn = 2;
            first.mixColumn = 5;
            first.splitterModelId = 10004;
            first.mixerModelId = 11000;
        }
    }
    preset.dirty1 = preset.dirty2 = true;
    return preset;
}

// Member order is part of the design: the preset is built from the repository, and the
// configuration holds plain pointers to the repository and to the compiler member. A copied or
// moved Fixture would still point at the compiler of the old one, so each benchmark keeps its own
// in place.
struct Fixture
{
    explicit Fixture (int modulesPerSet)
        : repository (makeRepository()),
          compiler (makeStatistics (modulesPerSet)),
          preset (makePreset (*repository, modulesPerSet)),
          configuration { repository.get(), &compiler, [] (const velmo::malvor::fitchecker::EmitInfo& info)
                          { benchmark::DoNotOptimize (info.fits); } }
    {
    }

    std::shared_ptr<velmo::malvor::modelRepo::Repository> repository;
    velmo::malvor::dsp::Compiler compiler;
    PresetData preset;
    velmo::malvor::fitchecker::RunnerConfiguration configuration;
};

// Times the body with its own clock and reports the mean per iteration as a share of a frame; a
// mean of 20 ms gives 1.2.
template <typename Body>
void measure (benchmark::State& state, Body&& body)
{
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratioToFrame"] = seconds / (double) state.iterations() / frameSeconds;
}

void BM_SweepOf100Candidates (benchmark::State& state)
{
    // Built before measure is called, so the repository, statistics and preset stay out of the
    // figure.
    Fixture fixture ((int) state.range (0));
    std::set<std::uint32_t> candidates;
    for (int i = 0; i < candidateCount; ++i)
        candidates.insert (firstCandidate + (std::uint32_t) i);
    measure (state, [&]
             {
                 // Chain 0, column 7 is empty with 4 modules per set; from 8 upwards it already
                 // holds module 1007, so the candidates are then checked at an occupied slot.
                 velmo::malvor::fitchecker::Runner runner (fixture.configuration, { fixture.preset, { 0, 7 }, candidates, 0 });
                 runner.run();
             });
}

void BM_PlacementCheck (benchmark::State& state)
{
    Fixture fixture ((int) state.range (0));
    measure (state, [&]
             {
                 // Each run checks a fresh copy, so every iteration starts from the fixture's
                 // preset. The copy is part of the measured time.
                 auto preset = fixture.preset;
                 benchmark::DoNotOptimize (fixture.compiler.fullCheck (preset));
             });
}

void BM_OneModelAt32Slots (benchmark::State& state)
{
    Fixture fixture ((int) state.range (0));
    measure (state, [&]
             {
                 // One iteration covers all 32 runs, so the ratio is for the whole round and not
                 // for a single slot. With 4 modules per set 8 of the slots are occupied; from 16
                 // upwards all of them are.
                 for (std::int64_t chain = 0; chain < 4; ++chain)
                     for (std::int64_t column = 0; column < 8; ++column)
                     {
                         velmo::malvor::fitchecker::Runner runner (fixture.configuration,
                                                                   { fixture.preset, { chain, column }, { firstCandidate + 20 }, 0 });
                         runner.run();
                     }
             });
}
} // namespace

// The arguments are 4, 8, 12, 16 and 20 modules per core set, read back through state.range (0).
BENCHMARK (BM_SweepOf100Candidates)->DenseRange (4, 20, 4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlacementCheck)->DenseRange (4, 20, 4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_OneModelAt32Slots)->DenseRange (4, 20, 4)->Unit (benchmark::kMillisecond);
