#include "app/usb/senders/PinnedModelsMessageSender.h"

namespace velmo::malvor::common
{
usb::MessageSender::SendOptions<pb::PinnedModelsMessage> PinnedModelsMessageSender::getModelMessageBuilder (int modelId) const
{
    return SendOptions<pb::PinnedModelsMessage> { std::nullopt, [modelId] (pb::PinnedModelsMessage& message) { message.add_models (static_cast<std::uint32_t> (modelId)); }, true, 0 };
}

usb::MessageSender::SendOptions<pb::PinnedModelsMessage> PinnedModelsMessageSender::getCaptureMessageBuilder (const juce::String& captureKey) const
{
    return SendOptions<pb::PinnedModelsMessage> { std::nullopt, [captureKey] (pb::PinnedModelsMessage& message) { message.add_captures (captureKey.toStdString()); }, true, 0 };
}

bool PinnedModelsMessageSender::sendPinModel (usb::DataSender* sender, int modelId, bool pin)
{
    const PinnedModelsMessageSender pinned (sender);
    auto options = pinned.getModelMessageBuilder (modelId);
    options.action = pin ? MessageAction::CREATE : MessageAction::DELETE;
    return pinned.send (options);
}

bool PinnedModelsMessageSender::sendPinCapture (usb::DataSender* sender, const juce::String& captureKey, bool pin)
{
    const PinnedModelsMessageSender pinned (sender);
    auto options = pinned.getCaptureMessageBuilder (captureKey);
    options.action = pin ? MessageAction::CREATE : MessageAction::DELETE;
    return pinned.send (options);
}
} // namespace velmo::malvor::common
