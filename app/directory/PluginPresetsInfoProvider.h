/*
 * Describes the plug-in presets section to the shared provider base through one constant table of
 * ids, limits and notification names. The strategies that act on the section are declared by the
 * macro.
 */
#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"

namespace velmo::malvor::common
{
/** The plug-in presets section; its presets share the presets' recents and favourites. */
class PluginPresetsInfoProvider : public FileTypeInfoProviderBase
{
public:
    // The table can be handed to the base before this object's own members exist because it is
    // static and constant.
    PluginPresetsInfoProvider() : FileTypeInfoProviderBase (table) {}

    MALVOR_SECTION_STRATEGY_DECLARATIONS

private:
    // Has the same fileType as the table of PresetsInfoProvider, so the two sections are told
    // apart by sectionId. The designated initialisers must keep the order in which Section
    // declares its fields.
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
