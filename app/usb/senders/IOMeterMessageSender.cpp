#include "app/usb/senders/IOMeterMessageSender.h"

namespace velmo::malvor::common
{
bool IOMeterMessageSender::startMeters() const
{
    return send (SendOptions<pb::IOMeterMessage> { MessageAction::CREATE, {}, true, 0 });
}

bool IOMeterMessageSender::stopMeters() const
{
    return send (SendOptions<pb::IOMeterMessage> { MessageAction::DELETE, {}, true, 0 });
}
} // namespace velmo::malvor::common
