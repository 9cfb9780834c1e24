#pragma once

#include "app/directory/ListBackedItemHandlingStrategy.h"

namespace velmo::malvor::common
{
/** Plug-in presets: filled like presets, marked as plug-in presets; each folder is its own library. */
class PluginPresetsItemHandlingStrategy : public ListBackedItemHandlingStrategy
{
public:
    void updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const override;
    juce::String getLibraryFolderKey (const usb::FileFolderData& folder) const override { return folder.key; }
    juce::String getItemModelFileName() const override { return "presetModel.xml"; }
};
} // namespace velmo::malvor::common
