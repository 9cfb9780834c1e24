#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** The payload of "cloudDownloadRequestedNotification" and
    "cloudDownloadBatchFinishedNotification": one batch of cloud products requested together,
    with how many of them have arrived. */
class DirectoryDownloadBatchData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<DirectoryDownloadBatchData>;

    DirectoryDownloadBatchData (int type, juce::String folder, int downloaded, int total)
        : fileType (type), folderName (std::move (folder)), downloadedCount (downloaded), totalCount (total)
    {
    }

    /** The batch a notification payload holds; null when it holds anything else. */
    static DirectoryDownloadBatchData* fromVar (const juce::var& payload) { return dynamic_cast<DirectoryDownloadBatchData*> (payload.getObject()); }

    int getTotalCount() const noexcept { return totalCount; }
    bool isComplete() const noexcept { return downloadedCount >= totalCount; }

    /** 0 presets, 1 impulse responses, 2 captures. */
    const int fileType;
    /** The display name of the folder the products go to (empty when none was found). */
    const juce::String folderName;
    const int downloadedCount;
    const int totalCount;
};
} // namespace velmo::malvor::common
