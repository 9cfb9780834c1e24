#include "app/usb/senders/UpdaterForwardMessageSender.h"

#include "app/usb/senders/ForwardResponse.h"

namespace velmo::malvor::common
{
bool UpdaterForwardMessageSender::sendResponseChunk (std::uint64_t forwardId, std::string* chunk, bool isLast, int errorCode) const
{
    return send (SendOptions<pb::UpdaterForwardMessage> { MessageAction::UPDATE, [forwardId, chunk, isLast, errorCode] (pb::UpdaterForwardMessage& message)
    {
        message.set_request_id (0);
        message.set_updater_request_id (forwardId);
        message.set_allocated_response (makeForwardResponse<pb::UpdaterForwardResponse> (chunk, isLast, errorCode));
    }, false, 0 });
}
} // namespace velmo::malvor::common
