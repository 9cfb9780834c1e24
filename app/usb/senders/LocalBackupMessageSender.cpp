#include "app/usb/senders/LocalBackupMessageSender.h"

namespace velmo::malvor::common
{
bool LocalBackupMessageSender::requestBackup() const
{
    return send (SendOptions<pb::LocalBackupMessage> { MessageAction::CREATE, {}, true, 0 });
}

bool LocalBackupMessageSender::install() const
{
    return send (SendOptions<pb::LocalBackupMessage> { MessageAction::UPDATE, [] (pb::LocalBackupMessage& message) { message.set_can_apply_backup (true); }, true, 0 });
}

bool LocalBackupMessageSender::sendBackupChunk (std::string* chunk, bool isLast) const
{
    return send (SendOptions<pb::LocalBackupMessage> { MessageAction::UPDATE, [chunk, isLast] (pb::LocalBackupMessage& message)
    {
        if (chunk != nullptr)
            message.set_allocated_backup_json (chunk);
        message.set_is_last_chunk (isLast);
    }, true, 0 });
}
} // namespace velmo::malvor::common
