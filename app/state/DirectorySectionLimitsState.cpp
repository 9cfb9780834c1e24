/*
 * Answers whether a section's folders have room for more items or subfolders. It finds folders by
 * key in the active directory and leaves counting and maximums to the section's strategy. A
 * missing strategy or folder mostly means refusal.
 */
#include "app/state/DirectorySectionLimitsState.h"

#include "app/state/DirectoryTraverser.h"

namespace velmo::malvor::common
{
DirectorySectionLimitsState::DirectorySectionLimitsState (mvc::ModelNode* const& activeDirectoryModel, const IFileTypeInfoProvider& infoProvider,
                                                          std::unique_ptr<DirectorySectionLimitsStrategyBase> limitsStrategy)
    : activeDirectory (&activeDirectoryModel), provider (&infoProvider), strategy (std::move (limitsStrategy))
{
}

bool DirectorySectionLimitsState::canFolderHold (const std::shared_ptr<mvc::ModelNode>& folder, int count) const
{
    // The strategy is null when the limits were built without a directory model; then nothing may
    // be added.
    if (strategy == nullptr)
        return false;
    // Asked before the folder is looked at, so a section without a limit accepts even a null
    // folder.
    if (! strategy->hasItemLimit())
        return true;
    auto items = folder != nullptr ? strategy->getFolderItems (folder) : nullptr;
    return items != nullptr && strategy->hasCapacityFor (items, count);
}

std::shared_ptr<mvc::CollectionModelNode> DirectorySectionLimitsState::findFolder (const juce::String& folderKey) const
{
    auto* directory = *activeDirectory;
    return directory != nullptr ? DirectoryTraverser::findFolder (folderKey, directory->getSubModel (provider->getSectionId())) : nullptr;
}

bool DirectorySectionLimitsState::canAddItemsToFolderKey (const juce::String& folderKey, int count) const
{
    auto folder = findFolder (folderKey);
    return folder != nullptr && canFolderHold (folder, count);
}

bool DirectorySectionLimitsState::sharesItemPool (const juce::String& folderKey, const std::shared_ptr<mvc::ModelNode>& target) const
{
    if (strategy == nullptr || target == nullptr)
        return false;
    auto source = findFolder (folderKey);
    auto sourceItems = source != nullptr ? strategy->getFolderItems (source) : nullptr;
    // Compares the item collections by identity, not content: two folders share a pool when the
    // strategy returns the same object for both.
    return sourceItems != nullptr && sourceItems == strategy->getFolderItems (target);
}

std::optional<int> DirectorySectionLimitsState::getRemainingCapacity (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    // No value means that no limit can be given, while 0 below means a limited folder whose items
    // cannot be found.
    if (strategy == nullptr || ! strategy->hasItemLimit() || folder == nullptr)
        return std::nullopt;
    auto items = strategy->getFolderItems (folder);
    return items != nullptr ? strategy->getRemainingCapacity (items) : 0;
}

bool DirectorySectionLimitsState::canAddFolders (const std::shared_ptr<mvc::ModelNode>& parentFolder, int count) const
{
    if (strategy == nullptr || parentFolder == nullptr)
        return false;
    auto root = strategy->getSectionRoot (parentFolder);
    // The count may reach the maximum, but the parent must lie above the deepest level. With at
    // most 10 folders and 8 present, 2 more pass and 3 fail; with a maximum depth of 3, a parent
    // at depth 2 passes and one at 3 fails.
    return root != nullptr && strategy->countCountableFolders (root) + count <= strategy->getMaxFolders()
           && strategy->getFolderDepth (parentFolder) < strategy->getMaxFolderDepth();
}

bool DirectorySectionLimitsState::canAddFolderTree (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    return strategy != nullptr && strategy->canAddFolderTree (folder);
}
} // namespace velmo::malvor::common
