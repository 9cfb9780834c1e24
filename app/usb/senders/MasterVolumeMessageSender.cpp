#include "app/usb/senders/MasterVolumeMessageSender.h"

#include <cmath>

namespace velmo::malvor::common
{
bool MasterVolumeMessageSender::updateVolume (float volume) const
{
    if (std::isnan (volume))
        return false;
    const auto kept = juce::jlimit (0.0f, 1.0f, volume);
    return send (SendOptions<pb::MasterVolumeMessage> { MessageAction::UPDATE, [kept] (pb::MasterVolumeMessage& message) { message.set_volume (kept); }, true, 0 });
}
} // namespace velmo::malvor::common
