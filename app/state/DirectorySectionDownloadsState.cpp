/*
 * Keeps a section's downloads folder in step with the unit's queue by adding marked items for
 * queued products and removing them once the products are reported finished. Both paths look the
 * folder up afresh in the active directory, so no folder pointer is kept between calls.
 * refreshDownloads only sends the request and clears the light; the queue's entries come in
 * separately through addPlaceholders.
 */
#include "app/state/DirectorySectionDownloadsState.h"

#include "app/directory/IDirectoryItemHandlingStrategy.h"
#include "app/state/DirectoryTraverser.h"
#include "app/usb/senders/ProcessDownloadsQueueMessageSender.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <unordered_set>

namespace velmo::malvor::common
{
DirectorySectionDownloadsState::DirectorySectionDownloadsState (const IFileTypeInfoProvider& provider, mvc::ModelNode* const& activeDirectory,
                                                                mvc::ModelNode* main, usb::DataSender* sender)
    : infoProvider (&provider), activeDirectoryModel (&activeDirectory), mainModel (main), dataSender (sender)
{
    observeNotifications();
}

void DirectorySectionDownloadsState::observeNotifications()
{
    observeNotification ("cloudProductDownloadFinishedNotification", [this] (const juce::var& payload) { productFinished (payload.toString()); });
}

bool DirectorySectionDownloadsState::refreshDownloads()
{
    // The provider decides before anything else happens, so for a section without such a folder
    // neither the message is sent nor the light changed.
    if (! infoProvider->hasCloudFolder())
        return false;
    ProcessDownloadsQueueMessageSender (dataSender).updateDownloadsFolder (infoProvider->getFileType());
    if (auto cloud = mainModel != nullptr ? mainModel->getSubModel ("cloud") : nullptr)
        cloud->set ("downloadsRefreshLedShouldBeLit", false);
    return true;
}

std::shared_ptr<mvc::ListModelNode> DirectorySectionDownloadsState::findDownloadsFolder() const
{
    auto* directory = *activeDirectoryModel;
    if (! infoProvider->hasCloudFolder() || directory == nullptr)
        return nullptr;
    // A folder that is found but is not a list gives null through the cast, so callers treat it
    // like a missing one.
    return std::dynamic_pointer_cast<mvc::ListModelNode> (
        DirectoryTraverser::findFolder (infoProvider->getCloudFolderKey(), directory->getSubModel (infoProvider->getSectionId())));
}

bool DirectorySectionDownloadsState::containsProduct (const mvc::ListModelNode& list, const juce::String& productId) const
{
    // The download mark is not looked at, so a product that is already present as a finished item
    // also prevents a second entry.
    return list.findListItem ([&] (const std::shared_ptr<mvc::ModelNode>& item) { return item != nullptr && item->get ("cloudProductId").toString() == productId; })
           != nullptr;
}

std::shared_ptr<mvc::ModelNode> DirectorySectionDownloadsState::findPlaceholder (const mvc::ListModelNode& list, const juce::String& productId) const
{
    return list.findListItem ([&] (const std::shared_ptr<mvc::ModelNode>& item)
    {
        // The mark is required here, unlike in containsProduct: removal must hit the placeholder
        // and leave a finished item with the same product id in place.
        return item != nullptr && static_cast<bool> (item->get ("isDownloading")) && item->get ("cloudProductId").toString() == productId;
    });
}

void DirectorySectionDownloadsState::addPlaceholders (const std::vector<QueueEntry>& entries)
{
    const auto folder = findDownloadsFolder();
    if (folder == nullptr)
        return;
    const auto strategy = infoProvider->createItemHandlingStrategy();
    if (strategy == nullptr)
        return;

    // The strategy builds items from a folder record, so one is filled from the model, just with
    // the key, the name and the downloads flag.
    usb::FileFolderData record;
    record.key = folder->get ("folderKey").toString();
    record.name = folder->getName();
    record.isDownloads = true;

    mvc::ModelTransaction transaction;
    // The products added in this change are not in the folder until it is performed.
    std::unordered_set<juce::String> added;
    for (const auto& entry : entries)
    {
        if (entry.fileType != infoProvider->getFileType())
            continue;
        const auto productId = entry.file.cloudId.value_or (juce::String());
        // Two checks are needed because the folder does not yet show what this loop adds. If the
        // queue names product a twice, the first is added and the second is caught by the set.
        if (added.count (productId) > 0 || containsProduct (*folder, productId))
            continue;
        auto item = strategy->createItemModel (DirectoryItem::FileContext { record, entry.file, transaction });
        if (item == nullptr)
            continue;
        // The mark belongs to the same transaction as the insertion, so the item does not appear
        // in the folder without it.
        item->set ("isDownloading", true, &transaction);
        folder->addListItem (item, &transaction);
        // The id is noted only after an item was really made, so an entry the strategy rejects
        // does not block a later one for the same product.
        added.insert (productId);
    }
    transaction.perform();
}

void DirectorySectionDownloadsState::productFinished (const juce::String& productId)
{
    const auto folder = findDownloadsFolder();
    if (folder == nullptr)
        return;
    // A product without a placeholder here, such as one of another section, leaves the folder as
    // it is.
    if (auto placeholder = findPlaceholder (*folder, productId))
        folder->removeListItem (placeholder, nullptr);
}
} // namespace velmo::malvor::common
