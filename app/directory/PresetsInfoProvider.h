/*
 * Describes the presets section to the shared provider base through one constant table, and keeps
 * the presets queries for the strategy that works out the limits. The strategies themselves are
 * declared by the macro.
 */
#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IPresetsQueries.h"

namespace velmo::malvor::common
{
/** The presets section: setlists of 256 slots, recents, favourites, cloud and downloaded presets. */
class PresetsInfoProvider : public FileTypeInfoProviderBase
{
public:
    // The queries are kept by reference and not owned, so they must outlive this provider.
    explicit PresetsInfoProvider (IPresetsQueries& sectionQueries) : FileTypeInfoProviderBase (table), queries (sectionQueries) {}

    MALVOR_SECTION_STRATEGY_DECLARATIONS

    /** Handed on to the section's limits strategy. */
    IPresetsQueries& getQueries() const noexcept { return queries; }

private:
    // There is no fixed item limit here, because the room for presets is the number of empty
    // setlist slots, which PresetsLimitsStrategy counts. The designated initialisers must keep the
    // order in which Section declares its fields.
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
