/*
 * Turns an UPDATE message about a recalled preset into a record and posts it, leaving the models
 * untouched.
 */
#include "app/usb/receivers/RecallPresetMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/DataRecords.h"

namespace velmo::malvor::usb
{
int RecallPresetMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::RecallPresetMessage& message)
{
    juce::ignoreUnused (givenMain);
    if (message.action() != MessageAction::UPDATE)
        return handled;
    // A message that yields no record posts nothing and still counts as handled.
    if (auto record = RecallPresetData::fromMessage (message))
        library::post (notifications::didLoadPresetNotification, juce::var (record.get()));
    return handled;
}
} // namespace velmo::malvor::usb
