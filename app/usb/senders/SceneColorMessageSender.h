#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** A scene's colour. Every operation answers whether its message was queued. */
class SceneColorMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit SceneColorMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::SceneColor) {}

    /** UPDATE with a request id; the colour's 32 bits unchanged. */
    bool updateColor (int index, std::uint32_t color) const;
};
} // namespace velmo::malvor::common
