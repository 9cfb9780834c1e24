/*
 * Scores a list of model nodes against a search text and returns one result per node, in list
 * order. Both public methods lead to the same search function, which takes prepared texts from the
 * FuzzyTextCache for the property names, scores each distinct text, then maps those scores back to
 * the nodes. A null property name pointer means the nodes are searched directly; otherwise they
 * are searched through the node held in that property.
 */
#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include "velmo_mvc/mvc/model/FuzzyTextCache.h"

namespace velmo::mvc
{
namespace
{
/** Scores each model over the texts the cache keeps for its searched node, read for scoring
    and laid out in the list's order: a keystroke over a list searched before reads neither a
    node nor the cache's entries. */
std::vector<FuzzySearch::ModelScoreResult> search (const juce::String& searchText, const juce::String* modelPropertyName,
                                                   const std::vector<std::shared_ptr<ModelNode>>& models,
                                                   const std::vector<juce::String>& propertyNames, const FuzzyMatchOptions& options)
{
    const FuzzyQuery query (searchText, options);
    std::vector<FuzzySearch::ModelScoreResult> results;
    results.reserve (models.size());

    // An empty name becomes a null identifier, since JUCE does not allow an Identifier to be made
    // from an empty string.
    const auto holderProperty = modelPropertyName != nullptr && modelPropertyName->isNotEmpty() ? juce::Identifier (*modelPropertyName)
                                                                                                  : juce::Identifier();
    auto cache = FuzzyTextCache::forNames (propertyNames);
    // Held to the end of the function, because prepared is a reference into the cache that another
    // search or an observer could change.
    const std::lock_guard<std::recursive_mutex> held (cache->getLock());
    const auto& prepared = cache->preparedTextsOf (models, modelPropertyName != nullptr, holderProperty);

    // Each distinct text scored once; a node takes the best of its texts.
    const auto distinctTexts = prepared.getNumDistinctTexts();
    std::vector<float> scores (distinctTexts);
    std::vector<char> containing (distinctTexts);
    for (size_t d = 0; d < distinctTexts; ++d)
    {
        // Offsets of 0, 5, 9 describe two texts: the first starts at 0 with length 5, the second
        // at 5 with length 4.
        const auto begin = prepared.offsets[d];
        bool contains = false;
        scores[d] = query.scorePrepared (prepared.lower.data() + begin, prepared.shapes.data() + begin,
                                         (int) (prepared.offsets[d + 1] - begin), &contains);
        containing[d] = contains ? 1 : 0;
    }

    // Walks the flat table row by row, one row per model. With 3 names, text 2 of model 1 is
    // element 5. The pointer advances in the loop header, so skipping a missing text keeps it in
    // step.
    const auto* textOf = prepared.textOf.data();
    const auto textsPerModel = propertyNames.size();
    for (size_t i = 0; i < models.size(); ++i)
    {
        // Starts at score 0 and no match. A null model or one without texts is still added that
        // way, so result i belongs to model i.
        FuzzySearch::ModelScoreResult result { models[i] };
        for (size_t p = 0; p < textsPerModel; ++p, ++textOf)
        {
            if (*textOf == FuzzyTextCache::PreparedList::noText)
                continue;
            // Texts scoring 0.2 and 0.7 give the node 0.7; the containing flag may come from a
            // different text than the best score.
            result.score = juce::jmax (result.score, scores[*textOf]);
            result.containsSearchText = result.containsSearchText || containing[*textOf] != 0;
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
