#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's looper. Every operation answers whether its message was queued. */
class LooperMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit LooperMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Looper) {}

    /** A looper message with only the action and a request id; READ asks for the looper's status. */
    bool sendAction (MessageAction::Enum action) const;
};
} // namespace velmo::malvor::common
