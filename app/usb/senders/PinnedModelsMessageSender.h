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
};
} // namespace velmo::malvor::common
