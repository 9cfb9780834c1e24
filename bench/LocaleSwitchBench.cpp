// A switch of the interface language: 2,000 texts, 100 of them with a code block that reads
// the model, loaded from the locale files into the localisation node in one transaction.
// Peer: juce::LocalisedStrings reading the same 2,000 translations from its own text format
// and answering each of them once.
#include "velmo_core/data/Resources.h"
#include "velmo_mvc_controllers/localisation/LocalisationService.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr int numTexts = 2000;
constexpr int blockEvery = 20; // 100 of the 2,000

// Reports size zero and a null pointer for whatever name is asked, so it supplies no document
// itself; the bench's documents come from the search folder that Context adds.
const char* noEmbeddedResources (const char*, int& size)
{
    size = 0;
    return nullptr;
}

// With "Deutscher Text", index 20 gives "Deutscher Text 20 {${user:name}}" and index 21 gives
// "Deutscher Text 21". The index keeps the texts distinct, which the peer needs because it looks
// translations up by the reference text.
juce::String textOf (int i, const juce::String& words)
{
    return i % blockEvery == 0 ? words + " " + juce::String (i) + " {${user:name}}" : words + " " + juce::String (i);
}

// Both locales use the same ids, t0 to t1999, so a switch changes the text under each id and not
// the set of ids. The words go into an XML attribute unescaped, so they must hold no quote,
// ampersand or angle bracket.
juce::String localeFile (const juce::String& words)
{
    juce::String xml ("<locale>\n");
    for (int i = 0; i < numTexts; ++i)
        xml << "  <translation id=\"t" << i << "\" text=\"" << textOf (i, words) << "\"/>\n";
    return xml + "</locale>\n";
}

struct Context
{
    // Declared first, so destroyed last. The static Context outlives the initialiser in main, and
    // this one keeps JUCE up while the members below are torn down.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::createTempFile ("localeSwitchBench");
    std::shared_ptr<velmo::mvc::ModelNode> root;
    std::unique_ptr<velmo::mvc::LocalisationService> service;
    juce::File peerFile;

    Context()
    {
        velmo::mvc::registerFrameworkTypes();
        folder.createDirectory();
        folder.getChildFile ("ui_en.xml").replaceWithText (localeFile ("Reference text"));
        folder.getChildFile ("ui_de.xml").replaceWithText (localeFile ("Deutscher Text"));
        folder.getChildFile ("benchUser.xml").replaceWithText (R"(<modelDefinition class="model"><properties>
            <stringProperty id="name" default="Ada"/></properties></modelDefinition>)");
        folder.getChildFile ("benchLocalisation.xml").replaceWithText (
            R"(<modelDefinition class="localisationModel" locales="en,de" referenceLocale="en" localeFilePrefix="ui_"/>)");
        // The submodel id "user" and its "name" property are what the code blocks in the texts
        // refer to as user:name.
        folder.getChildFile ("benchRoot.xml").replaceWithText (R"(<modelDefinition class="model"><submodels>
            <submodel id="user" definition="benchUser.xml"/>
            <submodel id="localisation" definition="benchLocalisation.xml"/></submodels></modelDefinition>)");

        // One line per text, keyed by the whole reference text. The peer treats the code block as
        // plain characters.
        juce::String peer ("language: Deutsch\n");
        for (int i = 0; i < numTexts; ++i)
            peer << "\"" << textOf (i, "Reference text") << "\" = \"" << textOf (i, "Deutscher Text") << "\"\n";
        peerFile = folder.getChildFile ("peer.txt");
        peerFile.replaceWithText (peer);

        // The folder has to be searchable before createModel, which is given bare file names.
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources);
        resources->getSearchFolders().add (folder.getFullPathName());
        root = velmo::mvc::ModelFactory::getInstance()->createModel ("benchRoot.xml");
        service = std::make_unique<velmo::mvc::LocalisationService> (root, juce::String());
    }

    ~Context()
    {
        // The service goes before the root it was built on, and the folder last.
        service.reset();
        root.reset();
        folder.deleteRecursively();
    }
};

Context& context()
{
    static Context c;
    return c;
}

void BM_LocaleSwitch (benchmark::State& state)
{
    auto& c = context();
    auto localisation = c.service->getLocalisationModel();
    bool german = false;
    for (auto _ : state)
    {
        // Flipped before use, so the first switch of a run is to "de" and consecutive ones always
        // differ.
        german = ! german;
        localisation->set ("localeId", juce::String (german ? "de" : "en"));
    }
    state.counters["bindings"] = (double) c.service->getNumBindings();
    state.counters["table"] = (double) c.service->getTranslationTable().size();
    state.SetItemsProcessed (state.iterations() * numTexts);
}
BENCHMARK (BM_LocaleSwitch)->Unit (benchmark::kMillisecond);

void BM_JuceLocalisedStrings (benchmark::State& state)
{
    auto& c = context();
    juce::StringArray originals;
    for (int i = 0; i < numTexts; ++i)
        originals.add (textOf (i, "Reference text"));

    for (auto _ : state)
    {
        // Built anew in each iteration, so reading and parsing the file is timed along with the
        // lookups. The false keeps keys case-sensitive.
        juce::LocalisedStrings strings (c.peerFile, false);
        int found = 0;
        // translate returns its argument when it has no entry, so a difference counts as a hit.
        for (const auto& original : originals)
            found += strings.translate (original) != original ? 1 : 0;
        benchmark::DoNotOptimize (found);
    }
    state.SetItemsProcessed (state.iterations() * numTexts);
}
BENCHMARK (BM_JuceLocalisedStrings)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    // Initialize has already removed the flags it knows; anything left over ends the program with
    // 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
