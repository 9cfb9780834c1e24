#pragma once

#include "app/directory/FileTypeInfoProviderBase.h"
#include "app/state/IIRsQueries.h"

namespace velmo::malvor::common
{
/** The impulse-responses section. */
class IRsInfoProvider : public FileTypeInfoProviderBase
{
public:
    explicit IRsInfoProvider (IIRsQueries& sectionQueries) : queries (sectionQueries) {}

    int getFileType() const override { return 1; }
    int getDefaultStorageKind() const override { return 1; }
    juce::String getSectionId() const override { return "irs"; }
    juce::String getSectionName() const override { return "irs"; }
    juce::String getCloudFolderKey() const override { return ""; }
    juce::String getSavingDestinationId() const override { return "irSavingDestination"; }
    juce::String getLocalRootFolderKey() const override { return "local_ir_root"; }
    juce::String getCloudListId() const override { return "cloudIRs"; }
    std::optional<int> getItemLimit() const override { return 2048; }
    bool supportsFolderCopies() const override { return true; }
    juce::String getRecentListId() const override { return "recentIRs"; }
    juce::String getFavoritesListId() const override { return "irsFavorites"; }

    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

    juce::String getFolderCreateNotificationId() const override { return "didReceiveIRsFolderCreateDataNotification"; }
    juce::String getFolderUpdateNotificationId() const override { return "didReceiveIRsFolderUpdateDataNotification"; }
    juce::String getFolderDeleteNotificationId() const override { return "didReceiveIRsFolderDeleteDataNotification"; }
    juce::String getItemUpdateNotificationId() const override { return "didReceiveIRsUpdateDataNotification"; }
    juce::String getItemDeleteNotificationId() const override { return "didReceiveIRsDeleteDataNotification"; }
    juce::String getNoSpaceNotificationId() const override { return "downloadImportIRNoSpaceNotification"; }

    /** Handed on to the section's limits strategy. */
    IIRsQueries& getQueries() const noexcept { return queries; }

private:
    IIRsQueries& queries;
};
} // namespace velmo::malvor::common
