// The model repository built from the catalogue bytes the unit sends: 500 models of 30
// parameters each, spread over the catalogue's groups, with varied names, tooltips and values, inflated, parsed and built as the
// builder thread does it. The figure that matters is the build time against the time the link
// needs to carry the same bytes at its ceiling of 210,000 bytes/s ("ratioToLink").
#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "support/ApplicationModels.h"
#include "support/RepositoryCatalogue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
using malvor::bench::catalogueModelCount;
using malvor::bench::catalogueParametersPerModel;
constexpr double linkBytesPerSecond = 210000.0;

juce::MemoryBlock gzip (const juce::String& text)
{
    juce::MemoryOutputStream bytes;
    {
        juce::GZIPCompressorOutputStream zipper (bytes, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        zipper.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    return bytes.getMemoryBlock();
}

/** Refuses to time a catalogue that did not build as meant. */
bool hasExpectedShape (const velmo::malvor::modelRepo::Repository& repository)
{
    if (! repository.isBuilt() || repository.getNumCategories() != 19)
        return false;
    int models = 0;
    for (auto& model : repository.getAllModels())
    {
        if (model->getNumParameters() != catalogueParametersPerModel + 2)
            return false;
        ++models;
    }
    return models == catalogueModelCount;
}

void BM_BuildRepositoryFromCatalogueBytes (benchmark::State& state)
{
    malvor::test::prepareModelKinds();
    const auto text = malvor::bench::makeRepositoryCatalogue();
    const auto payload = gzip (text);

    if (! hasExpectedShape (*velmo::malvor::modelRepo::buildModelRepository (payload, {}).repository))
    {
        state.SkipWithError ("the generated catalogue did not build as 500 models of 30 parameters");
        return;
    }

    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto built = velmo::malvor::modelRepo::buildModelRepository (payload, [] { return false; });
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (built.repository.get());
    }

    const auto linkSeconds = (double) payload.getSize() / linkBytesPerSecond;
    state.counters["payloadBytes"] = (double) payload.getSize();
    state.counters["xmlBytes"] = (double) text.getNumBytesAsUTF8();
    state.counters["linkSeconds"] = linkSeconds;
    state.counters["ratioToLink"] = seconds / (double) state.iterations() / linkSeconds;
}
BENCHMARK (BM_BuildRepositoryFromCatalogueBytes)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
