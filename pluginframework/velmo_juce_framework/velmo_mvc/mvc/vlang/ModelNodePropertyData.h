#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/vlang/PropertyReferenceType.h"

#include <optional>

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

    /** What a reference of the given kind reads: the value, the previous value, or whether a
        change has been or is about to be told; empty for a kind it does not know. */
    std::optional<juce::var> readReference (int type) const { return readReference (getInfo(), type); }

    /** The same, read from a property's record (null when the node has no such property). */
    static std::optional<juce::var> readReference (const ModelNode::PropertyInfo* info, int type)
    {
        switch (type)
        {
            case vlang::PropertyReferenceType::value:         return info != nullptr ? info->getValue() : juce::var();
            case vlang::PropertyReferenceType::previousValue: return info != nullptr ? info->previousValue : juce::var();
            case vlang::PropertyReferenceType::changed:       return juce::var (info != nullptr && info->didChangeNotified);
            case vlang::PropertyReferenceType::aboutToChange: return juce::var (info != nullptr && info->willChangeNotified);
            default:                                          return std::nullopt;
        }
    }
};
} // namespace velmo::mvc
