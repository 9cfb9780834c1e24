/*
 * Turns the polled permission code into a MicrophonePermission and reports it when it differs from
 * the last one. The class does not start its own timer, so nothing is polled until startTimer() is
 * called.
 */
#include "app/core/MicrophoneSettingsChecker.h"

#include "app/core/MicrophoneSettings.h"
#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor
{
MicrophoneSettingsChecker::~MicrophoneSettingsChecker()
{
    stopTimer();
}

void MicrophoneSettingsChecker::timerCallback()
{
    const auto source = MicrophoneSettings::getRecordPermissionSource();
    if (! source->isAvailable())
        return;

    const auto code = source->getRecordPermission();
    MicrophonePermission permission;
    // Codes outside these three end the tick and leave the last known permission unchanged.
    if (code == IRecordPermissionSource::undetermined)
        permission = MicrophonePermission::Undefined;
    else if (code == IRecordPermissionSource::granted)
        permission = MicrophonePermission::Granted;
    else if (code == IRecordPermissionSource::denied)
        permission = MicrophonePermission::Denied;
    else
        return;

    if (lastPermission == permission)
        return;

    // Stored before the notification goes out, so an observer calling getLastPermission() gets the
    // new value.
    lastPermission = permission;
    VELMO_LOG_INFO ("Microphone permission changed to: " << MicrophoneSettings::getPermissionName (permission) << ".");

    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->sendNotification (velmo::mvc::Notification().setName (notifications::microphonePermissionChangedNotification));
}
} // namespace velmo::malvor
