#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"

namespace velmo::malvor::common
{
/** The plug-in presets section; its presets share the presets' recents and favourites. */
class PluginPresetsInfoProvider : public FileTypeInfoProviderBase
{
public:
    PluginPresetsInfoProvider() : FileTypeInfoProviderBase (table) {}

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

private:
    static constexpr Section table {
        .fileType = 0,
        .defaultStorageKind = 0,
        .sectionId = "pluginPresets",
        .sectionName = "pluginPresets",
        .cloudFolderKey = "",
        .savingDestinationId = "",
        .localRootFolderKey = "",
        .cloudListId = "",
        .itemLimit = 512,
        .supportsFolderCopies = false,
        .recentListId = "recentPresets",
        .favoritesListId = "presetsFavorites",
        .folderCreateNotificationId = "didReceivePluginPresetsFolderCreateDataNotification",
        .folderUpdateNotificationId = "didReceivePluginPresetsFolderUpdateDataNotification",
        .folderDeleteNotificationId = "didReceivePluginPresetsFolderDeleteDataNotification",
        .itemUpdateNotificationId = "didReceivePluginPresetsUpdateDataNotification",
        .itemDeleteNotificationId = "didReceivePluginPresetsDeleteDataNotification",
        .noSpaceNotificationId = "",
    };
};
} // namespace velmo::malvor::common
