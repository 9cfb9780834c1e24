#pragma once

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/MalvorStateController.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace velmo::layout
{
class LayoutClock;
class TickDriver;
} // namespace velmo::layout

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class DirectorySectionLimitsState;

/** One library section's cloud downloads: sends the download requests to the unit and keeps
    the products requested together as a batch, so that the rest of the program hears when a
    batch has arrived ("cloudDownloadBatchFinishedNotification"). A batch whose products stop
    moving is settled 30 s after the last request or progress, with what arrived by then.
    Message thread only. */
class DirectorySectionCloudTransferState : public MalvorStateController
{
public:
    /** How long a batch may go without progress before it is settled. */
    static constexpr int stallCheckMs = 30000;

    struct DownloadBatch
    {
        juce::String folderName;
        std::unordered_set<juce::String> pendingIds;
        int total = 0;
    };

    struct DownloadRequest
    {
        bool valid = false;
        int fileType = 0;
        juce::String folderKey, folderName;
        std::vector<juce::String> productIds;
        std::vector<int> targetIndices;
    };

    /** The stall check ticks on the clock (a juce::Timer in the program). */
    DirectorySectionCloudTransferState (const IFileTypeInfoProvider& infoProvider, mvc::ModelNode* directoryModel, mvc::ModelNode* const& activeDirectoryModel,
                                        const DirectorySectionLimitsState& limitsSection, usb::DataSender* dataSender, velmo::layout::LayoutClock& clock);
    ~DirectorySectionCloudTransferState() override;

    /** Downloads the cloud items (their "cloudProductId") into the folder, at the indices
        (setlist slots; none for a list folder). An empty key means the section's saving
        destination. Answers whether a request went to the unit. */
    bool downloadModels (const std::vector<std::shared_ptr<mvc::ModelNode>>& models, const juce::String& targetFolderKey, const std::vector<int>& targetIndices);
    bool requestDownload (const std::vector<juce::String>& productIds, const juce::String& targetFolderKey, const std::vector<int>& targetIndices);

    /** The stall check: keeps waiting while a pending product is downloading, else settles
        every batch with what has arrived. */
    void timerCallback();

    const std::vector<DownloadBatch>& getBatches() const noexcept { return batches; }
    bool isStallCheckRunning() const;

private:
    void observeNotifications();
    DownloadRequest makeRequest (const std::vector<juce::String>& productIds, const juce::String& targetFolderKey, const std::vector<int>& targetIndices) const;
    juce::String resolveTargetKey (const juce::String& targetFolderKey) const;
    void productFinished (const juce::String& productId);
    bool isPendingDownloading (const DownloadBatch& batch) const;
    void postBatch (const char* notification, const juce::String& folderName, int downloaded, int total) const;
    void startStallCheck();

    const IFileTypeInfoProvider* infoProvider;
    mvc::ModelNode* directoryModel;
    mvc::ModelNode* const* activeDirectoryModel;
    const DirectorySectionLimitsState* limitsSection;
    usb::DataSender* dataSender;
    std::vector<DownloadBatch> batches;
    std::unique_ptr<velmo::layout::TickDriver> stallTimer;

    JUCE_DECLARE_NON_COPYABLE (DirectorySectionCloudTransferState)
};
} // namespace velmo::malvor::common
