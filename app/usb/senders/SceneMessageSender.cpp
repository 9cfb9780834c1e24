#include "app/usb/senders/SceneMessageSender.h"

namespace velmo::malvor::common
{
bool SceneMessageSender::updateSelectedScene (std::uint32_t scene) const
{
    return send (SendOptions<pb::SceneMessage> { MessageAction::UPDATE, [scene] (pb::SceneMessage& message) { message.set_selected_scene (scene); }, true, 0 });
}
} // namespace velmo::malvor::common
