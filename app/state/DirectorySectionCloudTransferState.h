#pragma once

#include "app/directory/IFileTypeInfoProvider.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::malvor::common
{
class DirectorySectionLimitsState;

/** One section's downloads from the cloud into its folders: checks the target folder and the
    section's limits before anything is sent. Message thread only. */
class DirectorySectionCloudTransferState
{
public:
    DirectorySectionCloudTransferState (mvc::ModelNode* const& activeDirectoryModel, const IFileTypeInfoProvider& infoProvider,
                                        DirectorySectionLimitsState& limitsSection, usb::DataSender* dataSender);

    /** Downloads the items by their "cloudProductId" into the folder at the slots given. */
    bool downloadModels (const std::vector<std::shared_ptr<mvc::ModelNode>>& items, const juce::String& targetFolderKey,
                         const std::vector<int>& targetIndices);
    /** True when a download request was sent: the ids and the folder key are not empty, the
        folder (when it exists) is a user folder, and the section has room for the ids. */
    bool requestDownload (const std::vector<juce::String>& productIds, const juce::String& targetFolderKey,
                          const std::vector<int>& targetIndices);

private:
    mvc::ModelNode* const* activeDirectory;
    const IFileTypeInfoProvider* provider;
    DirectorySectionLimitsState* limits;
    usb::DataSender* sender;
};
} // namespace velmo::malvor::common
