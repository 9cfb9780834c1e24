/*
 * Describes the impulse-responses section by a constant row for the base class, and carries the
 * queries its limits strategy needs.
 */
#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IIRsQueries.h"

namespace velmo::malvor::common
{
/** The impulse-responses section. */
class IRsInfoProvider : public FileTypeInfoProviderBase
{
public:
    // The base is built before the members, which is fine for the table because it is static. The
    // queries are held by reference and must outlive the provider.
    explicit IRsInfoProvider (IIRsQueries& sectionQueries) : FileTypeInfoProviderBase (table), queries (sectionQueries) {}

    MALVOR_SECTION_STRATEGY_DECLARATIONS

    /** Handed on to the section's limits strategy. */
    IIRsQueries& getQueries() const noexcept { return queries; }

private:
    // The empty cloudFolderKey makes hasCloudFolder() false, while "cloudIRs" makes hasCloudList()
    // true: the section has a cloud list but no downloads folder.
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
