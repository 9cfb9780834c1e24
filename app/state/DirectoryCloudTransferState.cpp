/*
 * Turns a set of cloud items into one download request to the unit, aimed at a folder of the
 * active directory. Each provider has a section that settles the target folder, checks that it is
 * writable and has room, and only then sends. The first check that fails answers false and nothing
 * goes out.
 */
#include "app/state/DirectoryCloudTransferState.h"

#include "app/state/DirectoryClipboardsState.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/senders/CloudProductMessageSender.h"

namespace velmo::malvor::common
{

// Keeps the address of the caller's pointer and reads it on each request, so a change of directory
// needs no update here. The pointer variable, the provider and the limits section must outlive
// this object.
DirectorySectionCloudTransferState::DirectorySectionCloudTransferState (mvc::ModelNode* const& activeDirectoryModel,
                                                                        const IFileTypeInfoProvider& infoProvider,
                                                                        DirectorySectionLimitsState& limitsSection, usb::DataSender* dataSender)
    : activeDirectory (&activeDirectoryModel), provider (&infoProvider), limits (&limitsSection), sender (dataSender)
{
}

bool DirectorySectionCloudTransferState::downloadModels (const std::vector<std::shared_ptr<mvc::ModelNode>>& items,
                                                         const juce::String& targetFolderKey, const std::vector<int>& targetIndices)
{
    std::vector<juce::String> ids;
    // Null items are left out, while an item without a product id adds an empty one and so still
    // counts in the limits check.
    for (const auto& item : items)
        if (item != nullptr)
            ids.push_back (item->hasProperty ("cloudProductId") ? item->get ("cloudProductId").toString() : juce::String());
    return requestDownload (ids, targetFolderKey, targetIndices);
}

bool DirectorySectionCloudTransferState::requestDownload (const std::vector<juce::String>& productIds, const juce::String& targetFolderKey,
                                                          const std::vector<int>& targetIndices)
{
    auto* directory = *activeDirectory;
    auto key = targetFolderKey;
    // An explicit target wins; the provider's saving destination is used only for an empty key,
    // and only if the directory has that property.
    if (key.isEmpty() && provider->hasSavingDestination() && directory != nullptr && directory->hasProperty (provider->getSavingDestinationId()))
        key = directory->get (provider->getSavingDestinationId()).toString();
    if (productIds.empty() || key.isEmpty())
        return false;

    auto folder = directory != nullptr ? DirectoryTraverser::findFolder (key, directory->getSubModel (provider->getSectionId())) : nullptr;
    // Only a folder that was found can be refused for its type. A key without a matching folder
    // goes on to the limits check.
    if (folder != nullptr && ! DirectoryClipboardsState::isWritableFolder (folder))
        return false;
    // Room is needed for the whole batch: with three products and two free places nothing is
    // downloaded.
    if (! limits->canAddItemsToFolderKey (key, (int) productIds.size()))
    {
        if (provider->getNoSpaceNotificationId().isNotEmpty())
            services::post (provider->getNoSpaceNotificationId());
        return false;
    }
    return CloudProductMessageSender (sender).downloadProducts (productIds, key, provider->getFileType(), targetIndices);
}

//==============================================================================
DirectoryCloudTransferState::DirectoryCloudTransferState (mvc::ModelNode* const& activeDirectoryModel,
                                                          const std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>& providers,
                                                          DirectoryLimitsState& limitsState, usb::DataSender* dataSender)
{
    // Sections are keyed by the provider's address, so lookups must use the same provider objects,
    // not equal copies.
    for (const auto& provider : providers)
        if (provider != nullptr)
            sections.try_emplace (provider.get(), activeDirectoryModel, *provider, limitsState.getSection (*provider), dataSender);
}

DirectorySectionCloudTransferState& DirectoryCloudTransferState::getSection (const IFileTypeInfoProvider& provider)
{
    // A provider without a section makes at() throw instead of creating one.
    return sections.at (&provider);
}
} // namespace velmo::malvor::common
