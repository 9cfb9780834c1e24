#pragma once
// The catalogue the unit sends, made up for the benches: 500 models of 30 parameters each,
// spread over the catalogue's groups, with varied names, tooltips and values from a fixed seed.

#include <juce_core/juce_core.h>

#include <iterator>
#include <string>

namespace malvor::bench
{
constexpr int catalogueModelCount = 500;
constexpr int catalogueParametersPerModel = 30;

inline const char* const catalogueGroups[] = { "Guitar Amplifier", "Bass Amplifier", "Velmo Capture", "Cabsim Guitar (M)", "Cabsim Guitar (ST)",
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

inline juce::String parameterElement (TextSource& source, int index)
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

/** The catalogue text: every model its own parameters, the groups taking turns; model m has
    the id 100000 + m and its group the id of its place in the list + 1. */
inline juce::String makeRepositoryCatalogue()
{
    const int groupCount = (int) std::size (catalogueGroups);
    TextSource source;
    juce::MemoryOutputStream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Models version=\"1\">\n";
    for (int g = 0; g < groupCount; ++g)
    {
        xml << "  <Category id=\"" << (g + 1) << "\" name=\"" << catalogueGroups[g] << "\">\n";
        for (int m = g; m < catalogueModelCount; m += groupCount)
        {
            const int id = 100000 + m;
            xml << "    <Model id=\"" << id << "\" name=\"" << source.words (2) << "\" blob=\"" << source.word() << ".bin\" style=\""
                << source.word() << "\" secondary_stomp_parameter=\"2\">\n";
            for (int p = 0; p < catalogueParametersPerModel; ++p)
                xml << parameterElement (source, p);
            xml << "    </Model>\n";
        }
        xml << "  </Category>\n";
    }
    xml << "</Models>\n";
    return xml.toUTF8();
}

/** Catalogue text packed as the unit sends it (gzip). */
inline std::string gzipText (const juce::String& xml)
{
    juce::MemoryOutputStream out;
    {
        juce::GZIPCompressorOutputStream gzip (out, -1, 15 + 16);
        gzip.writeText (xml, false, false, nullptr);
    }
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}
} // namespace malvor::bench
