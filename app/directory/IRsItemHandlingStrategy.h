/*
 * Fills an impulse-response item from its file record; the inherited code makes the item from
 * irModel.xml, calls this fill and removes items by key.
 */
#pragma once

#include "app/directory/ListBackedItemHandlingStrategy.h"

namespace velmo::malvor::common
{
/** Impulse responses. */
class IRsItemHandlingStrategy : public ListBackedItemHandlingStrategy
{
public:
    void updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const override;
    // The record is ignored: whatever folder it describes, the library key is the same.
    juce::String getLibraryFolderKey (const usb::FileFolderData&) const override { return "local_ir_root"; }
    juce::String getItemModelFileName() const override { return "irModel.xml"; }
};
} // namespace velmo::malvor::common
