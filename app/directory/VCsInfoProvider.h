#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IVCsQueries.h"

namespace velmo::malvor::common
{
/** The captures section. */
class VCsInfoProvider : public FileTypeInfoProviderBase
{
public:
    explicit VCsInfoProvider (IVCsQueries& sectionQueries) : queries (sectionQueries) {}

    int getFileType() const override { return 2; }
    int getDefaultStorageKind() const override { return 1; }
    juce::String getSectionId() const override { return "vcs"; }
    juce::String getSectionName() const override { return "captures"; }
    juce::String getCloudFolderKey() const override { return "cloud-2-1"; }
    juce::String getSavingDestinationId() const override { return "vcSavingDestination"; }
    juce::String getLocalRootFolderKey() const override { return "local_vc_root"; }
    juce::String getCloudListId() const override { return "cloudVCs"; }
    std::optional<int> getItemLimit() const override { return 2048; }
    bool supportsFolderCopies() const override { return true; }
    juce::String getRecentListId() const override { return "recentVCs"; }
    juce::String getFavoritesListId() const override { return "vcsFavorites"; }

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

    juce::String getFolderCreateNotificationId() const override { return "didReceiveVCsFolderCreateDataNotification"; }
    juce::String getFolderUpdateNotificationId() const override { return "didReceiveVCsFolderUpdateDataNotification"; }
    juce::String getFolderDeleteNotificationId() const override { return "didReceiveVCsFolderDeleteDataNotification"; }
    juce::String getItemUpdateNotificationId() const override { return "didReceiveVCsUpdateDataNotification"; }
    juce::String getItemDeleteNotificationId() const override { return "didReceiveVCsDeleteDataNotification"; }
    juce::String getNoSpaceNotificationId() const override { return "createNewCaptureNoSpaceNotification"; }

    /** Handed on to the section's limits strategy. */
    IVCsQueries& getQueries() const noexcept { return queries; }

private:
    IVCsQueries& queries;
};
} // namespace velmo::malvor::common
