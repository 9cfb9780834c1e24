#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IIRsQueries.h"

namespace velmo::malvor::common
{
/** The impulse-responses section. */
class IRsInfoProvider : public FileTypeInfoProviderBase
{
public:
    explicit IRsInfoProvider (IIRsQueries& sectionQueries) : FileTypeInfoProviderBase (table), queries (sectionQueries) {}

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

    /** Handed on to the section's limits strategy. */
    IIRsQueries& getQueries() const noexcept { return queries; }

private:
    static constexpr Section table {
        .fileType = 1,
        .defaultStorageKind = 1,
        .sectionId = "irs",
        .sectionName = "irs",
        .cloudFolderKey = "",
        .savingDestinationId = "irSavingDestination",
        .localRootFolderKey = "local_ir_root",
        .cloudListId = "cloudIRs",
        .itemLimit = 2048,
        .supportsFolderCopies = true,
        .recentListId = "recentIRs",
        .favoritesListId = "irsFavorites",
        .folderCreateNotificationId = "didReceiveIRsFolderCreateDataNotification",
        .folderUpdateNotificationId = "didReceiveIRsFolderUpdateDataNotification",
        .folderDeleteNotificationId = "didReceiveIRsFolderDeleteDataNotification",
        .itemUpdateNotificationId = "didReceiveIRsUpdateDataNotification",
        .itemDeleteNotificationId = "didReceiveIRsDeleteDataNotification",
        .noSpaceNotificationId = "downloadImportIRNoSpaceNotification",
    };
    IIRsQueries& queries;
};
} // namespace velmo::malvor::common
