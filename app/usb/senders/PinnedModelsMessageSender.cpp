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
} // namespace velmo::malvor::common
