#pragma once

#include "app/directory/ListBackedItemHandlingStrategy.h"

namespace velmo::malvor::common
{
/** Presets: setlist slots filled from the records; a record without key empties its slot. */
class PresetsItemHandlingStrategy : public ListBackedItemHandlingStrategy
{
public:
    void updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const override;
    void clearItemsWithKeys (mvc::ArrayModelNode& setlist, const Keys& keys, mvc::ModelTransaction& transaction) const override;
    juce::String getLibraryFolderKey (const usb::FileFolderData&) const override { return "presets"; }
    juce::String getItemModelFileName() const override { return "presetModel.xml"; }
};
} // namespace velmo::malvor::common
