#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"

namespace velmo::malvor::common
{
/** The plug-in presets section; its presets share the presets' recents and favourites. */
class PluginPresetsInfoProvider : public FileTypeInfoProviderBase
{
public:
    int getFileType() const override { return 0; }
    int getDefaultStorageKind() const override { return 0; }
    juce::String getSectionId() const override { return "pluginPresets"; }
    juce::String getSectionName() const override { return "pluginPresets"; }
    juce::String getCloudFolderKey() const override { return ""; }
    juce::String getLocalRootFolderKey() const override { return ""; }
    juce::String getCloudListId() const override { return ""; }
    std::optional<int> getItemLimit() const override { return 512; }
    bool supportsFolderCopies() const override { return false; }
    juce::String getRecentListId() const override { return "recentPresets"; }
    juce::String getFavoritesListId() const override { return "presetsFavorites"; }

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

    juce::String getFolderCreateNotificationId() const override { return "didReceivePluginPresetsFolderCreateDataNotification"; }
    juce::String getFolderUpdateNotificationId() const override { return "didReceivePluginPresetsFolderUpdateDataNotification"; }
    juce::String getFolderDeleteNotificationId() const override { return "didReceivePluginPresetsFolderDeleteDataNotification"; }
    juce::String getItemUpdateNotificationId() const override { return "didReceivePluginPresetsUpdateDataNotification"; }
    juce::String getItemDeleteNotificationId() const override { return "didReceivePluginPresetsDeleteDataNotification"; }
    juce::String getNoSpaceNotificationId() const override { return ""; }
};
} // namespace velmo::malvor::common
