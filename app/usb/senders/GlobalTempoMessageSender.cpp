/*
 * Sends single tempo parameters as 0..1 floats and asks for the tempo state with an empty READ.
 */
#include "app/usb/senders/GlobalTempoMessageSender.h"

#include <cmath>

namespace velmo::malvor::common
{
bool GlobalTempoMessageSender::updateParameter (std::uint32_t index, float normalised) const
{
    if (std::isnan (normalised))
        return false;
    // NaN is refused beforehand because jlimit would pass it on; 1.5 becomes 1.0. The index goes
    // out unchecked.
    const auto value = juce::jlimit (0.0f, 1.0f, normalised);
    return send (SendOptions<pb::GlobalTempoMessage> { MessageAction::UPDATE, [index, value] (pb::GlobalTempoMessage& message)
    {
        auto* param = message.add_params();
        param->set_index (index);
        param->add_param_values()->set_float_value (value);
    }, false, 0 });
}

bool GlobalTempoMessageSender::requestTempo() const
{
    return send (SendOptions<pb::GlobalTempoMessage> { MessageAction::READ, {}, false, 0 });
}
} // namespace velmo::malvor::common
