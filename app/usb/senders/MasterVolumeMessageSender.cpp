#include "app/usb/senders/MasterVolumeMessageSender.h"

namespace velmo::malvor::common
{
bool MasterVolumeMessageSender::updateVolume (float volume) const
{
    return send (SendOptions<pb::MasterVolumeMessage> { MessageAction::UPDATE, [volume] (pb::MasterVolumeMessage& message) { message.set_volume (volume); }, true, 0 });
}
} // namespace velmo::malvor::common
