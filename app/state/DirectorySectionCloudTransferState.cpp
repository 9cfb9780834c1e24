/*
 * Turns a wish to download cloud products into a checked request to the unit and follows it until
 * it is finished or given up. makeRequest cleans the product list, resolves the target folder and
 * tests type and space; requestDownload then sends the message and records a batch. Each
 * finished-product notification takes that id out of the waiting batches, and a batch with no ids
 * left is announced as complete. The stall timer runs while batches wait and settles them all when
 * none of their products is downloading any more.
 */
#include "app/state/DirectorySectionCloudTransferState.h"

#include "app/state/DirectoryDownloadBatchData.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/senders/CloudProductMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    enum TransferItemState
    {
        // The only transfer state that holds off the stall check; an item in another state does
        // not count as moving.
        downloading = 1
    };

    /** Folders whose items the unit fills itself: a download never goes there. */
    bool isUserFolder (const mvc::ModelNode& folder)
    {
        // This is a list of exclusions, compared with case: a folder type that is not named here,
        // even an empty one, counts as a user folder and may be a target.
        static const juce::StringArray notUser { "cloud", "recent", "favorites", "downloads", "localFactory", "library" };
        return ! notUser.contains (folder.get ("folderType").toString());
    }
} // namespace

DirectorySectionCloudTransferState::DirectorySectionCloudTransferState (const IFileTypeInfoProvider& provider, mvc::ModelNode* directory,
                                                                        mvc::ModelNode* const& activeDirectory, const DirectorySectionLimitsState& limits,
                                                                        usb::DataSender* sender, layout::LayoutClock& clock)
    : infoProvider (&provider),
      directoryModel (directory),
      activeDirectoryModel (&activeDirectory),
      limitsSection (&limits),
      dataSender (sender),
      stallTimer (clock.createTickDriver ([this] { timerCallback(); }))
{
    observeNotifications();
}

DirectorySectionCloudTransferState::~DirectorySectionCloudTransferState() = default;

void DirectorySectionCloudTransferState::observeNotifications()
{
    observeNotification ("cloudProductDownloadFinishedNotification", [this] (const juce::var& payload) { productFinished (payload.toString()); });
}

bool DirectorySectionCloudTransferState::isStallCheckRunning() const { return stallTimer != nullptr && stallTimer->isTicking(); }

void DirectorySectionCloudTransferState::startStallCheck()
{
    // Called after each accepted request and after a finish that leaves batches waiting, so the
    // full interval is counted again from that moment.
    if (stallTimer != nullptr)
        stallTimer->startTicking (stallCheckMs);
}

bool DirectorySectionCloudTransferState::downloadModels (const std::vector<std::shared_ptr<mvc::ModelNode>>& models, const juce::String& targetFolderKey,
                                                         const std::vector<int>& targetIndices)
{
    std::vector<juce::String> ids;
    ids.reserve (models.size());
    // A model without a product id still adds an empty entry. That keeps the ids in step with the
    // indices until makeRequest drops the entry and its index together.
    for (const auto& model : models)
        if (model != nullptr)
            ids.push_back (model->get ("cloudProductId").toString());
    return requestDownload (ids, targetFolderKey, targetIndices);
}

juce::String DirectorySectionCloudTransferState::resolveTargetKey (const juce::String& targetFolderKey) const
{
    // A key given by the caller wins. Otherwise the key is read from the directory property that
    // the provider names as its saving destination; an empty result makes makeRequest refuse.
    if (targetFolderKey.isNotEmpty())
        return targetFolderKey;
    if (! infoProvider->hasSavingDestination() || directoryModel == nullptr)
        return {};
    const auto destination = infoProvider->getSavingDestinationId();
    return directoryModel->hasProperty (destination) ? directoryModel->get (destination).toString() : juce::String();
}

DirectorySectionCloudTransferState::DownloadRequest DirectorySectionCloudTransferState::makeRequest (const std::vector<juce::String>& productIds,
                                                                                                    const juce::String& targetFolderKey,
                                                                                                    const std::vector<int>& targetIndices) const
{
    DownloadRequest request;
    const auto key = resolveTargetKey (targetFolderKey);

    // Each product once, and none without an id: a batch waits for exactly what can arrive.
    // The indices go with their products when there is one per product.
    const bool pairedIndices = targetIndices.size() == productIds.size();
    std::unordered_set<juce::String> seen;
    for (size_t i = 0; i < productIds.size(); ++i)
    {
        const auto& id = productIds[i];
        if (id.isEmpty() || ! seen.insert (id).second)
            continue;
        request.productIds.push_back (id);
        if (pairedIndices)
            request.targetIndices.push_back (targetIndices[i]);
    }
    // Without one index per product there is nothing to pair, so the list goes on as it came, for
    // instance empty for a list folder.
    if (! pairedIndices)
        request.targetIndices = targetIndices;

    // From here on, each early return hands back a request whose valid flag is still false, which
    // requestDownload answers with false.
    if (request.productIds.empty() || key.isEmpty())
        return request;

    // The active directory is read through the stored address at each request, so a model that has
    // been exchanged since construction is seen here.
    auto* directory = *activeDirectoryModel;
    const auto folder = directory != nullptr ? DirectoryTraverser::findFolder (key, directory->getSubModel (infoProvider->getSectionId())) : nullptr;
    if (folder == nullptr)
    {
        VELMO_LOG_WARN ("Cloud download refused: no folder with the key " + key);
        return request;
    }
    if (! isUserFolder (*folder))
        return request;
    // The space test uses the filtered count, so a product named twice takes one place: ids a, a,
    // b ask for room for 2.
    if (! limitsSection->canAddItemsToFolderKey (key, (int) request.productIds.size()))
    {
        // This refusal is the one the rest of the program hears about; the others only answer
        // false, at most with a log line.
        services::post (infoProvider->getNoSpaceNotificationId());
        return request;
    }

    request.valid = true;
    request.fileType = infoProvider->getFileType();
    request.folderKey = key;
    request.folderName = folder->get ("folderName").toString();
    return request;
}

bool DirectorySectionCloudTransferState::requestDownload (const std::vector<juce::String>& productIds, const juce::String& targetFolderKey,
                                                          const std::vector<int>& targetIndices)
{
    const auto request = makeRequest (productIds, targetFolderKey, targetIndices);
    if (! request.valid)
        return false;

    CloudProductMessageSender (dataSender).downloadProducts (request.productIds, request.folderKey, request.fileType, request.targetIndices);
    DownloadBatch batch;
    batch.folderName = request.folderName;
    // The ids are already distinct, so the set's size equals total at the start. The counts
    // reported later rely on that.
    batch.pendingIds.insert (request.productIds.begin(), request.productIds.end());
    batch.total = (int) request.productIds.size();
    // The batch is stored and the check started before the request is announced, so an observer
    // that looks at the batches finds it there.
    batches.push_back (std::move (batch));
    startStallCheck();
    postBatch ("cloudDownloadRequestedNotification", request.folderName, 0, (int) request.productIds.size());
    return true;
}

void DirectorySectionCloudTransferState::productFinished (const juce::String& productId)
{
    // Products can finish that were not requested here; without a waiting batch there is nothing
    // to update and the timer stays as it is.
    if (batches.empty())
        return;
    // Announced after the walk, so that an observer may request again.
    std::vector<DownloadBatch> finished;
    for (auto batch = batches.begin(); batch != batches.end();)
    {
        // The same product may wait in several batches and is taken out of each. Erasing an id
        // that a batch does not hold changes nothing.
        batch->pendingIds.erase (productId);
        if (batch->pendingIds.empty())
        {
            // The batch is moved out before its place is erased, and erase gives the next
            // iterator, so the walk skips no neighbour.
            finished.push_back (std::move (*batch));
            batch = batches.erase (batch);
        }
        else
            ++batch;
    }
    if (batches.empty())
        stallTimer->stopTicking();
    else
        startStallCheck();
    for (const auto& batch : finished)
        postBatch ("cloudDownloadBatchFinishedNotification", batch.folderName, batch.total, batch.total);
}

bool DirectorySectionCloudTransferState::isPendingDownloading (const DownloadBatch& batch) const
{
    // Progress is read from the directory model's transfer list, not from the active directory.
    // Without that list nothing counts as moving, and the next tick settles the batches.
    const auto transfers = directoryModel != nullptr ? directoryModel->getSubModel<mvc::ListModelNode> ("cloudTransferState") : nullptr;
    if (transfers == nullptr)
        return false;
    for (const auto& item : transfers->getItems())
        if (item != nullptr && (int) item->get ("state") == downloading && batch.pendingIds.count (item->get ("id").toString()) > 0)
            return true;
    return false;
}

void DirectorySectionCloudTransferState::timerCallback()
{
    // One moving product in one batch keeps all batches waiting, since they share the timer; the
    // timer is left ticking for the next look.
    for (const auto& batch : batches)
        if (isPendingDownloading (batch))
            return;

    stallTimer->stopTicking();
    // The batches are taken out and the timer stopped before anything is posted, so a request made
    // by an observer starts its own batch and its own wait.
    const auto settled = std::move (batches);
    batches.clear();
    // What is no longer pending counts as arrived: a batch of 5 with 2 ids left is reported as 3
    // of 5.
    for (const auto& batch : settled)
        postBatch ("cloudDownloadBatchFinishedNotification", batch.folderName, batch.total - (int) batch.pendingIds.size(), batch.total);
}

void DirectorySectionCloudTransferState::postBatch (const char* notification, const juce::String& folderName, int downloaded, int total) const
{
    // The counted pointer holds the data during the call, and the var takes a reference of its
    // own, so the data lives on for as long as a receiver keeps the payload.
    const DirectoryDownloadBatchData::Ptr data (new DirectoryDownloadBatchData (infoProvider->getFileType(), folderName, downloaded, total));
    services::post (notification, juce::var (data.get()));
}
} // namespace velmo::malvor::common
