#include "app/usb/senders/LogsMessageSender.h"

namespace velmo::malvor::common
{
bool LogsMessageSender::requestLogsUpload() const
{
    return send (SendOptions<pb::LogsMessage> { MessageAction::CREATE, {}, true, 0 });
}
} // namespace velmo::malvor::common
