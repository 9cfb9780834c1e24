#pragma once

#include "app/directory/IDirectoryItemHandlingStrategy.h"

namespace velmo::malvor::common
{
/** Items of list folders: made from the section's item definition and filled; removed by key. */
class ListBackedItemHandlingStrategy : public virtual IDirectoryItemHandlingStrategy
{
public:
    std::shared_ptr<mvc::ModelNode> createItemModel (const DirectoryItem::FileContext& context) const override;
    void removeItemsWithKeys (mvc::ListModelNode& list, const Keys& keys, mvc::ModelTransaction& transaction) const override;
    void clearItemsWithKeys (mvc::ArrayModelNode&, const Keys&, mvc::ModelTransaction&) const override {}

protected:
    /** The writes every section's fill shares: node name, "key", "folder", "folderKey". */
    static void fillPlace (mvc::ModelNode& item, const DirectoryItem::FileContext& context);
    /** The text of the item's enumeration property at a position; empty outside it. */
    static juce::String enumTextAt (const mvc::ModelNode& item, const char* property, std::optional<int> position);
};
} // namespace velmo::malvor::common
