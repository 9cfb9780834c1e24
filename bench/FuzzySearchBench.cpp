// One keystroke of the browsers' search: the fuzzy search over 10,000 library entries, each
// holding its preset node in "referencedModel" as the browsers' items do, with two searched
// properties ("name" and "author"); once through the held nodes and once over the preset
// nodes themselves. The peer is a plain juce::String::containsIgnoreCase scan of the same
// texts, already taken out of the nodes. Queries: one letter, a word typed with a letter
// missing, and two words. Two more rows split a keystroke's time: the matcher over the texts
// at hand, and reading the texts out of the nodes.
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int nodeCount = 10000;
const char* const queries[] = { "b", "blus", "crunch ld" };

const char* noEmbeddedResources (const char*, int& size)
{
    size = 0;
    return nullptr;
}

struct Library
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> entries, presets;
    std::vector<juce::String> names, authors;
};

Library& library()
{
    static Library made = [] {
        velmo::mvc::registerFrameworkTypes();
        const auto folder = juce::File::createTempFile ("fuzzysearchbench");
        folder.createDirectory();
        folder.getChildFile ("benchSearchPreset.xml")
            .replaceWithText (R"(<modelDefinition class="model"><properties><stringProperty id="name" default=""/>)"
                              R"(<stringProperty id="author" default=""/><intProperty id="rating" default="0"/></properties></modelDefinition>)");
        folder.getChildFile ("benchSearchEntry.xml")
            .replaceWithText (R"(<modelDefinition class="model"><properties><modelProperty id="referencedModel" default=""/>)"
                              R"(<stringProperty id="path" default=""/></properties></modelDefinition>)");
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources);
        resources->getSearchFolders().add (folder.getFullPathName());

        static const char* const styles[] = { "Clean", "Crunch", "Lead", "Blues", "Rock", "Metal", "Ambient", "Jazz", "Funk", "Drive" };
        static const char* const kinds[] = { "Rhythm", "Solo", "Stack", "Combo", "Plexi", "Twin", "Boost", "Fuzz", "Verb", "Delay" };
        static const char* const people[] = { "Ana Ortiz", "Ben Kowalski", "Chen Wei", "Dara O'Neill", "Emil Strand",
                                              "Farah Haddad", "Greta Lind", "Hugo Brandt", "Ines Costa", "Jonas Berg" };
        auto& factory = *velmo::mvc::ModelFactory::getInstance();
        Library l;
        for (int i = 0; i < nodeCount; ++i)
        {
            auto preset = factory.createModel ("benchSearchPreset.xml");
            auto entry = factory.createModel ("benchSearchEntry.xml");
            if (preset == nullptr || entry == nullptr)
                break;
            const auto name = juce::String (styles[i % 10]) + " " + kinds[(i / 10) % 10] + " " + juce::String (i / 100 + 1);
            const juce::String author (people[(i / 7) % 10]);
            preset->set ("name", name);
            preset->set ("author", author);
            juce::var held = velmo::mvc::PropertyTypeModel::makeValue (preset);
            entry->set ("referencedModel", held);
            l.entries.push_back (entry);
            l.presets.push_back (preset);
            l.names.push_back (name);
            l.authors.push_back (author);
        }
        resources->getSearchFolders().removeString (folder.getFullPathName());
        folder.deleteRecursively();
        return l;
    }();
    return made;
}

const std::vector<juce::String> searchedProperties { "name", "author" };

bool ready (benchmark::State& state)
{
    if (library().entries.size() == (size_t) nodeCount)
    {
        state.SetLabel (queries[state.range (0)]);
        return true;
    }
    state.SkipWithError ("the nodes are not built");
    return false;
}

/** As the browsers search: the texts of the preset each entry holds. */
void BM_KeystrokeThroughHeldNodes (benchmark::State& state)
{
    if (! ready (state))
        return;
    const juce::String query (queries[state.range (0)]);
    const velmo::FuzzyMatchOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize (velmo::mvc::FuzzySearch::scoreModelsThroughProperty (query, "referencedModel", library().entries,
                                                                                        searchedProperties, options));
}

/** The preset nodes' own texts. */
void BM_KeystrokeOverNodes (benchmark::State& state)
{
    if (! ready (state))
        return;
    const juce::String query (queries[state.range (0)]);
    const velmo::FuzzyMatchOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize (velmo::mvc::FuzzySearch::scoreModels (query, library().presets, searchedProperties, options));
}

/** The peer: does each text contain the query, ignoring case, with the texts already at hand. */
void BM_PlainContainsScan (benchmark::State& state)
{
    if (! ready (state))
        return;
    const juce::String query (queries[state.range (0)]);
    const auto& l = library();
    for (auto _ : state)
    {
        int found = 0;
        for (size_t i = 0; i < l.names.size(); ++i)
        {
            found += l.names[i].containsIgnoreCase (query) ? 1 : 0;
            found += l.authors[i].containsIgnoreCase (query) ? 1 : 0;
        }
        benchmark::DoNotOptimize (found);
    }
}
/** Where a keystroke's time goes, part one: the matcher and the contains test alone, over
    the texts already taken out of the nodes. */
void BM_MatcherOverTextsAtHand (benchmark::State& state)
{
    if (! ready (state))
        return;
    const velmo::FuzzyQuery query (queries[state.range (0)], {});
    const auto& l = library();
    for (auto _ : state)
    {
        float best = 0.0f;
        int found = 0;
        for (size_t i = 0; i < l.names.size(); ++i)
        {
            bool inName = false, inAuthor = false;
            best = juce::jmax (best, query.score (l.names[i], &inName), query.score (l.authors[i], &inAuthor));
            found += (inName ? 1 : 0) + (inAuthor ? 1 : 0);
        }
        benchmark::DoNotOptimize (best);
        benchmark::DoNotOptimize (found);
    }
}

/** Part two: reading the two texts of each held preset, entry by entry, with no scoring. */
void BM_ReadingTheTextsOnly (benchmark::State& state)
{
    if (! ready (state))
        return;
    for (auto _ : state)
    {
        int characters = 0;
        for (const auto& entry : library().entries)
            if (auto held = velmo::mvc::PropertyTypeModel::getNode (entry->get ("referencedModel")))
                for (const auto& name : searchedProperties)
                    characters += held->get (name).toString().length();
        benchmark::DoNotOptimize (characters);
    }
}
} // namespace
BENCHMARK (BM_KeystrokeThroughHeldNodes)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KeystrokeOverNodes)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainContainsScan)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MatcherOverTextsAtHand)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadingTheTextsOnly)->DenseRange (0, 0)->Unit (benchmark::kMillisecond);
