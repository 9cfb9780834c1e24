#pragma once

#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionCloudTransferState.h"

#include <unordered_map>

namespace velmo::malvor::common
{
/** The cloud downloads of the library's four sections, one entry per section info provider. */
class DirectoryCloudTransferState
{
public:
    /** Each section gets the limits entry the limits state keeps for its provider; the stall
        checks tick on the clock. */
    DirectoryCloudTransferState (mvc::ModelNode* directoryModel, mvc::ModelNode* const& activeDirectoryModel, const DirectoryLimitsState::Providers& providers,
                                 DirectoryLimitsState& limitsState, usb::DataSender* dataSender, velmo::layout::LayoutClock& clock);

    /** The provider's entry; every provider of the owner has one. */
    DirectorySectionCloudTransferState& getSectionState (const IFileTypeInfoProvider& provider);

private:
    std::unordered_map<const IFileTypeInfoProvider*, DirectorySectionCloudTransferState> sections;
};
} // namespace velmo::malvor::common
