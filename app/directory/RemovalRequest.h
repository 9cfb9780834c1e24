#pragma once

#include "app/directory/IFileTypeInfoProvider.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <vector>

namespace velmo::malvor::common
{
/** The request that deletes items of one folder; kind 0 sends nothing. */
struct RemovalRequest
{
    enum Kind
    {
        none = 0,
        removeUserFiles = 1,
        removeDownloadsFiles = 2,
        deleteCloudProducts = 3
    };

    int kind = none;
    int fileType = -1;
    juce::String folderKey;
    juce::StringArray keys;
};

/** The request deleting the items from the folder: user and library folders remove files
    (from the section's library when `fromLibrary` is set), the downloads folder its files,
    a cloud folder its products; factory and other folders nothing. */
RemovalRequest createRemovalRequest (const IFileTypeInfoProvider& provider, const std::shared_ptr<mvc::ModelNode>& folder,
                                     const std::vector<std::shared_ptr<mvc::ModelNode>>& items, bool fromLibrary);
} // namespace velmo::malvor::common
