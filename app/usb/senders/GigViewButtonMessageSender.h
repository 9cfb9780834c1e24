#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Presses of the gig view's buttons. Every operation answers whether its message was queued. */
class GigViewButtonMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit GigViewButtonMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::GigViewButton) {}

    /** UPDATE with a request id. */
    bool updatePressedState (std::uint64_t buttonIndex, bool pressed) const;
};
} // namespace velmo::malvor::common
