#pragma once

// The model kinds of the model core, with their registrations. Collection, dynamic and view
// model kinds register the same way beside their own classes.
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::mvc
{
namespace ModelKindKeys
{
    inline const juce::Identifier model { "model" };
    inline const juce::Identifier arrayModel { "arrayModel" };
    inline const juce::Identifier listModel { "listModel" };
    inline const juce::Identifier dynamicModel { "dynamicModel" };
    inline const juce::Identifier viewModel { "viewModel" };
    inline const juce::Identifier localisationModel { "localisationModel" };
} // namespace ModelKindKeys

inline const ModelFactory::Initializer modelNodeInitializer {
    ModelKindKeys::model, &ModelFactory::createNodeOfKind<ModelNode>, &ModelFactory::createDefinitionOfKind<ModelDefinition>
};
} // namespace velmo::mvc
