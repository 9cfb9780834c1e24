#pragma once

#include "app/state/DirectorySectionCloudTransferState.h"

#include <array>
#include <unordered_map>

namespace velmo::malvor::common
{
class DirectoryLimitsState;

/** The library's transfers to and from the cloud, one entry per section info provider. */
class DirectoryCloudTransferState
{
public:
    DirectoryCloudTransferState (mvc::ModelNode* const& activeDirectoryModel, const std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>& providers,
                                 DirectoryLimitsState& limitsState, usb::DataSender* dataSender);

    /** The provider's entry; every provider of the owner has one. */
    DirectorySectionCloudTransferState& getSection (const IFileTypeInfoProvider& provider);

private:
    std::unordered_map<const IFileTypeInfoProvider*, DirectorySectionCloudTransferState> sections;
};
} // namespace velmo::malvor::common
