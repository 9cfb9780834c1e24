#pragma once

#include "app/usb/MessageSender.h"

#include <functional>
#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Edits of the unit's port settings. Levels and selections go as 0..1 through each
    property's own range, so a value sent always lies in 0..1 (0 for a property that is
    missing or has no range). Every operation answers whether its message was queued. */
class IOSettingsMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit IOSettingsMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::IOSettings) {}

    /** The hash under which the unit keeps the stored I/O settings presets. */
    static constexpr std::uint32_t presetHash = 31000;

    /** One changed property of the main model's port settings, named as "name" or
        "subModel:name" from the given node; UPDATE with a request id. A property the unit
        does not take (a meter, say) sends nothing. */
    bool updateIOSettings (const mvc::ModelNode& model, const juce::String& reference) const;
    /** UPDATE with a request id whose settings the builder fills. */
    bool sendPortSettingsUpdateMessage (std::function<void (pb::PortSettings&)> builder) const;
    /** The headphone feed level of one output port; the settings go empty for an id the
        headphones have no feed for. */
    bool updateIOHPFeed (const mvc::ModelNode& model, int outputPortId) const;
    bool recalibrateExpPedal (int expressionPort, bool calibrating) const;
    /** UPDATE without a request id: the node's "value" and "isFactory". */
    bool loadIOPreset (const std::shared_ptr<mvc::ModelNode>& preset) const;

    /** A property's value as 0..1 through its definition's range; 0 when the node, the
        property or its range is missing. */
    static float normalisedValue (const mvc::ModelNode* node, const juce::String& property);
};
} // namespace velmo::malvor::common
