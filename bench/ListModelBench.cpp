// List model costs: appending 10,000 items with one collection observer attached (items made
// just before, and items made once and reused), and looking one item up by property value
// through a flat search map (against a plain scan).
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <benchmark/benchmark.h>

using namespace velmo::mvc;

namespace
{
constexpr int itemCount = 10000;

const char* noEmbeddedResources (const char*, int& size)
{
    size = 0;
    return nullptr;
}

/** The two documents the benchmarks use, in a temporary folder searched first. */
struct Documents
{
    Documents()
    {
        velmo::mvc::registerFrameworkTypes(); // nodes get their environments as in the program
        folder.createDirectory();
        folder.getChildFile ("benchItem.xml").replaceWithText (R"(<modelDefinition class="model"><properties>
            <stringProperty id="label" default=""/><intProperty id="level" default="0"/></properties></modelDefinition>)");
        folder.getChildFile ("benchList.xml").replaceWithText (R"(<modelDefinition class="listModel" elementDefinition="benchItem.xml"/>)");
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources);
        resources->getSearchFolders().add (folder.getFullPathName());
    }

    ~Documents() { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile ("listbench");
};

Documents& documents()
{
    static Documents docs;
    return docs;
}

std::vector<std::shared_ptr<ModelNode>> makeItems()
{
    std::vector<std::shared_ptr<ModelNode>> items;
    items.reserve (itemCount);
    for (int i = 0; i < itemCount; ++i)
    {
        auto item = ModelFactory::getInstance()->createModel ("benchItem.xml");
        item->set ("label", "item" + juce::String (i));
        items.push_back (std::move (item));
    }
    return items;
}

std::shared_ptr<ListModelNode> makeList()
{
    return std::dynamic_pointer_cast<ListModelNode> (ModelFactory::getInstance()->createModel ("benchList.xml"));
}

/** freshItems: the items are made just before each run; otherwise made once and reused, so
    they are warm in the cache. */
template <bool freshItems>
void appendTenThousandWithOneObserver (benchmark::State& state)
{
    documents();
    std::vector<std::shared_ptr<ModelNode>> items;
    if constexpr (! freshItems)
        items = makeItems();
    for (auto _ : state)
    {
        state.PauseTiming();
        if constexpr (freshItems)
            items = makeItems();
        auto list = makeList();
        int heard = 0;
        list->addObserver (ModelObserverSpec (ModelObserverSpec::didChangeLate, [&heard] (int) { ++heard; }, {}, {}));
        state.ResumeTiming();

        for (auto& item : items)
            list->addListItem (item, nullptr);

        benchmark::DoNotOptimize (heard);
        state.PauseTiming();
        list.reset(); // detaching 10,000 items is not what is measured
        if constexpr (freshItems)
            items.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * itemCount);
}

template <bool withSearchMap>
void lookUpOneItem (benchmark::State& state)
{
    documents();
    auto list = makeList();
    for (auto& item : makeItems())
        list->addListItem (item, nullptr);
    if (withSearchMap)
        list->addSearchMap ("label", false);

    const juce::Identifier label ("label");
    const juce::var wanted ("item7500");
    for (auto _ : state)
        benchmark::DoNotOptimize (list->findListItemByProperty (label, wanted));
    state.SetItemsProcessed (state.iterations());
}
} // namespace

BENCHMARK (appendTenThousandWithOneObserver<true>)->Name ("appendTenThousandWithOneObserver")->Unit (benchmark::kMillisecond);
BENCHMARK (appendTenThousandWithOneObserver<false>)->Name ("appendTenThousandWarmItemsWithOneObserver")->Unit (benchmark::kMillisecond);
BENCHMARK (lookUpOneItem<true>)->Name ("lookUpOneOf10000/searchMap");
BENCHMARK (lookUpOneItem<false>)->Name ("lookUpOneOf10000/scan")->Unit (benchmark::kMicrosecond);
