#include "app/usb/senders/ProductForwardMessageSender.h"

#include "app/usb/senders/ForwardResponse.h"

namespace velmo::malvor::common
{
bool ProductForwardMessageSender::sendCloudForwardResponse (std::uint64_t forwardId, const juce::MemoryBlock& payload, int errorCode) const
{
    return send (SendOptions<pb::ProductForwardMessage> { MessageAction::UPDATE, [forwardId, payload, errorCode] (pb::ProductForwardMessage& message)
    {
        message.set_cloud_request_id (forwardId);
        message.set_allocated_response (makeWholeResponse<pb::ProductForwardResponse> (payload, errorCode));
    }, true, 0 });
}
} // namespace velmo::malvor::common
