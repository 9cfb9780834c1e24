#pragma once

#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionDownloadsState.h"

#include <unordered_map>

namespace velmo::malvor::common
{
/** Turns the unit's downloads queue ("cloudDownloadsQueueReceivedNotification": the JSON text
    of the cloud's queued products) into placeholders in the sections' downloads folders.
    Message thread only. */
class DirectoryDownloadsState : public MalvorStateController
{
public:
    using QueueEntry = DirectorySectionDownloadsState::QueueEntry;

    DirectoryDownloadsState (mvc::ModelNode* const& activeDirectoryModel, mvc::ModelNode* mainModel, const DirectoryLimitsState::Providers& providers,
                             usb::DataSender* dataSender);

    /** The provider's entry; every provider of the owner has one. */
    DirectorySectionDownloadsState& getSectionState (const IFileTypeInfoProvider& provider);

    /** The products of a queue text marked for download, with a product id and a known type,
        in queue order; none for a text that is not such a queue. */
    static std::vector<QueueEntry> parseQueue (const juce::String& text);
    /** A cloud date written "date time" in the ISO form "dateTtimeZ"; an empty one or one
        already holding "T" as it is. */
    static juce::String toIsoDate (const juce::String& date);

private:
    void observeNotifications();
    void queueReceived (const juce::String& text);

    std::unordered_map<const IFileTypeInfoProvider*, DirectorySectionDownloadsState> sections;
    /** The providers in the owner's order, so that every queue is handed on in that order. */
    std::vector<const IFileTypeInfoProvider*> order;
};
} // namespace velmo::malvor::common
