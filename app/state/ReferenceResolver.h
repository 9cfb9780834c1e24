#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>

namespace velmo::malvor::common
{
/** Turns a reference item (an entry of a recents or favourites folder, holding its target in
    "referencedModel") into the item it points to. Stateless. */
class ReferenceResolver
{
public:
    /** The referenced model; the item itself when it is no reference, or a reference whose
        target is gone (logged as an error). Empty only for an empty item. */
    std::shared_ptr<mvc::ModelNode> resolve (const std::shared_ptr<mvc::ModelNode>& item) const;
};
} // namespace velmo::malvor::common
