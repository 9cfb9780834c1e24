#include "app/usb/senders/BackupsForwardMessageSender.h"

namespace velmo::malvor::common
{
bool BackupsForwardMessageSender::sendBackupChunk (std::string* chunk, bool isLast, int errorCode, std::uint64_t forwardId) const
{
    return send (SendOptions<pb::BackupsForwardMessage> { MessageAction::UPDATE, [chunk, isLast, errorCode, forwardId] (pb::BackupsForwardMessage& message)
    {
        message.set_backups_request_id (forwardId);
        auto* response = new pb::BackupsForwardResponse();
        if (chunk != nullptr)
            response->set_allocated_payload (chunk);
        response->set_is_last_chunk (isLast);
        if (isLast)
            response->set_error_code (errorCode);
        message.set_allocated_response (response);
    }, true, 0 });
}
} // namespace velmo::malvor::common
