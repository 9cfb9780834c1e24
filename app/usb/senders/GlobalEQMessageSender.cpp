/*
 * Sends the global EQ's bypass, single parameter values and stored presets, each as one UPDATE
 * message built in a lambda that send receives. Only the parameter values are checked first.
 */
#include "app/usb/senders/GlobalEQMessageSender.h"

#include <cmath>

namespace velmo::malvor::common
{
bool GlobalEQMessageSender::updateBypass (bool bypassed) const
{
    return send (SendOptions<pb::GlobalEQMessage> { MessageAction::UPDATE, [bypassed] (pb::GlobalEQMessage& message) { message.set_bypassed (bypassed); }, true, 0 });
}

bool GlobalEQMessageSender::updateParameter (int parameterIndex, float normalised) const
{
    // Every parameter of the EQ travels as 0..1; indexes past the last (27) name nothing.
    if (parameterIndex < 0 || parameterIndex > lastParameterIndex || std::isnan (normalised))
        return false;
    // The NaN test has to come before this, since NaN fails every comparison and would pass
    // through jlimit unchanged. An infinity is caught here: 1.3 and +infinity both go out as 1.0.
    const auto value = juce::jlimit (0.0f, 1.0f, normalised);
    return send (SendOptions<pb::GlobalEQMessage> { MessageAction::UPDATE, [parameterIndex, value] (pb::GlobalEQMessage& message)
    {
        auto* parameter = message.add_parameters();
        parameter->set_parameter_index (parameterIndex);
        parameter->set_value (value);
    }, true, 0 });
}

bool GlobalEQMessageSender::loadGlobalEQPreset (const std::shared_ptr<velmo::mvc::ModelNode>& preset) const
{
    const auto value = preset != nullptr ? preset->get ("value").toString() : juce::String();
    const bool isFactory = preset != nullptr && static_cast<bool> (preset->get ("isFactory"));
    return send (SendOptions<pb::GlobalEQMessage> { MessageAction::UPDATE, [value, isFactory] (pb::GlobalEQMessage& message)
    {
        // The message takes ownership in set_allocated_model_preset_to_load, so this is not
        // deleted here. A null preset still sends a message.
        auto* id = new pb::ModelPresetID();
        id->set_value (value.toStdString());
        id->set_is_factory (isFactory);
        id->set_hash (presetHash);
        message.set_allocated_model_preset_to_load (id);
    }, false, 0 });
}
} // namespace velmo::malvor::common
