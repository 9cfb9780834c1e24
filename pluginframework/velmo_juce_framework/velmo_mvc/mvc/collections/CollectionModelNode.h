#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <functional>
#include <optional>

namespace velmo::mvc
{
/** A model node that also holds an ordered sequence of item nodes (arrays and lists). The
    collection owns its items; each item's parent is the collection. */
class CollectionModelNode : public ModelNode
{
public:
    using ModelNode::ModelNode;

    virtual const std::vector<std::shared_ptr<ModelNode>>& getItems() const = 0;

    int getNumItems() const { return (int) items.size(); }
    /** The item at the index, which the caller keeps within range. */
    std::shared_ptr<ModelNode> getItemUnchecked (int index) const { return items[(size_t) index]; }

    /** The position of the first item that is that very node. */
    std::optional<int> indexOfItem (const ModelNode* item) const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].get() == item)
                return (int) i;
        return std::nullopt;
    }

    /** The first item for which the predicate holds; empty when none does. */
    std::shared_ptr<ModelNode> findItem (const std::function<bool (std::shared_ptr<ModelNode>)>& predicate) const
    {
        for (const auto& item : items)
            if (predicate (item))
                return item;
        return {};
    }

    std::vector<std::shared_ptr<ModelNode>> items;
};
} // namespace velmo::mvc
