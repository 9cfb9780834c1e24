#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <mutex>
#include <optional>
#include <vector>

namespace velmo::malvor::common
{
/** What the IR loading window's jobs know of the destination folder: the names of its IRs,
    their number and the most the folder may hold. Filled on the message thread when a batch
    arrives and extended by the jobs as they add IRs, so that later files of the batch see
    the names and slots earlier ones took. Any thread: every access holds its lock. */
class IRModelInfoSnapshot
{
public:
    /** The section's count of slots when the unit has not said its limit. */
    static constexpr int defaultLimit = 2048;

    /** The folder's item names in item order and their count; the limit when one is known,
        else the old one. */
    void update (const velmo::mvc::ModelNode* folder, std::optional<int> limit);
    void addName (const juce::String& name);

    /** The checks of a new IR, under one lock: 7 when no slot is left, 8 when the name is
        taken, else 0. A limit of 0 (not known) counts as defaultLimit. */
    int check (const juce::String& name) const;

    std::vector<juce::String> getNames() const;
    int getCount() const;
    int getLimit() const;
    /** getLimit(), or defaultLimit while it is 0. */
    int getEffectiveLimit() const;

private:
    mutable std::mutex lock;
    std::vector<juce::String> names;
    int count = 0;
    int limit = 0;
};
} // namespace velmo::malvor::common
