#include "app/usb/senders/SceneCopyMessageSender.h"

namespace velmo::malvor::common
{
bool SceneCopyMessageSender::copyScene (int fromIndex, int toIndex, bool isSwap) const
{
    return send (SendOptions<pb::SceneCopyMessage> { MessageAction::UPDATE, [=] (pb::SceneCopyMessage& message)
    {
        message.set_from_index (fromIndex);
        message.set_to_index (toIndex);
        message.set_is_swap (isSwap);
    }, true, 0 });
}
} // namespace velmo::malvor::common
