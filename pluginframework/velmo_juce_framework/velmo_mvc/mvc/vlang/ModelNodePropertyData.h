#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::mvc
{
/** The result of resolving a property reference, under the name the VLang environment's
    lookup declares: the model node's own PropertyData (owning node, property name, and the
    property's definition, empty when that node has no such property). */
struct ModelNodePropertyData : ModelNode::PropertyData
{
    ModelNodePropertyData() = default;
    ModelNodePropertyData (ModelNode::PropertyData data) : ModelNode::PropertyData (std::move (data)) {}

    /** The property's live record on its node; null when the node has no such property. */
    ModelNode::PropertyInfo* getInfo() const { return node != nullptr ? node->getPropertyInfo (name) : nullptr; }
};
} // namespace velmo::mvc
