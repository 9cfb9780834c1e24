// The model repository built from the catalogue bytes the unit sends: 500 models of 30
// parameters each, spread over the catalogue's groups, with varied names, tooltips and values, inflated, parsed and built as the
// builder thread does it. The figure that matters is the build time against the time the link
// needs to carry the same bytes at its ceiling of 210,000 bytes/s ("ratioToLink").
#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "support/ApplicationModels.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int modelCount = 500;
constexpr int parametersPerModel = 30;
constexpr double linkBytesPerSecond = 210000.0;

const char* const groups[] = { "Guitar Amplifier", "Bass Amplifier", "Velmo Capture", "Cabsim Guitar (M)", "Cabsim Guitar (ST)",
                               "Guitar Overdrive", "Delay", "Reverb", "Compressor", "Pitch", "Modulation", "Morph", "Synth",
                               "Filter", "Equalizer", "IRLoaders", "Wah", "FX Loop", "Loopers", "Utility" };

/** Fixed-seed text, so that names, tooltips and numbers vary as in a real catalogue and the
    payload does not compress better than one would. */
struct TextSource
{
    juce::Random random { 20261227 };

    juce::String word()
    {
        juce::String text;
        const auto length = 3 + random.nextInt (7);
        for (int i = 0; i < length; ++i)
            text << (juce::juce_wchar) ('a' + random.nextInt (26));
        return text;
    }

    juce::String words (int count)
    {
        juce::StringArray list;
        for (int i = 0; i < count; ++i)
            list.add (word());
        return list.joinIntoString (" ");
    }
};

juce::String parameterElement (TextSource& source, int index)
{
    auto& random = source.random;
    juce::String xml;
    xml << "      <Parameter name=\"" << source.word().toUpperCase() << "\" tooltip=\"" << source.words (4 + random.nextInt (6)) << "\"";
    switch (index % 5)
    {
        case 0: xml << " type=\"float\" min=\"0\" max=\"" << (1 + random.nextInt (100)) << "\" defaultValue=\""
                    << juce::String (random.nextDouble(), 3) << "\" skew=\"LIN_SKEW\""; break;
        case 1: xml << " type=\"float\" min=\"MIN_EQ_FREQ\" max=\"MAX_EQ_FREQ\" defaultValue=\"" << (20 + random.nextInt (19980))
                    << "\" skew=\"LOG_SKEW\" units=\"Hz\""; break;
        case 2: xml << " type=\"comboBox\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"" << source.word() << "," << source.word() << ","
                    << source.word() << "," << source.word() << "\" defaultValue=\"" << random.nextInt (4) << "\""; break;
        case 3: xml << " type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\" defaultValue=\"" << random.nextInt (2)
                    << "\" hidden=\"udra\""; break;
        default: xml << " type=\"float\" min=\"MIN_MIXER_DB\" max=\"MAX_MIXER_DB\" steps=\"521\" units=\"dB\" defaultValue=\""
                     << juce::String (random.nextFloat() * 52.0f - 40.0f, 1) << "\" min_string=\"-inf\" expAssignable=\"true\""; break;
    }
    return xml << "/>\n";
}

/** The catalogue text: every model its own parameters, the groups taking turns. */
juce::String makeCatalogue()
{
    const int groupCount = (int) std::size (groups);
    TextSource source;
    juce::MemoryOutputStream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Models version=\"1\">\n";
    for (int g = 0; g < groupCount; ++g)
    {
        xml << "  <Category id=\"" << (g + 1) << "\" name=\"" << groups[g] << "\">\n";
        for (int m = g; m < modelCount; m += groupCount)
        {
            const int id = 100000 + m;
            xml << "    <Model id=\"" << id << "\" name=\"" << source.words (2) << "\" blob=\"" << source.word() << ".bin\" style=\""
                << source.word() << "\" secondary_stomp_parameter=\"2\">\n";
            for (int p = 0; p < parametersPerModel; ++p)
                xml << parameterElement (source, p);
            xml << "    </Model>\n";
        }
        xml << "  </Category>\n";
    }
    xml << "</Models>\n";
    return xml.toUTF8();
}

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
        if (model->getNumParameters() != parametersPerModel + 2)
            return false;
        ++models;
    }
    return models == modelCount;
}

void BM_BuildRepositoryFromCatalogueBytes (benchmark::State& state)
{
    malvor::test::prepareModelKinds();
    const auto text = makeCatalogue();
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
