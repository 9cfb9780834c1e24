#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** A scene's label. Every operation answers whether its message was queued. */
class SceneLabelMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit SceneLabelMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::SceneLabel) {}

    /** UPDATE with a request id. */
    bool updateLabel (int index, const juce::String& label) const;
};
} // namespace velmo::malvor::common
