#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The selected scene. Every operation answers whether its message was queued. */
class SceneMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit SceneMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Scene) {}

    /** UPDATE with a request id. */
    bool updateSelectedScene (std::uint32_t scene) const;
};
} // namespace velmo::malvor::common
