#pragma once

#include "app/directory/DirectoryItem.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <set>

namespace velmo::malvor::common
{
/** How a section turns the unit's file records into item models, and takes items out. */
class IDirectoryItemHandlingStrategy
{
public:
    using Keys = std::set<juce::String>;

    virtual ~IDirectoryItemHandlingStrategy() = default;

    virtual std::shared_ptr<mvc::ModelNode> createItemModel (const DirectoryItem::FileContext& context) const = 0;
    /** Fills the item from the file record, into the context's transaction. */
    virtual void updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const = 0;
    virtual void removeItemsWithKeys (mvc::ListModelNode& list, const Keys& keys, mvc::ModelTransaction& transaction) const = 0;
    /** Empties the setlist slots holding those keys (setlists keep their slots). */
    virtual void clearItemsWithKeys (mvc::ArrayModelNode& setlist, const Keys& keys, mvc::ModelTransaction& transaction) const = 0;
    /** The folder that holds every item of the section, for a report of that folder. */
    virtual juce::String getLibraryFolderKey (const usb::FileFolderData& folder) const = 0;
    virtual juce::String getItemModelFileName() const = 0;
};
} // namespace velmo::malvor::common
