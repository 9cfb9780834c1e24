/*
 * Works out how many presets still fit by counting empty slots, in one setlist or across all the
 * setlists the queries return. An ArrayModelNode is taken as a single setlist, and any other
 * collection stands for the whole section. One method counts every slot, the other stops as soon
 * as the answer is known.
 */
#include "app/directory/PresetsLimitsStrategy.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    // A slot counts as empty when it is null, has no "isSaved" property or has it set to false.
    bool isEmptySlot (const std::shared_ptr<mvc::ModelNode>& slot)
    {
        return slot == nullptr || ! slot->hasProperty ("isSaved") || ! slot->get<bool> ("isSaved");
    }

    int emptySlots (const mvc::CollectionModelNode& setlist)
    {
        int count = 0;
        for (const auto& slot : setlist.getItems())
            count += isEmptySlot (slot) ? 1 : 0;
        return count;
    }

    /** Adds the setlist's empty slots to found, stopping once it reaches wanted. */
    void countEmptySlotsUntil (const mvc::CollectionModelNode& setlist, int wanted, int& found)
    {
        for (const auto& slot : setlist.getItems())
        {
            if (found >= wanted)
                return;
            found += isEmptySlot (slot) ? 1 : 0;
        }
    }
} // namespace

std::shared_ptr<mvc::CollectionModelNode> PresetsLimitsStrategy::getFolderItems (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    // The section is let through beside the countable setlists, so that the capacity methods can
    // be asked about it as a whole.
    if (folder != nullptr && (folder == sectionModel || isCountableFolder (folder)))
        return std::dynamic_pointer_cast<mvc::CollectionModelNode> (folder);
    return {};
}

bool PresetsLimitsStrategy::isCountableFolder (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    // The cast comes first because it also turns away a null folder before its properties are
    // read.
    return dynamic_cast<const mvc::ArrayModelNode*> (folder.get()) != nullptr
           && (folder->get ("folderKey").toString() == "/media/p4/Presets/My Presets" || folder->get ("folderClass").toString() == "custom");
}

int PresetsLimitsStrategy::getRemainingCapacity (const std::shared_ptr<mvc::CollectionModelNode>& collection) const
{
    // A null collection fails this cast too and is therefore answered for the whole section.
    if (dynamic_cast<const mvc::ArrayModelNode*> (collection.get()) != nullptr)
        return emptySlots (*collection);
    int count = 0;
    for (const auto& setlist : queries.getAllPresetsFolders())
        count += setlist != nullptr ? emptySlots (*setlist) : 0;
    return count;
}

bool PresetsLimitsStrategy::hasCapacityFor (const std::shared_ptr<mvc::CollectionModelNode>& collection, int count) const
{
    // Needed for a count of 0 when there are no setlists: the loop below would then end in false,
    // although nothing has to fit.
    if (count <= 0)
        return getRemainingCapacity (collection) >= count;
    int found = 0;
    if (dynamic_cast<const mvc::ArrayModelNode*> (collection.get()) != nullptr)
    {
        countEmptySlotsUntil (*collection, count, found);
        return found >= count;
    }
    // The count carries over from setlist to setlist: for 3 items, 2 empty slots in the first and
    // 5 in the second, it stops after one slot of the second.
    for (const auto& setlist : queries.getAllPresetsFolders())
    {
        if (setlist != nullptr)
            countEmptySlotsUntil (*setlist, count, found);
        if (found >= count)
            return true;
    }
    return false;
}
} // namespace velmo::malvor::common
