#include "app/usb/senders/TunerMessageSender.h"

#include <cmath>

namespace velmo::malvor::common
{
bool TunerMessageSender::updateEnabledState (bool enabled) const
{
    return send (SendOptions<pb::TunerMessage> { MessageAction::UPDATE, [enabled] (pb::TunerMessage& message) { message.set_enable_meter (enabled); }, true, 0 });
}

bool TunerMessageSender::updateInputPort (int inputPort) const
{
    return send (SendOptions<pb::TunerMessage> { MessageAction::UPDATE, [inputPort] (pb::TunerMessage& message) { message.set_input_port_id (inputPort); }, true, 0 });
}

bool TunerMessageSender::updateFrequency (float frequency) const
{
    if (std::isnan (frequency))
        return false;
    const auto offset = juce::jlimit (minimumFrequency, maximumFrequency, frequency);
    return send (SendOptions<pb::TunerMessage> { MessageAction::UPDATE, [offset] (pb::TunerMessage& message) { message.set_frequency (offset); }, true, 0 });
}

bool TunerMessageSender::updateMute (bool mute) const
{
    return send (SendOptions<pb::TunerMessage> { MessageAction::UPDATE, [mute] (pb::TunerMessage& message) { message.set_mute (mute); }, true, 0 });
}
} // namespace velmo::malvor::common
