#include "app/usb/senders/ShowGigViewMessageSender.h"

namespace velmo::malvor::common
{
bool ShowGigViewMessageSender::updateVisibility (bool show) const
{
    return send (SendOptions<pb::ShowGigViewMessage> { MessageAction::UPDATE, [show] (pb::ShowGigViewMessage& message) { message.set_show (show); }, true, 0 });
}
} // namespace velmo::malvor::common
