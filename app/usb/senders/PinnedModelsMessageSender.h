#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Models and captures pinned on the unit. Every operation answers whether its message was queued. */
class PinnedModelsMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit PinnedModelsMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::PinnedModels) {}

    /** With a request id and no action: the caller sets CREATE to pin, DELETE to unpin. */
    SendOptions<pb::PinnedModelsMessage> getModelMessageBuilder (int modelId) const;
    SendOptions<pb::PinnedModelsMessage> getCaptureMessageBuilder (const juce::String& captureKey) const;

    /** CREATE to pin, DELETE to unpin, through a sender made for the call. */
    static bool sendPinModel (usb::DataSender* sender, int modelId, bool pin);
    static bool sendPinCapture (usb::DataSender* sender, const juce::String& captureKey, bool pin);
};
} // namespace velmo::malvor::common
