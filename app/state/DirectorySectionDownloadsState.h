#pragma once

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/MalvorStateController.h"
#include "app/usb/records/DataRecords.h"

#include <vector>

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::mvc
{
class ListModelNode;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::malvor::common
{
/** One library section's downloads folder while the unit works through its downloads queue:
    a placeholder item ("isDownloading") for each queued product of the section until the
    unit reports the product downloaded. Message thread only. */
class DirectorySectionDownloadsState : public MalvorStateController
{
public:
    /** One product of the queue: its file type (0 presets, 1 impulse responses, 2 captures)
        and the file record its placeholder is made from. */
    struct QueueEntry
    {
        int fileType = 0;
        usb::FileData file;
    };

    DirectorySectionDownloadsState (const IFileTypeInfoProvider& infoProvider, mvc::ModelNode* const& activeDirectoryModel, mvc::ModelNode* mainModel,
                                    usb::DataSender* dataSender);

    /** Asks the unit to work through the section's downloads queue and puts out the main
        model's "cloud" refresh light; answers whether the section has a downloads folder
        (nothing is sent without one). */
    bool refreshDownloads();

    /** Adds a placeholder for each entry of the section's file type that its downloads folder
        shows in no form yet, in one change of the model. */
    void addPlaceholders (const std::vector<QueueEntry>& entries);

    /** Whether the list holds an item of that "cloudProductId". */
    bool containsProduct (const mvc::ListModelNode& list, const juce::String& productId) const;
    /** The list's placeholder for the product, or none. */
    std::shared_ptr<mvc::ModelNode> findPlaceholder (const mvc::ListModelNode& list, const juce::String& productId) const;

    /** The section's downloads folder, or none. */
    std::shared_ptr<mvc::ListModelNode> findDownloadsFolder() const;

private:
    void observeNotifications();
    void productFinished (const juce::String& productId);

    const IFileTypeInfoProvider* infoProvider;
    mvc::ModelNode* const* activeDirectoryModel;
    mvc::ModelNode* mainModel;
    usb::DataSender* dataSender;

    JUCE_DECLARE_NON_COPYABLE (DirectorySectionDownloadsState)
};
} // namespace velmo::malvor::common
