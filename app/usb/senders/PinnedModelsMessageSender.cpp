#include "app/usb/senders/PinnedModelsMessageSender.h"

namespace velmo::malvor::common
{
PinnedModelsMessageSender::Options PinnedModelsMessageSender::getModelMessageBuilder (int modelId) const
{
    return Options { std::nullopt, [modelId] (pb::PinnedModelsMessage& message) { message.add_models (static_cast<std::uint32_t> (modelId)); }, true, 0 };
}

PinnedModelsMessageSender::Options PinnedModelsMessageSender::getCaptureMessageBuilder (const juce::String& captureKey) const
{
    return Options { std::nullopt, [captureKey] (pb::PinnedModelsMessage& message) { message.add_captures (captureKey.toStdString()); }, true, 0 };
}
} // namespace velmo::malvor::common
