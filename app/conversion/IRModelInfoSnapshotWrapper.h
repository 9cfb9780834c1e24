#pragma once

#include "app/conversion/IRModelInfoSnapshot.h"

#include <optional>

namespace velmo::malvor::common
{
/** The unit's local IR library as the converter window and its jobs see it: the snapshot's
    names, count and limit, a copy of every local IR's key, name and cloud id (made on the
    message thread, so that the jobs never read the unit's models from their thread), and the
    number of IR files the window's jobs have queued for upload since the copy. Any thread:
    every access holds the lock. */
class IRModelInfoSnapshotWrapper : public IRModelInfoSnapshot
{
public:
    struct LocalIR
    {
        juce::String key;
        juce::String name;
        juce::String cloudProductId;
    };

    /** Message thread: copies the folder's IRs (and the snapshot's names and count) and takes
        the limit when one is known. The added count is kept. */
    void update (const velmo::mvc::ModelNode* folder, std::optional<int> limit);
    /** The same from IRs already copied. */
    void update (std::vector<LocalIR> irs, std::optional<int> limit);

    /** The first IR with that key / with exactly that name, in the folder's order. */
    std::optional<LocalIR> findLocalIR (const juce::String& key) const;
    std::optional<LocalIR> findLocalIRFileByName (const juce::String& name) const;

    /** Takes one more place for an upload when irCount + addedIRs < irLimit (the effective
        limit); answers whether it did. */
    bool reserveUpload();
    int getAddedIRs() const;

private:
    mutable std::mutex irLock;
    std::vector<LocalIR> localIRs;
    int addedIRs = 0;
};
} // namespace velmo::malvor::common
