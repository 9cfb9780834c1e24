#include "app/usb/receivers/SuspendConnectionMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
int SuspendConnectionMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::SuspendConnectionMessage& message)
{
    auto main = library::mainModelOr (givenMain);
    mvc::ModelTransaction transaction;
    if (message.has_reason())
    {
        VELMO_LOG_WARN ("PM suspend reason = " << static_cast<int> (message.reason()));
        if (main != nullptr)
            main->set ("applicationSuspendReason", static_cast<int> (message.reason()), &transaction);
    }
    if (message.has_suspend())
    {
        VELMO_LOG_WARN ("PM suspend = " << (message.suspend() ? "YES" : "NO"));
        if (main != nullptr)
            main->set ("applicationSuspended", message.suspend(), &transaction);
    }
    else
    {
        VELMO_LOG_ERROR ("PM suspend: undefined value");
    }
    transaction.perform();

    if (message.has_suspend() && message.has_reason())
        library::post (notifications::didChangeSuspendStateNotification, message.suspend());
    return handled;
}
} // namespace velmo::malvor::usb
