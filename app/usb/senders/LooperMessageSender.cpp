#include "app/usb/senders/LooperMessageSender.h"

namespace velmo::malvor::common
{
bool LooperMessageSender::sendAction (MessageAction::Enum action) const
{
    return send (SendOptions<pb::LooperMessage> { action, {}, true, 0 });
}
} // namespace velmo::malvor::common
