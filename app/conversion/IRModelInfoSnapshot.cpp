/*
 * Keeps a copied list of item names with a count and a limit, so that a new name can be tested
 * without reading the model again. update replaces the list, addName extends it and check judges
 * against it.
 */
#include "app/conversion/IRModelInfoSnapshot.h"

#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <algorithm>

namespace velmo::malvor::common
{
void IRModelInfoSnapshot::update (const velmo::mvc::ModelNode* folder, std::optional<int> newLimit)
{
    // The names are gathered before the lock is taken, so readers wait just for the swap. A null
    // folder, or one that is no collection, gives an empty list and so clears the old names.
    std::vector<juce::String> found;
    if (const auto* collection = dynamic_cast<const velmo::mvc::CollectionModelNode*> (folder))
        for (const auto& item : collection->getItems())
            if (item != nullptr)
                found.push_back (item->hasProperty ("name") ? item->get ("name").toString() : juce::String());

    const std::scoped_lock held (lock);
    names = std::move (found);
    count = (int) names.size();
    if (newLimit.has_value())
        limit = *newLimit;
}

void IRModelInfoSnapshot::addName (const juce::String& name)
{
    const std::scoped_lock held (lock);
    names.push_back (name);
    ++count;
}

int IRModelInfoSnapshot::check (const juce::String& name) const
{
    const std::scoped_lock held (lock);
    // Fullness is tested first, so a taken name in a full folder gives 7. At limit 0, 2048 names
    // are full.
    if (count >= (limit > 0 ? limit : defaultLimit))
        return 7;
    if (std::find (names.begin(), names.end(), name) != names.end())
        return 8;
    return 0;
}

std::vector<juce::String> IRModelInfoSnapshot::getNames() const
{
    const std::scoped_lock held (lock);
    return names;
}

int IRModelInfoSnapshot::getCount() const
{
    const std::scoped_lock held (lock);
    return count;
}

int IRModelInfoSnapshot::getLimit() const
{
    const std::scoped_lock held (lock);
    return limit;
}

int IRModelInfoSnapshot::getEffectiveLimit() const
{
    const std::scoped_lock held (lock);
    return limit > 0 ? limit : defaultLimit;
}
} // namespace velmo::malvor::common
