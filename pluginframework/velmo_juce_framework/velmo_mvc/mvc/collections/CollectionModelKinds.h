#pragma once

// The registrations of the array, list and dynamic model kinds. Included by the model
// factory's source, so that the linker keeps them.
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"

namespace velmo::mvc
{
inline const ModelFactory::Initializer arrayModelInitializer {
    ModelKindKeys::arrayModel,
    &ModelFactory::createNodeOfKind<ArrayModelNode, ArrayModelDefinition>,
    &ModelFactory::createDefinitionOfKind<ArrayModelDefinition>
};

inline const ModelFactory::Initializer listModelInitializer {
    ModelKindKeys::listModel,
    &ModelFactory::createNodeOfKind<ListModelNode, ListModelDefinition>,
    &ModelFactory::createDefinitionOfKind<ListModelDefinition>
};

inline const ModelFactory::Initializer dynamicModelInitializer {
    ModelKindKeys::dynamicModel,
    &ModelFactory::createNodeOfKind<DynamicModelNode, ModelDefinition>,
    &ModelFactory::createDefinitionOfKind<ModelDefinition>
};
} // namespace velmo::mvc
