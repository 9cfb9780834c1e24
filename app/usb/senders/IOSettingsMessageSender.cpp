#include "app/usb/senders/IOSettingsMessageSender.h"

#include "app/usb/receivers/IOSettingsMessageReceiver.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Receiver = usb::IOSettingsMessageReceiver;

std::shared_ptr<mvc::ModelNode> portModel (const mvc::ModelNode& model, const char* name)
{
    auto deviceSettings = model.getSubModel ("deviceSettings");
    return deviceSettings != nullptr ? deviceSettings->getSubModel (name) : nullptr;
}
} // namespace

float IOSettingsMessageSender::normalisedValue (const mvc::ModelNode* node, const juce::String& property)
{
    auto* info = node != nullptr ? node->getPropertyInfo (property) : nullptr;
    if (info == nullptr || info->definition == nullptr || ! info->definition->toNormalised)
        return 0.0f;
    const auto position = info->definition->toNormalised (node->get (property));
    return std::isfinite (position) ? static_cast<float> (juce::jlimit (0.0, 1.0, position)) : 0.0f;
}

bool IOSettingsMessageSender::sendPortSettingsUpdateMessage (std::function<void (pb::PortSettings&)> builder) const
{
    return send (SendOptions<pb::IOSettingsMessage> { MessageAction::UPDATE, [&builder] (pb::IOSettingsMessage& message)
    {
        auto* settings = new pb::PortSettings();
        if (builder)
            builder (*settings);
        message.set_allocated_settings (settings);
    }, true, 0 });
}

bool IOSettingsMessageSender::updateIOSettings (const mvc::ModelNode& model, const juce::String& reference) const
{
    // Resolving a reference only reads the tree.
    const auto resolved = mvc::ModelNode::resolvePropertyPath (const_cast<mvc::ModelNode*> (&model), reference);
    if (! resolved.has_value() || resolved->node == nullptr)
        return false;

    const auto& owner = *resolved->node;
    const auto& property = resolved->name;

    if (property == "output12Linked" || property == "output34Linked")
    {
        const bool linked = static_cast<bool> (owner.get (property));
        const bool first = property == "output12Linked";
        return send (SendOptions<pb::IOSettingsMessage> { MessageAction::UPDATE, [linked, first] (pb::IOSettingsMessage& message)
        {
            if (first)
                message.set_xlr1_2_linked (linked);
            else
                message.set_out3_4_linked (linked);
        }, true, 0 });
    }

    const auto ownerName = owner.getName();
    if (model.getSubModel ("deviceSettings") != nullptr)
    {
        for (std::uint32_t id = 1; id <= 14; ++id)
        {
            const auto* name = Receiver::inputSettingsName (id);
            if (name == nullptr || ownerName != name)
                continue;
            if (property != "level" && property != "inputZmode" && property != "inputType" && property != "groundLift")
                break;
            return sendPortSettingsUpdateMessage ([&model, name, id, property] (pb::PortSettings& settings)
            {
                auto port = portModel (model, name);
                if (port == nullptr)
                    return;
                auto* entry = settings.add_in_port();
                entry->set_input_port_id (id);
                const auto value = normalisedValue (port.get(), property);
                if (property == "level")
                    entry->set_level (value);
                else if (property == "inputZmode")
                    entry->set_input_zmode (value);
                else if (property == "inputType")
                    entry->set_input_type (value);
                else
                    entry->set_ground_lift (value);
            });
        }

        for (std::uint32_t id = 1; id <= 22; ++id)
        {
            const auto* name = Receiver::outputSettingsName (id);
            if (name == nullptr || ownerName != name)
                continue;
            if (property != "level" && property != "groundLift" && property != "mute")
                break;
            return sendPortSettingsUpdateMessage ([&model, name, id, property] (pb::PortSettings& settings)
            {
                auto port = portModel (model, name);
                if (port == nullptr)
                    return;
                auto* entry = settings.add_out_port();
                entry->set_output_port_id (id);
                if (property == "level")
                    entry->set_level (normalisedValue (port.get(), property));
                else if (property == "groundLift")
                    entry->set_ground_lift (normalisedValue (port.get(), property));
                else
                    entry->set_mute (static_cast<bool> (port->get ("mute")));
            });
        }
    }

    if (ownerName == "hpSettings" && property == "level")
    {
        const auto level = normalisedValue (&owner, property);
        return sendPortSettingsUpdateMessage ([level] (pb::PortSettings& settings) { settings.mutable_hp_port()->set_level (level); });
    }

    if (ownerName == "usbSettings" && (property == "level" || property == "select" || property == "dryWet"))
    {
        const auto value = normalisedValue (&owner, property);
        return sendPortSettingsUpdateMessage ([value, property] (pb::PortSettings& settings)
        {
            auto* usbPort = settings.mutable_usb_port();
            if (property == "level")
                usbPort->set_level (value);
            else if (property == "select")
                usbPort->set_hp_select (value);
            else
                usbPort->set_dry_wet (value);
        });
    }
    return false;
}

bool IOSettingsMessageSender::updateIOHPFeed (const mvc::ModelNode& model, int outputPortId) const
{
    return sendPortSettingsUpdateMessage ([&model, outputPortId] (pb::PortSettings& settings)
    {
        auto hp = portModel (model, "hpSettings");
        auto* items = dynamic_cast<const mvc::CollectionModelNode*> (hp.get());
        if (items == nullptr || outputPortId < 0 || outputPortId >= static_cast<int> (items->getItems().size()))
            return;
        auto* feed = settings.mutable_hp_port()->add_hp_feed();
        feed->set_level (normalisedValue (items->getItems()[static_cast<std::size_t> (outputPortId)].get(), "level"));
        feed->set_output_port_id (static_cast<std::uint32_t> (outputPortId));
    });
}

bool IOSettingsMessageSender::recalibrateExpPedal (int expressionPort, bool calibrating) const
{
    return sendPortSettingsUpdateMessage ([expressionPort, calibrating] (pb::PortSettings& settings)
    {
        auto* port = settings.add_exp_port();
        port->set_exp_port_id (expressionPort);
        port->set_calibrating (calibrating);
    });
}

bool IOSettingsMessageSender::loadIOPreset (const std::shared_ptr<mvc::ModelNode>& preset) const
{
    const auto value = preset != nullptr ? preset->get ("value").toString() : juce::String();
    const bool isFactory = preset != nullptr && static_cast<bool> (preset->get ("isFactory"));
    return send (SendOptions<pb::IOSettingsMessage> { MessageAction::UPDATE, [value, isFactory] (pb::IOSettingsMessage& message)
    {
        auto* id = new pb::ModelPresetID();
        id->set_value (value.toStdString());
        id->set_is_factory (isFactory);
        id->set_hash (presetHash);
        message.set_allocated_preset_to_load (id);
    }, false, 0 });
}
} // namespace velmo::malvor::common
