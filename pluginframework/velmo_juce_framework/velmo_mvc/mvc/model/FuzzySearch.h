#pragma once

#include "velmo_core/utils/FuzzyMatch.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>
#include <vector>

namespace velmo::mvc
{
/** Scores lists of model nodes against a search text over the texts of chosen properties:
    the best fuzzy-match score per node and whether any of its texts contains the search text.
    Sorting and filtering are the callers'. */
class FuzzySearch
{
public:
    struct ModelScoreResult
    {
        std::shared_ptr<ModelNode> model;
        /** The largest score over the node's searched texts; 0 when none is above 0. */
        float score = 0.0f;
        /** Some searched text contains the search text, ignoring case. */
        bool containsSearchText = false;
    };

    /** One result per node, in the order of the models. */
    static std::vector<ModelScoreResult> scoreModels (const juce::String& searchText, const std::vector<std::shared_ptr<ModelNode>>& models,
                                                      const std::vector<juce::String>& propertyNames, const FuzzyMatchOptions& options);

    /** As scoreModels, except that a node whose definition declares the property
        modelPropertyName is searched through the node held there (empty texts when it holds
        none). */
    static std::vector<ModelScoreResult> scoreModelsThroughProperty (const juce::String& searchText, const juce::String& modelPropertyName,
                                                                     const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                     const std::vector<juce::String>& propertyNames,
                                                                     const FuzzyMatchOptions& options);
};
} // namespace velmo::mvc
