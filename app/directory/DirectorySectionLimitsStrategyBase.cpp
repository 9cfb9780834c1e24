/*
 * Counts the folders and items of one section and compares them with its limits. Counting goes
 * through the virtual isCountableFolder and isCountableItem, so overriding one of them changes the
 * limit checks along with it. canAddFolderTree weighs a folder's own tree against the count below
 * the section root, while hasCapacityFor rests on getRemainingCapacity, and that on countItemsIn.
 */
#include "app/directory/DirectorySectionLimitsStrategyBase.h"

#include "app/state/DirectoryTraverser.h"

namespace velmo::malvor::common
{
// The section model is looked up once and kept; directory and provider are held by reference and
// must outlive this object.
DirectorySectionLimitsStrategyBase::DirectorySectionLimitsStrategyBase (mvc::ModelNode& directoryModel, const IFileTypeInfoProvider& infoProvider)
    : directory (directoryModel), provider (infoProvider), sectionModel (directoryModel.getSubModel (infoProvider.getSectionId()))
{
}

DirectorySectionLimitsStrategyBase::~DirectorySectionLimitsStrategyBase() = default;

std::shared_ptr<mvc::ModelNode> DirectorySectionLimitsStrategyBase::getSectionRoot (const std::shared_ptr<mvc::ModelNode>&) const { return sectionModel; }

bool DirectorySectionLimitsStrategyBase::isCountableFolder (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    return folder != nullptr && folder->get ("folderType").toString() == "localUser";
}

int DirectorySectionLimitsStrategyBase::getRemainingCapacity (const std::shared_ptr<mvc::CollectionModelNode>& collection) const
{
    // An overfull collection gives 0: limit 10 with 12 items would be -2. Having no limit also
    // gives 0 places, so hasItemLimit is what tells the two cases apart.
    return juce::jmax (0, provider.getItemLimit().value_or (0) - countItemsIn (collection));
}

bool DirectorySectionLimitsStrategyBase::hasCapacityFor (const std::shared_ptr<mvc::CollectionModelNode>& collection, int count) const
{
    return getRemainingCapacity (collection) >= count;
}

int DirectorySectionLimitsStrategyBase::countCountableFolders (const std::shared_ptr<mvc::ModelNode>& root) const
{
    return countOwnTree (root);
}

int DirectorySectionLimitsStrategyBase::countOwnTree (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    if (folder == nullptr)
        return 0;
    int count = isCountableFolder (folder) ? 1 : 0;
    DirectoryTraverser::traverseFolders (folder, [&] (std::shared_ptr<mvc::CollectionModelNode> below)
    {
        count += isCountableFolder (below) ? 1 : 0;
        return DirectoryTraverser::NoMatch;
    });
    return count;
}

int DirectorySectionLimitsStrategyBase::countItemsIn (const std::shared_ptr<mvc::CollectionModelNode>& collection) const
{
    if (collection == nullptr)
        return 0;
    int count = 0;
    if (countsNestedItems (collection))
    {
        DirectoryTraverser::traverseItems (collection, [&] (std::shared_ptr<mvc::ModelNode> item)
        {
            count += item != nullptr && isCountableItem (item) ? 1 : 0;
            return DirectoryTraverser::NoMatch;
        });
        return count;
    }
    for (const auto& item : collection->getItems())
        count += item != nullptr && isCountableItem (item) ? 1 : 0;
    return count;
}

bool DirectorySectionLimitsStrategyBase::isDefaultUserFolder (const mvc::ModelNode& folder) const
{
    const auto key = getDefaultUserFolderKey();
    // The default key is empty unless a section overrides it; without the first test a folder with
    // an empty key would pass as the default one.
    return key.isNotEmpty() && folder.get ("folderKey").toString() == key;
}

// Climbs from folder to list to folder until one has no "parentKey". Two levels below such a top
// folder gives 2, or 3 when the top is the default user folder, which counts as a level itself.
int DirectorySectionLimitsStrategyBase::getFolderDepth (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    if (folder == nullptr)
        return 0;
    int depth = 0;
    for (const mvc::ModelNode* current = folder.get();;)
    {
        if (! current->hasProperty ("parentKey") || current->get ("parentKey").toString().isEmpty())
            return depth + (isDefaultUserFolder (*current) ? 1 : 0);
        ++depth;
        const auto* list = current->getParent();
        if (list == nullptr)
            return depth + (isDefaultUserFolder (*current) ? 1 : 0);
        const auto* above = list->getParent();
        if (above == nullptr)
            return depth;
        current = above;
    }
}

bool DirectorySectionLimitsStrategyBase::canAddFolderTree (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    if (folder == nullptr)
        return false;
    auto root = getSectionRoot (folder);
    if (root == nullptr)
        return false;
    // The folder's tree is added even if it already lies in the section, since a copy brings it in
    // again. With 30 allowed and 28 present, a tree of 2 fits and a tree of 3 does not.
    return getMaxFolders() >= countOwnTree (folder) + countCountableFolders (root);
}
} // namespace velmo::malvor::common
