#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include "velmo_mvc/mvc/model/FuzzyTextCache.h"

namespace velmo::mvc
{
namespace
{
/** Scores each model over the texts the cache keeps for its searched node: a keystroke over
    a list searched before reads the texts from the cache alone. */
std::vector<FuzzySearch::ModelScoreResult> search (const juce::String& searchText, const juce::String* modelPropertyName,
                                                   const std::vector<std::shared_ptr<ModelNode>>& models,
                                                   const std::vector<juce::String>& propertyNames, const FuzzyMatchOptions& options)
{
    const FuzzyQuery query (searchText, options);
    std::vector<FuzzySearch::ModelScoreResult> results;
    results.reserve (models.size());

    const auto holderProperty = modelPropertyName != nullptr && modelPropertyName->isNotEmpty() ? juce::Identifier (*modelPropertyName)
                                                                                                  : juce::Identifier();
    auto cache = FuzzyTextCache::forNames (propertyNames);
    const std::lock_guard<std::recursive_mutex> held (cache->getLock());
    const auto& entries = cache->entriesOf (models);
    const std::vector<juce::String> noTexts;

    for (size_t i = 0; i < models.size(); ++i)
    {
        FuzzySearch::ModelScoreResult result { models[i] };
        auto* entry = entries[i];
        if (entry == nullptr)
        {
            results.push_back (std::move (result));
            continue;
        }

        const std::vector<juce::String>* texts = &entry->texts;
        if (modelPropertyName != nullptr)
        {
            FuzzyTextCache::Entry* searchedEntry = nullptr;
            auto* searched = cache->searchedNodeOf (*models[i], *entry, holderProperty, searchedEntry);
            texts = searched == nullptr || searchedEntry == nullptr ? &noTexts : &cache->textsOf (*searched, *searchedEntry);
        }
        else
        {
            texts = &cache->textsOf (*models[i], *entry);
        }

        for (const auto& text : *texts)
        {
            if (text.isEmpty())
                continue;
            bool contains = false;
            result.score = juce::jmax (result.score, query.score (text, result.containsSearchText ? nullptr : &contains));
            if (! result.containsSearchText)
                result.containsSearchText = contains;
        }
        results.push_back (std::move (result));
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
