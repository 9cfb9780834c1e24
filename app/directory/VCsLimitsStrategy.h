#pragma once

#include "app/directory/DirectorySectionLimitsStrategyBase.h"
#include "app/state/IVCsQueries.h"

namespace velmo::malvor::common
{
/** Captures: 2048 places in the capture library, which factory captures do not use. */
class VCsLimitsStrategy : public DirectorySectionLimitsStrategyBase
{
public:
    VCsLimitsStrategy (mvc::ModelNode& directoryModel, const IFileTypeInfoProvider& infoProvider, const IVCsQueries& sectionQueries)
        : DirectorySectionLimitsStrategyBase (directoryModel, infoProvider), queries (sectionQueries)
    {
    }

    juce::String getDefaultUserFolderKey() const override { return directory.get ("defaultUserVCFolder").toString(); }
    /** The library, whatever the folder: every item of the section lives there. */
    std::shared_ptr<mvc::CollectionModelNode> getFolderItems (const std::shared_ptr<mvc::ModelNode>&) const override { return queries.getLocalVCsRootFolder(); }
    bool isCountableItem (const std::shared_ptr<mvc::ModelNode>& item) const override
    {
        return item == nullptr || ! item->hasProperty ("isFactory") || ! item->get<bool> ("isFactory");
    }

private:
    const IVCsQueries& queries;
};
} // namespace velmo::malvor::common
