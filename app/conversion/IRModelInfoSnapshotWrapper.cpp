/*
 * Extends the snapshot with copies of key, name and cloud id and with a counter of reserved
 * uploads, both under a second lock. The base keeps its own lock for names, count and limit.
 */
#include "app/conversion/IRModelInfoSnapshotWrapper.h"

#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::common
{
void IRModelInfoSnapshotWrapper::update (const velmo::mvc::ModelNode* folder, std::optional<int> limit)
{
    std::vector<LocalIR> copied;
    if (const auto* collection = dynamic_cast<const velmo::mvc::CollectionModelNode*> (folder))
        for (const auto& item : collection->getItems())
            if (item != nullptr)
                copied.push_back ({ item->get ("key").toString(), item->get ("name").toString(), item->get ("cloudProductId").toString() });
    IRModelInfoSnapshot::update (folder, limit);
    const std::scoped_lock held (irLock);
    localIRs = std::move (copied);
}

void IRModelInfoSnapshotWrapper::update (std::vector<LocalIR> irs, std::optional<int> limit)
{
    // The null folder empties the base's names and count but still passes the limit on. The loop
    // then refills both, before irs is moved away.
    IRModelInfoSnapshot::update (nullptr, limit);
    for (const auto& ir : irs)
        addName (ir.name);
    const std::scoped_lock held (irLock);
    localIRs = std::move (irs);
}

std::optional<IRModelInfoSnapshotWrapper::LocalIR> IRModelInfoSnapshotWrapper::findLocalIR (const juce::String& key) const
{
    const std::scoped_lock held (irLock);
    for (const auto& ir : localIRs)
        if (ir.key == key)
            return ir;
    return std::nullopt;
}

std::optional<IRModelInfoSnapshotWrapper::LocalIR> IRModelInfoSnapshotWrapper::findLocalIRFileByName (const juce::String& name) const
{
    const std::scoped_lock held (irLock);
    for (const auto& ir : localIRs)
        if (ir.name == name)
            return ir;
    return std::nullopt;
}

bool IRModelInfoSnapshotWrapper::reserveUpload()
{
    // Held over test and increment, so two jobs can't take the same last place: with 2046 IRs and
    // limit 2048, the third call fails. The base's lock is taken inside this one, so code must not
    // nest them the other way round.
    const std::scoped_lock held (irLock);
    if (getCount() + addedIRs >= getEffectiveLimit())
        return false;
    ++addedIRs;
    return true;
}

int IRModelInfoSnapshotWrapper::getAddedIRs() const
{
    const std::scoped_lock held (irLock);
    return addedIRs;
}
} // namespace velmo::malvor::common
