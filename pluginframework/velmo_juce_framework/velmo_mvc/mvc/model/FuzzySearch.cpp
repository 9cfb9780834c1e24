#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::mvc
{
namespace
{
juce::String textOf (const ModelNode* node, const juce::String& propertyName)
{
    if (node == nullptr || ! node->hasProperty (propertyName))
        return {};
    return node->get (propertyName).toString();
}

void score (FuzzySearch::ModelScoreResult& result, const juce::String& searchText, const juce::String& text, const FuzzyMatchOptions& options)
{
    if (text.isEmpty())
        return;
    result.score = juce::jmax (result.score, fuzzyMatchScore (searchText, text, options));
    if (! result.containsSearchText)
        result.containsSearchText = text.containsIgnoreCase (searchText);
}
} // namespace

std::vector<FuzzySearch::ModelScoreResult> FuzzySearch::scoreModels (const juce::String& searchText,
                                                                     const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                     const std::vector<juce::String>& propertyNames,
                                                                     const FuzzyMatchOptions& options)
{
    std::vector<ModelScoreResult> results;
    results.reserve (models.size());
    for (const auto& model : models)
    {
        ModelScoreResult result { model };
        for (const auto& name : propertyNames)
            score (result, searchText, textOf (model.get(), name), options);
        results.push_back (std::move (result));
    }
    return results;
}

std::vector<FuzzySearch::ModelScoreResult> FuzzySearch::scoreModelsThroughProperty (const juce::String& searchText,
                                                                                    const juce::String& modelPropertyName,
                                                                                    const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                                    const std::vector<juce::String>& propertyNames,
                                                                                    const FuzzyMatchOptions& options)
{
    std::vector<ModelScoreResult> results;
    results.reserve (models.size());
    for (const auto& model : models)
    {
        ModelScoreResult result { model };
        std::shared_ptr<ModelNode> held;
        const ModelNode* searched = model.get();
        if (model != nullptr && model->hasProperty (modelPropertyName))
        {
            held = PropertyTypeModel::getNode (model->get (modelPropertyName));
            searched = held.get();
        }
        for (const auto& name : propertyNames)
            score (result, searchText, textOf (searched, name), options);
        results.push_back (std::move (result));
    }
    return results;
}
} // namespace velmo::mvc
