#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IPresetsQueries.h"

namespace velmo::malvor::common
{
/** The presets section: setlists of 256 slots, recents, favourites, cloud and downloaded presets. */
class PresetsInfoProvider : public FileTypeInfoProviderBase
{
public:
    explicit PresetsInfoProvider (IPresetsQueries& sectionQueries) : FileTypeInfoProviderBase (table), queries (sectionQueries) {}

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

    /** Handed on to the section's limits strategy. */
    IPresetsQueries& getQueries() const noexcept { return queries; }

private:
    static constexpr Section table {
        .fileType = 0,
        .defaultStorageKind = 0,
        .sectionId = "presets",
        .sectionName = "presets",
        .cloudFolderKey = "cloud-0-1",
        .savingDestinationId = "",
        .localRootFolderKey = "",
        .cloudListId = "cloudPresets",
        .itemLimit = std::nullopt,
        .supportsFolderCopies = false,
        .recentListId = "recentPresets",
        .favoritesListId = "presetsFavorites",
        .folderCreateNotificationId = "didReceivePresetsFolderCreateDataNotification",
        .folderUpdateNotificationId = "didReceivePresetsFolderUpdateDataNotification",
        .folderDeleteNotificationId = "didReceivePresetsFolderDeleteDataNotification",
        .itemUpdateNotificationId = "didReceivePresetsUpdateDataNotification",
        .itemDeleteNotificationId = "didReceivePresetsDeleteDataNotification",
        .noSpaceNotificationId = "createNewPresetNoSpaceNotification",
    };
    IPresetsQueries& queries;
};
} // namespace velmo::malvor::common
