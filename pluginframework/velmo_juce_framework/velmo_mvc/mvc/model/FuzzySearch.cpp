#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <array>

namespace velmo::mvc
{
namespace
{
/** The nodes are read a block at a time, one step of every node of the block before the next
    step: a step's memory reads for different nodes do not wait on each other, so they overlap
    instead of queuing one after another (ten thousand nodes are far larger than the caches). */
constexpr size_t blockSize = 32;

void prefetch (const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch (address);
#else
    juce::ignoreUnused (address);
#endif
}

/** A property's entry in the node's table, null when the node has none. A node of a few
    properties is searched by walking them and comparing name texts by address: names come
    from the identifier pool, so an equal address is an equal name, and that walk reads no
    more memory than the table's own look-up would (an unequal address still falls back to it). */
using Entry = std::unique_ptr<ModelNode::PropertyInfo>;

const Entry* entryOf (const ModelNode& node, const juce::String& name, const char* pooledName)
{
    constexpr size_t fewProperties = 8;
    if (pooledName != nullptr && node.propertyInfos.size() <= fewProperties)
        for (const auto& [key, info] : node.propertyInfos)
            if (key.getCharPointer().getAddress() == pooledName)
                return &info;
    const auto found = node.propertyInfos.find (name);
    return found != node.propertyInfos.end() ? &found->second : nullptr;
}

/** A name's pooled text, which the nodes' tables share; held for the whole search, so the
    pool keeps that text where it is. */
struct PooledName
{
    explicit PooledName (const juce::String& name)
    {
        if (name.isNotEmpty())
        {
            identifier = juce::Identifier (name);
            text = identifier.toString().getCharPointer().getAddress();
        }
    }

    juce::Identifier identifier;
    const char* text = nullptr;
};

/** The property's value as ModelNode::get gives it (through the getter when there is one);
    computed holds a value the getter made. */
const juce::var* valueOf (const ModelNode::PropertyInfo* info, juce::var& computed)
{
    if (info == nullptr)
        return nullptr;
    if (info->getter)
    {
        computed = info->getter();
        return &computed;
    }
    return &info->value;
}

std::vector<FuzzySearch::ModelScoreResult> search (const juce::String& searchText, const juce::String* modelPropertyName,
                                                   const std::vector<std::shared_ptr<ModelNode>>& models,
                                                   const std::vector<juce::String>& propertyNames, const FuzzyMatchOptions& options)
{
    const FuzzyQuery query (searchText, options);
    std::vector<FuzzySearch::ModelScoreResult> results;
    results.reserve (models.size());

    const size_t names = propertyNames.size();
    const PooledName pooledModelPropertyName (modelPropertyName != nullptr ? *modelPropertyName : juce::String());
    std::vector<PooledName> pooledNames;
    pooledNames.reserve (names);
    for (const auto& name : propertyNames)
        pooledNames.emplace_back (name);
    std::array<const ModelNode*, blockSize> searched {};
    std::array<juce::var, blockSize> heldValues; // a held node's value when a getter made it
    std::vector<juce::String> texts (blockSize * names);
    std::vector<const ModelNode::PropertyInfo*> infos (blockSize * names);

    for (size_t first = 0; first < models.size(); first += blockSize)
    {
        const size_t count = std::min (blockSize, models.size() - first);
        // This block's nodes were asked for while the one before was scored; the next block's
        // are asked for now.
        const auto askFor = [&models] (size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                if (const auto* model = models[i].get())
                {
                    prefetch (model); // where its shared owner's count usually sits, for the result's copy
                    prefetch (&model->propertyInfos);
                }
        };
        if (first == 0)
            askFor (0, count);
        askFor (first + count, std::min (models.size(), first + count + blockSize));

        // The node each model is searched through.
        for (size_t k = 0; k < count; ++k)
        {
            const auto* model = models[first + k].get();
            searched[k] = model;
            if (model == nullptr || modelPropertyName == nullptr)
                continue;
            const auto* entry = entryOf (*model, *modelPropertyName, pooledModelPropertyName.text);
            if (entry == nullptr)
                continue; // not declared: the model's own texts
            juce::var made;
            const auto* held = valueOf (entry->get(), made);
            const auto* holder = held != nullptr ? PropertyTypeModel::getHolder (*held) : nullptr;
            searched[k] = holder != nullptr ? holder->node.get() : nullptr;
            heldValues[k] = std::move (made); // keeps a holder that a getter made; the model's own value keeps the rest
        }
        for (size_t k = 0; k < count; ++k)
            if (searched[k] != nullptr)
                prefetch (&searched[k]->propertyInfos);

        // The properties to search, then their texts: copying a text changes its reference
        // count, which lets no later read start before it, so the look-ups go first.
        for (size_t k = 0; k < count; ++k)
        {
            for (size_t p = 0; p < names; ++p)
            {
                const auto* entry = searched[k] != nullptr ? entryOf (*searched[k], propertyNames[p], pooledNames[p].text) : nullptr;
                const auto* info = entry != nullptr ? entry->get() : nullptr;
                infos[k * names + p] = info;
                if (info != nullptr)
                    prefetch (&info->value);
            }
        }
        for (size_t i = 0; i < count * names; ++i)
        {
            juce::var made;
            const auto* value = valueOf (infos[i], made);
            texts[i] = value != nullptr ? value->toString() : juce::String();
        }

        for (size_t k = 0; k < count; ++k)
        {
            FuzzySearch::ModelScoreResult result { models[first + k] };
            for (size_t p = 0; p < names; ++p)
            {
                const auto& text = texts[k * names + p];
                if (text.isEmpty())
                    continue;
                bool contains = false;
                result.score = juce::jmax (result.score, query.score (text, result.containsSearchText ? nullptr : &contains));
                if (! result.containsSearchText)
                    result.containsSearchText = contains;
            }
            results.push_back (std::move (result));
        }
        for (size_t k = 0; k < count; ++k)
            heldValues[k] = juce::var();
    }
    return results;
}
} // namespace

std::vector<FuzzySearch::ModelScoreResult> FuzzySearch::scoreModels (const juce::String& searchText,
                                                                     const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                     const std::vector<juce::String>& propertyNames,
                                                                     const FuzzyMatchOptions& options)
{
    return search (searchText, nullptr, models, propertyNames, options);
}

std::vector<FuzzySearch::ModelScoreResult> FuzzySearch::scoreModelsThroughProperty (const juce::String& searchText,
                                                                                    const juce::String& modelPropertyName,
                                                                                    const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                                    const std::vector<juce::String>& propertyNames,
                                                                                    const FuzzyMatchOptions& options)
{
    return search (searchText, &modelPropertyName, models, propertyNames, options);
}
} // namespace velmo::mvc
