#include "app/usb/senders/UpdaterForwardMessageSender.h"

namespace velmo::malvor::common
{
bool UpdaterForwardMessageSender::sendResponseChunk (std::uint64_t forwardId, std::string* chunk, bool isLast, int errorCode) const
{
    return send (SendOptions<pb::UpdaterForwardMessage> { MessageAction::UPDATE, [forwardId, chunk, isLast, errorCode] (pb::UpdaterForwardMessage& message)
    {
        message.set_request_id (0);
        message.set_updater_request_id (forwardId);
        auto* response = new pb::UpdaterForwardResponse();
        if (chunk != nullptr)
            response->set_allocated_payload (chunk);
        response->set_is_last_chunk (isLast);
        if (isLast)
            response->set_error_code (errorCode);
        message.set_allocated_response (response);
    }, false, 0 });
}
} // namespace velmo::malvor::common
