/*
 * Describes the captures section to the shared provider base through one constant table, and
 * carries the queries that the section's limits need. The table is static, so it can be handed to
 * the base before this object's own members exist.
 */
#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IVCsQueries.h"

namespace velmo::malvor::common
{
/** The captures section. */
class VCsInfoProvider : public FileTypeInfoProviderBase
{
public:
    // The queries are held by reference and must outlive this provider.
    explicit VCsInfoProvider (IVCsQueries& sectionQueries) : FileTypeInfoProviderBase (table), queries (sectionQueries) {}

    MALVOR_SECTION_STRATEGY_DECLARATIONS

    /** Handed on to the section's limits strategy. */
    IVCsQueries& getQueries() const noexcept { return queries; }

private:
    // Designated initialisers must keep the order in which Section declares its members. The keys
    // "cloud-2-1" and "local_vc_root" are also written out literally in the captures' item
    // operations, so they must change together.
    static constexpr Section table {
        .fileType = 2,
        .defaultStorageKind = 1,
        .sectionId = "vcs",
        .sectionName = "captures",
        .cloudFolderKey = "cloud-2-1",
        .savingDestinationId = "vcSavingDestination",
        .localRootFolderKey = "local_vc_root",
        .cloudListId = "cloudVCs",
        .itemLimit = 2048,
        .supportsFolderCopies = true,
        .recentListId = "recentVCs",
        .favoritesListId = "vcsFavorites",
        .folderCreateNotificationId = "didReceiveVCsFolderCreateDataNotification",
        .folderUpdateNotificationId = "didReceiveVCsFolderUpdateDataNotification",
        .folderDeleteNotificationId = "didReceiveVCsFolderDeleteDataNotification",
        .itemUpdateNotificationId = "didReceiveVCsUpdateDataNotification",
        .itemDeleteNotificationId = "didReceiveVCsDeleteDataNotification",
        .noSpaceNotificationId = "createNewCaptureNoSpaceNotification",
    };
    IVCsQueries& queries;
};
} // namespace velmo::malvor::common
