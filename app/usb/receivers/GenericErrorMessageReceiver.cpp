#include "app/usb/receivers/GenericErrorMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
int GenericErrorMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::GenericErrorMessage& message)
{
    if (! message.has_error_code())
        return handled;
    using Code = malvor_protobuf_v2::GenericErrorMessage;
    switch (message.error_code())
    {
        case Code::EXCESS_DOWNLOADS_PRESETS_WARNING_TRIGGERED: library::post (notifications::showExcessDownloadsToastNotification, 0); break;
        case Code::EXCESS_DOWNLOADS_CAPTURES_WARNING_TRIGGERED: library::post (notifications::showExcessDownloadsToastNotification, 2); break;
        case Code::CLOUD_LOGIN_FAILED:
            VELMO_LOG_ERROR ("CLOUD LOGIN ON THE UNIT FAILED");
            library::post (notifications::cloudUserLoginErrorNotification);
            break;
        default: break;
    }
    return handled;
}
} // namespace velmo::malvor::usb
