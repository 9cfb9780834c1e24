// The plug-in preset conversion engine at the sizes the converter meets: the catalogue map built
// from a 500-model catalogue (30 parameters each), alone ("ofFrame") and with the deep copy of the
// catalogue the converter window makes first ("withCopyOfFrame"), and one conversion of a preset through a mapping document of about 50 KB (every slot
// of the grid placed, a dynamic module per row, a few thousand parameter entries with their
// transforms) on the document's own copy, the unit's preset written. Each is reported against one
// frame at 60 Hz (16.7 ms) as "ofFrame" (below 1: within the frame).
#include "app/conversion/BinaryPresetWriting.h"
#include "app/conversion/PluginPresetConversion.h"
#include "support/RepositoryCatalogue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

namespace
{
using namespace velmo::malvor::common;
constexpr double frameSeconds = 1.0 / 60.0;
constexpr int documentBytes = 50 * 1024;

/** The bench catalogue as the repository keeps it, with the fixed models of a converted preset. */
juce::ValueTree makeCatalogue()
{
    auto catalogue = juce::ValueTree::fromXml (malvor::bench::makeRepositoryCatalogue());
    auto fixed = juce::ValueTree::fromXml (R"(<Category id="99" name="Routing">
        <Model id="10000" name="Splitter"/><Model id="11000" name="Mixer"/>
        <Model id="23000" name="Output"><Parameter name="VOLUME" type="float" min="MIN_OUTPUT_GAIN_DB" max="MAX_OUTPUT_GAIN_DB" defaultValue="OUTPUT_GAIN_DEFAULT"/></Model>
        <Model id="25000" name="Tempo"><Parameter name="TEMPO" type="float" min="MIN_TEMPO" max="MAX_TEMPO" defaultValue="DEFAULT_TEMPO"/></Model>
        <Model id="28000" name="Input"><Parameter name="INPUT GAIN" type="float" min="MIN_INPUT_GAIN_DB" max="MAX_INPUT_GAIN_DB" defaultValue="INPUT_GAIN_DEFAULT"/></Model>
      </Category>)");
    catalogue.appendChild (fixed, nullptr);
    return catalogue;
}

/** The catalogue's model names in order, and each model's parameter names (unique, as mapped). */
struct CatalogueNames
{
    std::vector<juce::String> models;
    std::vector<std::vector<juce::String>> parameters;
};

CatalogueNames namesOf (const juce::ValueTree& catalogue, const ModelParameterMap& map)
{
    CatalogueNames names;
    for (const auto& category : catalogue)
        for (const auto& model : category)
            if (const auto* entry = map.findModel (model.getProperty ("name").toString());
                entry != nullptr && (int) model.getProperty ("id") >= 100000)
            {
                names.models.push_back (model.getProperty ("name").toString());
                auto& list = names.parameters.emplace_back();
                for (const auto& [name, parameter] : entry->parameters)
                    list.push_back (name);
            }
    return names;
}

/** A document placing 32 catalogue models with a given number of parameter entries each. */
juce::String makeDocument (const CatalogueNames& names, int entriesPerDevice)
{
    juce::String xml;
    xml << "<mapping plugin=\"BX\" plugin_version=\"0.0.0\" prefix=\"BX\"><layout_templates>"
        << "<template name=\"Big\" tags=\"Rock,Clean\" tempo_param=\"global/tempo\" in1_gain=\"global/in\" out1_gain=\"global/out\""
        << " out1=\"NEXT_ROW_3\" split1=\"7\" momentary_stomps=\"A,B\" stomp_names=\"One,Two\"><devices>";
    for (int d = 0; d < 32; ++d)
        xml << "<device row=\"" << d / 8 << "\" col=\"" << d % 8 << "\" id=\"d" << d << "\"" << (d % 8 == 0 ? "" : " model=\"" + names.models[(size_t) d] + "\"")
            << (d % 4 == 1 ? " stomp=\"A\" secondary_stomp=\"H\"" : "") << "/>";
    xml << "</devices></template></layout_templates><dynamic_modules>";
    for (int row = 0; row < 4; ++row)
        xml << "<device id=\"d" << row * 8 << "\" plugin_param=\"global/amp\"><option value=\"0\" model=\"" << names.models[40]
            << "\" option=\"a\"/><option value=\"1\" model=\"" << names.models[(size_t) row * 8] << "\" option=\"b\"/></device>";
    xml << "</dynamic_modules><parameter_mapping>";
    static const char* const transforms[] = { " unnormalised=\"true\"", " lin_scale=\"0.01\" lin_offset=\"0.5\"", " invert=\"true\"",
                                              " set_if_le=\"0\" invert=\"true\"", " source2=\"global/on\" invert2=\"true\"", " low_th=\"2\" unnormalised=\"true\"" };
    for (int d = 0; d < 32; ++d)
    {
        xml << "<device id=\"d" << d << "\">";
        const auto& parameters = names.parameters[(size_t) d];
        for (int p = 0; p < entriesPerDevice; ++p)
            xml << "<param dest=\"" << parameters[(size_t) p % parameters.size()] << "\" source=\"fx/d" << d << "/p" << p << "\""
                << transforms[p % 6] << "/>";
        xml << "</device>";
    }
    return xml << "</parameter_mapping></mapping>";
}

juce::ValueTree makePreset (int entriesPerDevice)
{
    juce::ValueTree preset ("BX");
    preset.setProperty ("name", "Big.Preset", nullptr);
    preset.setProperty ("fileName", "/bench/Big.Preset.xml", nullptr);
    juce::ValueTree global ("global");
    global.setProperty ("tempo", 128.4, nullptr);
    global.setProperty ("in", 3.0, nullptr);
    global.setProperty ("out", -6.0, nullptr);
    global.setProperty ("amp", 1, nullptr);
    global.setProperty ("on", true, nullptr);
    preset.appendChild (global, nullptr);
    juce::ValueTree fx ("fx");
    for (int d = 0; d < 32; ++d)
    {
        juce::ValueTree device ("d" + juce::String (d));
        for (int p = 0; p < entriesPerDevice; ++p)
            device.setProperty ("p" + juce::String (p), p * 0.37, nullptr);
        fx.appendChild (device, nullptr);
    }
    preset.appendChild (fx, nullptr);
    return preset;
}

void BM_BuildCatalogueMap (benchmark::State& state)
{
    const auto catalogue = makeCatalogue();
    if (ModelParameterMap (catalogue).size() < (size_t) malvor::bench::catalogueModelCount)
    {
        state.SkipWithError ("the bench catalogue did not give its 500 models");
        return;
    }
    double mapSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto copy = catalogue.createCopy();
        const auto copied = std::chrono::steady_clock::now();
        const ModelParameterMap map (copy);
        const auto built = std::chrono::steady_clock::now();
        copySeconds += std::chrono::duration<double> (copied - start).count();
        mapSeconds += std::chrono::duration<double> (built - copied).count();
        benchmark::DoNotOptimize (map.size());
    }
    state.counters["models"] = (double) ModelParameterMap (catalogue).size();
    // The map makes its own copy of every model; the window's deep copy of the catalogue before it is shown apart.
    state.counters["ofFrame"] = mapSeconds / (double) state.iterations() / frameSeconds;
    state.counters["withCopyOfFrame"] = (mapSeconds + copySeconds) / (double) state.iterations() / frameSeconds;
}
BENCHMARK (BM_BuildCatalogueMap)->Unit (benchmark::kMillisecond)->UseRealTime();

void BM_ConvertThroughA50KBDocument (benchmark::State& state)
{
    const auto catalogue = makeCatalogue();
    const ModelParameterMap map (catalogue);
    const auto names = namesOf (catalogue, map);
    int entries = 1;
    juce::String text;
    while ((text = makeDocument (names, entries)).getNumBytesAsUTF8() < (size_t) documentBytes)
        ++entries;
    const auto document = juce::ValueTree::fromXml (text);
    const auto preset = makePreset (entries);

    // The engine's progress line goes nowhere while timed.
    std::ostringstream sink;
    auto* saved = std::cout.rdbuf (sink.rdbuf());
    {
        ConvertedPreset converted;
        if (convertPluginPreset (preset, document.createCopy(), map, "Bench", converted, false).isNotEmpty())
        {
            std::cout.rdbuf (saved);
            state.SkipWithError ("the bench document does not convert");
            return;
        }
    }

    double seconds = 0.0;
    int params = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto own = document.createCopy();
        ConvertedPreset converted;
        convertPluginPreset (preset, own, map, "Bench", converted, false);
        BinaryPreset written;
        fillBinaryPreset (converted, map, written);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        params = 0;
        for (const auto& chain : written.chains())
            for (const auto& model : chain.models())
                params += model.params_size();
        sink.str ({});
    }
    std::cout.rdbuf (saved);
    state.counters["documentBytes"] = (double) text.getNumBytesAsUTF8();
    state.counters["entries"] = (double) entries * 32;
    state.counters["slotParams"] = (double) params;
    state.counters["ofFrame"] = seconds / (double) state.iterations() / frameSeconds;
}
BENCHMARK (BM_ConvertThroughA50KBDocument)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
