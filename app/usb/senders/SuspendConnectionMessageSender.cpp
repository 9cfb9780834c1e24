#include "app/usb/senders/SuspendConnectionMessageSender.h"

namespace velmo::malvor::common
{
bool SuspendConnectionMessageSender::updateSuspendState (bool suspend) const
{
    return send (SendOptions<pb::SuspendConnectionMessage> { std::nullopt, [suspend] (pb::SuspendConnectionMessage& message) { message.set_suspend (suspend); }, false, 0 });
}

bool updateSuspendState (usb::DataSender* dataSender, bool suspend)
{
    return SuspendConnectionMessageSender (dataSender).updateSuspendState (suspend);
}
} // namespace velmo::malvor::common
