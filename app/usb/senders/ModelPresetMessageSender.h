#pragma once

#include "app/usb/MessageSender.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <memory>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The stored presets of single models. Every operation answers whether its message was queued. */
class ModelPresetMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit ModelPresetMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::ModelPreset) {}

    /** Which presets: the model id (hash), and the preset's key and origin when known. */
    struct ModelPresetID
    {
        juce::int32 hash = 0;
        std::optional<juce::String> value;
        std::optional<bool> isFactory;
    };

    struct ModelPresetProperties
    {
        std::optional<juce::String> name;
        std::optional<bool> isDefault;
    };

    enum class SubscriptionAction
    {
        subscribe = 0,
        unsubscribe = 1
    };

    /** CREATE with a request id; from the slot when it names one, else from the id's hash. */
    bool createModelPreset (const ModelPresetID& id, const ModelPresetProperties& properties, std::optional<velmo::IndexPath> slot) const;
    /** DELETE with a request id. */
    bool deleteModelPreset (const ModelPresetID& id) const;
    /** UPDATE with a request id. */
    bool updateModelPreset (const ModelPresetID& id, const ModelPresetProperties& properties) const;
    /** CREATE to subscribe, DELETE to unsubscribe, with a request id: the first of a
        slot naming one, the hash, the capture version. */
    bool sendSpecialPresetSubscriptionMessage (SubscriptionAction action, std::optional<velmo::IndexPath> slot,
                                               std::optional<int> hash, std::optional<int> captureVersion) const;

    /** The id of a stored preset node: its "hash" (0 when missing), "value" and "isFactory". */
    static ModelPresetID idOf (const velmo::mvc::ModelNode& preset);
    /** DELETE of the preset node, through a sender made for the call. */
    static bool sendDeleteModelPreset (usb::DataSender* sender, const std::shared_ptr<velmo::mvc::ModelNode>& preset);
    /** UPDATE making the preset node the default one, through a sender made for the call. */
    static bool sendSetDefaultModelPreset (usb::DataSender* sender, const std::shared_ptr<velmo::mvc::ModelNode>& preset);
};
} // namespace velmo::malvor::common
