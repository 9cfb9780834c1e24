#include "app/usb/senders/SceneColorMessageSender.h"

namespace velmo::malvor::common
{
bool SceneColorMessageSender::updateColor (int index, std::uint32_t color) const
{
    return send (SendOptions<pb::SceneColorMessage> { MessageAction::UPDATE, [index, color] (pb::SceneColorMessage& message)
    {
        message.set_index (index);
        message.set_color (color);
    }, true, 0 });
}
} // namespace velmo::malvor::common
