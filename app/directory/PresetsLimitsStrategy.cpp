#include "app/directory/PresetsLimitsStrategy.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    int emptySlots (const mvc::CollectionModelNode& setlist)
    {
        int count = 0;
        for (const auto& slot : setlist.getItems())
            count += slot == nullptr || ! slot->hasProperty ("isSaved") || ! slot->get<bool> ("isSaved") ? 1 : 0;
        return count;
    }
} // namespace

std::shared_ptr<mvc::CollectionModelNode> PresetsLimitsStrategy::getFolderItems (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    if (folder != nullptr && (folder == sectionModel || isCountableFolder (folder)))
        return std::dynamic_pointer_cast<mvc::CollectionModelNode> (folder);
    return {};
}

bool PresetsLimitsStrategy::isCountableFolder (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    return dynamic_cast<const mvc::ArrayModelNode*> (folder.get()) != nullptr
           && (folder->get ("folderKey").toString() == "/media/p4/Presets/My Presets" || folder->get ("folderClass").toString() == "custom");
}

int PresetsLimitsStrategy::getRemainingCapacity (const std::shared_ptr<mvc::CollectionModelNode>& collection) const
{
    if (dynamic_cast<const mvc::ArrayModelNode*> (collection.get()) != nullptr)
        return emptySlots (*collection);
    int count = 0;
    for (const auto& setlist : queries.getAllPresetsFolders())
        count += setlist != nullptr ? emptySlots (*setlist) : 0;
    return count;
}
} // namespace velmo::malvor::common
