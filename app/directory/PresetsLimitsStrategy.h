#pragma once

#include "app/directory/DirectorySectionLimitsStrategyBase.h"
#include "app/state/IPresetsQueries.h"

namespace velmo::malvor::common
{
/** Presets: at most 12 setlists (the user's own and the custom ones), all at the top of the
    section; items fit where setlist slots are free. */
class PresetsLimitsStrategy : public DirectorySectionLimitsStrategyBase
{
public:
    PresetsLimitsStrategy (mvc::ModelNode& directoryModel, const IFileTypeInfoProvider& infoProvider, const IPresetsQueries& presetsQueries)
        : DirectorySectionLimitsStrategyBase (directoryModel, infoProvider), queries (presetsQueries)
    {
    }

    std::shared_ptr<mvc::CollectionModelNode> getFolderItems (const std::shared_ptr<mvc::ModelNode>& folder) const override;
    bool isCountableFolder (const std::shared_ptr<mvc::ModelNode>& folder) const override;
    bool hasItemLimit() const override { return true; }
    /** The empty slots of a setlist, or of every countable setlist for the section. */
    int getRemainingCapacity (const std::shared_ptr<mvc::CollectionModelNode>& collection) const override;
    /** Counts empty slots only until there are enough: the section's answer mostly needs the
        first setlist, not every slot of the library. */
    bool hasCapacityFor (const std::shared_ptr<mvc::CollectionModelNode>& collection, int count) const override;
    int getMaxFolders() const override { return 12; }
    int getMaxFolderDepth() const override { return 1; }
    int countCountableFolders (const std::shared_ptr<mvc::ModelNode>&) const override { return (int) queries.getAllPresetsFolders().size(); }

private:
    const IPresetsQueries& queries;
};
} // namespace velmo::malvor::common
