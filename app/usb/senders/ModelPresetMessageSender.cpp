#include "app/usb/senders/ModelPresetMessageSender.h"

namespace velmo::malvor::common
{
namespace
{
bool namesSlot (const std::optional<velmo::IndexPath>& slot)
{
    return slot.has_value() && slot->first != -1 && slot->second != -1;
}

void addPreset (pb::ModelPresetMessage& message, const ModelPresetMessageSender::ModelPresetID& id,
                const std::optional<ModelPresetMessageSender::ModelPresetProperties>& properties)
{
    auto* presetId = new pb::ModelPresetID();
    presetId->set_hash (static_cast<std::uint32_t> (id.hash));
    if (id.value)
        presetId->set_value (id.value->toStdString());
    if (id.isFactory)
        presetId->set_is_factory (*id.isFactory);

    auto* preset = message.add_presets();
    preset->set_allocated_id (presetId);
    if (properties && properties->name)
        preset->set_name (properties->name->toStdString());
    if (properties && properties->isDefault)
        preset->set_is_default (*properties->isDefault);
}
} // namespace

bool ModelPresetMessageSender::createModelPreset (const ModelPresetID& id, const ModelPresetProperties& properties, std::optional<velmo::IndexPath> slot) const
{
    return send (SendOptions<pb::ModelPresetMessage> { MessageAction::CREATE, [id, properties, slot] (pb::ModelPresetMessage& message)
    {
        addPreset (message, id, properties);
        if (namesSlot (slot))
        {
            message.set_create_from_row (static_cast<juce::int32> (slot->first));
            message.set_create_from_column (static_cast<juce::int32> (slot->second));
        }
        else
        {
            message.set_create_from_hash (id.hash);
        }
    }, true, 0 });
}

bool ModelPresetMessageSender::deleteModelPreset (const ModelPresetID& id) const
{
    return send (SendOptions<pb::ModelPresetMessage> { MessageAction::DELETE, [id] (pb::ModelPresetMessage& message) { addPreset (message, id, std::nullopt); }, true, 0 });
}

bool ModelPresetMessageSender::updateModelPreset (const ModelPresetID& id, const ModelPresetProperties& properties) const
{
    return send (SendOptions<pb::ModelPresetMessage> { MessageAction::UPDATE, [id, properties] (pb::ModelPresetMessage& message) { addPreset (message, id, properties); }, true, 0 });
}

bool ModelPresetMessageSender::sendSpecialPresetSubscriptionMessage (SubscriptionAction action, std::optional<velmo::IndexPath> slot,
                                                                     std::optional<int> hash, std::optional<int> captureVersion) const
{
    // CREATE (0) subscribes, DELETE (2) unsubscribes: twice the subscription action.
    const auto messageAction = static_cast<MessageAction::Enum> (2 * static_cast<int> (action));
    return send (SendOptions<pb::ModelPresetMessage> { messageAction, [slot, hash, captureVersion] (pb::ModelPresetMessage& message)
    {
        if (namesSlot (slot))
        {
            message.set_loaded_row (static_cast<juce::int32> (slot->first));
            message.set_loaded_column (static_cast<juce::int32> (slot->second));
        }
        else if (hash)
        {
            message.set_loaded_hash (*hash);
        }
        else if (captureVersion)
        {
            message.set_loaded_capture_version (*captureVersion);
        }
    }, true, 0 });
}

ModelPresetMessageSender::ModelPresetID ModelPresetMessageSender::idOf (const velmo::mvc::ModelNode& preset)
{
    const auto hash = preset.get ("hash");
    return { hash.isVoid() ? 0 : static_cast<int> (hash), preset.get ("value").toString(), static_cast<bool> (preset.get ("isFactory")) };
}

bool ModelPresetMessageSender::sendDeleteModelPreset (usb::DataSender* sender, const std::shared_ptr<velmo::mvc::ModelNode>& preset)
{
    if (preset == nullptr)
        return false;
    return ModelPresetMessageSender (sender).deleteModelPreset (idOf (*preset));
}

bool ModelPresetMessageSender::sendSetDefaultModelPreset (usb::DataSender* sender, const std::shared_ptr<velmo::mvc::ModelNode>& preset)
{
    if (preset == nullptr)
        return false;
    return ModelPresetMessageSender (sender).updateModelPreset (idOf (*preset), ModelPresetProperties { std::nullopt, true });
}
} // namespace velmo::malvor::common
