#include "app/state/DirectoryCloudTransferState.h"

namespace velmo::malvor::common
{
DirectoryCloudTransferState::DirectoryCloudTransferState (mvc::ModelNode* directoryModel, mvc::ModelNode* const& activeDirectoryModel,
                                                          const DirectoryLimitsState::Providers& providers, DirectoryLimitsState& limitsState,
                                                          usb::DataSender* dataSender, layout::LayoutClock& clock)
{
    sections.max_load_factor (1.0f);
    for (const auto& provider : providers)
        if (provider != nullptr)
            sections.try_emplace (provider.get(), *provider, directoryModel, activeDirectoryModel, limitsState.getSection (*provider), dataSender, clock);
}

DirectorySectionCloudTransferState& DirectoryCloudTransferState::getSectionState (const IFileTypeInfoProvider& provider)
{
    return sections.at (&provider);
}
} // namespace velmo::malvor::common
