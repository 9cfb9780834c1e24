/*
 * Follows a reference item one step to its target, and falls back to the item so that a caller
 * with a non-empty item gets a non-empty result.
 */
#include "app/state/ReferenceResolver.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
std::shared_ptr<mvc::ModelNode> ReferenceResolver::resolve (const std::shared_ptr<mvc::ModelNode>& item) const
{
    if (item == nullptr || ! item->hasProperty ("referencedModel"))
        return item;
    if (auto target = mvc::PropertyTypeModel::getNode (item->get ("referencedModel")))
        return target;
    // The key is read only if the item has one, since a reference need not carry it.
    VELMO_LOG_ERROR ("Resolved a directory reference with no target - key: " << (item->hasProperty ("key") ? item->get ("key").toString() : juce::String()));
    return item;
}
} // namespace velmo::malvor::common
