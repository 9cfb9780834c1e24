/*
 * Passes the dirty flag of an UPDATE message on to listeners as a notification; no model is read
 * or changed, and other actions are ignored.
 */
#include "app/usb/receivers/PresetDirtyMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"

namespace velmo::malvor::usb
{
int PresetDirtyMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::PresetDirtyMessage& message)
{
    juce::ignoreUnused (givenMain);
    if (message.action() == MessageAction::UPDATE)
        library::post (notifications::didReportPresetDirtyNotification, message.is_dirty());
    return handled;
}
} // namespace velmo::malvor::usb
