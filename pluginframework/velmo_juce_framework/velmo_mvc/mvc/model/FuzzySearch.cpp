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

/** A property's record in the node: declared is false when the node has no such property,
    info null when it has one without a definition. The name is looked up in the node's slot
    table; an identifier finds it by the address of its pooled text. */
struct Entry
{
    bool declared = false;
    const ModelNode::PropertyInfo* info = nullptr;
};

Entry entryOf (const ModelNode& node, const juce::Identifier& name)
{
    const auto slot = node.getPropertySlot (name);
    return { slot != PropertySlots::notFound, node.getPropertyInfoAt (slot) };
}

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
    const auto identifierOf = [] (const juce::String& name) { return name.isNotEmpty() ? juce::Identifier (name) : juce::Identifier(); };
    const auto modelPropertyIdentifier = identifierOf (modelPropertyName != nullptr ? *modelPropertyName : juce::String());
    std::vector<juce::Identifier> identifiers;
    identifiers.reserve (names);
    for (const auto& name : propertyNames)
        identifiers.push_back (identifierOf (name));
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
            const auto entry = entryOf (*model, modelPropertyIdentifier);
            if (! entry.declared)
                continue; // not declared: the model's own texts
            juce::var made;
            const auto* held = valueOf (entry.info, made);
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
                const auto* info = searched[k] != nullptr ? entryOf (*searched[k], identifiers[p]).info : nullptr;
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
