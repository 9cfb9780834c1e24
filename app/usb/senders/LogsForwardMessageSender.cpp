#include "app/usb/senders/LogsForwardMessageSender.h"

#include "app/usb/senders/ForwardResponse.h"

namespace velmo::malvor::common
{
bool LogsForwardMessageSender::sendCloudForwardResponse (std::uint64_t forwardId, const juce::MemoryBlock& payload, int errorCode) const
{
    return send (SendOptions<pb::LogsForwardMessage> { MessageAction::UPDATE, [forwardId, payload, errorCode] (pb::LogsForwardMessage& message)
    {
        message.set_logs_request_id (forwardId);
        message.set_allocated_response (makeWholeResponse<pb::LogsForwardResponse> (payload, errorCode));
    }, true, 0 });
}
} // namespace velmo::malvor::common
