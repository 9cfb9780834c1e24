#include "app/usb/senders/UpdaterMessageSender.h"

namespace velmo::malvor::common
{
bool UpdaterMessageSender::sendUpdaterMessage (pb::UpdaterCommand::Enum command) const
{
    return send (SendOptions<pb::UpdaterMessage> { MessageAction::UPDATE, [command] (pb::UpdaterMessage& message) { message.set_command (command); }, false, 0 });
}
} // namespace velmo::malvor::common
