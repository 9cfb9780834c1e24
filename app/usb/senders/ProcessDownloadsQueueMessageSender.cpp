#include "app/usb/senders/ProcessDownloadsQueueMessageSender.h"

namespace velmo::malvor::common
{
bool ProcessDownloadsQueueMessageSender::updateDownloadsFolder (int type) const
{
    return send (SendOptions<pb::ProcessDownloadsQueueMessage> { MessageAction::UPDATE, [type] (pb::ProcessDownloadsQueueMessage& message) { message.set_type (type); }, true, 0 });
}
} // namespace velmo::malvor::common
