#pragma once

#include "app/directory/DirectorySectionLimitsStrategyBase.h"
#include "app/state/IIRsQueries.h"

namespace velmo::malvor::common
{
/** Impulse responses: 2048 places in the impulse-response library, factory or not. */
class IRsLimitsStrategy : public DirectorySectionLimitsStrategyBase
{
public:
    IRsLimitsStrategy (mvc::ModelNode& directoryModel, const IFileTypeInfoProvider& infoProvider, const IIRsQueries& sectionQueries)
        : DirectorySectionLimitsStrategyBase (directoryModel, infoProvider), queries (sectionQueries)
    {
    }

    juce::String getDefaultUserFolderKey() const override { return directory.get ("defaultUserIRFolder").toString(); }
    /** The library, whatever the folder: every item of the section lives there. */
    std::shared_ptr<mvc::CollectionModelNode> getFolderItems (const std::shared_ptr<mvc::ModelNode>&) const override { return queries.getLocalIRsRootFolder(); }

private:
    const IIRsQueries& queries;
};
} // namespace velmo::malvor::common
