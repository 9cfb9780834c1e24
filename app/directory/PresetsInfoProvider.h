#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IPresetsQueries.h"

namespace velmo::malvor::common
{
/** The presets section: setlists of 256 slots, recents, favourites, cloud and downloaded presets. */
class PresetsInfoProvider : public FileTypeInfoProviderBase
{
public:
    explicit PresetsInfoProvider (IPresetsQueries& sectionQueries) : queries (sectionQueries) {}

    int getFileType() const override { return 0; }
    int getDefaultStorageKind() const override { return 0; }
    juce::String getSectionId() const override { return "presets"; }
    juce::String getSectionName() const override { return "presets"; }
    juce::String getCloudFolderKey() const override { return "cloud-0-1"; }
    juce::String getLocalRootFolderKey() const override { return ""; }
    juce::String getCloudListId() const override { return "cloudPresets"; }
    std::optional<int> getItemLimit() const override { return std::nullopt; }
    bool supportsFolderCopies() const override { return false; }
    juce::String getRecentListId() const override { return "recentPresets"; }
    juce::String getFavoritesListId() const override { return "presetsFavorites"; }

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

    juce::String getFolderCreateNotificationId() const override { return "didReceivePresetsFolderCreateDataNotification"; }
    juce::String getFolderUpdateNotificationId() const override { return "didReceivePresetsFolderUpdateDataNotification"; }
    juce::String getFolderDeleteNotificationId() const override { return "didReceivePresetsFolderDeleteDataNotification"; }
    juce::String getItemUpdateNotificationId() const override { return "didReceivePresetsUpdateDataNotification"; }
    juce::String getItemDeleteNotificationId() const override { return "didReceivePresetsDeleteDataNotification"; }
    juce::String getNoSpaceNotificationId() const override { return "createNewPresetNoSpaceNotification"; }

    /** Handed on to the section's limits strategy. */
    IPresetsQueries& getQueries() const noexcept { return queries; }

private:
    IPresetsQueries& queries;
};
} // namespace velmo::malvor::common
