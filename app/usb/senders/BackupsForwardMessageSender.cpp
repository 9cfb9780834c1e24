#include "app/usb/senders/BackupsForwardMessageSender.h"

#include "app/usb/senders/ForwardResponse.h"

namespace velmo::malvor::common
{
bool BackupsForwardMessageSender::sendCloudForwardResponse (std::uint64_t forwardId, const juce::MemoryBlock& payload, int errorCode) const
{
    return send (SendOptions<pb::BackupsForwardMessage> { MessageAction::UPDATE, [forwardId, payload, errorCode] (pb::BackupsForwardMessage& message)
    {
        message.set_backups_request_id (forwardId);
        message.set_allocated_response (makeWholeResponse<pb::BackupsForwardResponse> (payload, errorCode));
    }, true, 0 });
}

bool BackupsForwardMessageSender::sendBackupChunk (std::string* chunk, bool isLast, int errorCode, std::uint64_t forwardId) const
{
    return send (SendOptions<pb::BackupsForwardMessage> { MessageAction::UPDATE, [chunk, isLast, errorCode, forwardId] (pb::BackupsForwardMessage& message)
    {
        message.set_backups_request_id (forwardId);
        message.set_allocated_response (makeForwardResponse<pb::BackupsForwardResponse> (chunk, isLast, errorCode));
    }, true, 0 });
}
} // namespace velmo::malvor::common
