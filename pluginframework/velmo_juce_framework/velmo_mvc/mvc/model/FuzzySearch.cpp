#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::mvc
{
namespace
{
/** Raises the result by one searched text: the node's property, read as ModelNode::get
    reads it (through the getter when there is one), without a look-up of its own. */
void score (FuzzySearch::ModelScoreResult& result, const velmo::FuzzyQuery& query, const ModelNode* node, const juce::String& propertyName)
{
    const auto* info = node != nullptr ? node->getPropertyInfo (propertyName) : nullptr;
    if (info == nullptr)
        return;
    juce::var computed;
    const juce::var& value = info->getter ? (computed = info->getter()) : info->value;
    const auto text = value.toString();
    if (text.isEmpty())
        return;
    bool contains = false;
    result.score = juce::jmax (result.score, query.score (text, result.containsSearchText ? nullptr : &contains));
    if (! result.containsSearchText)
        result.containsSearchText = contains;
}
} // namespace

std::vector<FuzzySearch::ModelScoreResult> FuzzySearch::scoreModels (const juce::String& searchText,
                                                                     const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                     const std::vector<juce::String>& propertyNames,
                                                                     const FuzzyMatchOptions& options)
{
    const FuzzyQuery query (searchText, options);
    std::vector<ModelScoreResult> results;
    results.reserve (models.size());
    for (const auto& model : models)
    {
        ModelScoreResult result { model };
        for (const auto& name : propertyNames)
            score (result, query, model.get(), name);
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
    const FuzzyQuery query (searchText, options);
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
            score (result, query, searched, name);
        results.push_back (std::move (result));
    }
    return results;
}
} // namespace velmo::mvc
