#include "app/usb/senders/ShowTunerMessageSender.h"

namespace velmo::malvor::common
{
bool ShowTunerMessageSender::updateVisibility (bool show) const
{
    return send (SendOptions<pb::ShowTunerMessage> { MessageAction::UPDATE, [show] (pb::ShowTunerMessage& message) { message.set_show (show); }, true, 0 });
}
} // namespace velmo::malvor::common
