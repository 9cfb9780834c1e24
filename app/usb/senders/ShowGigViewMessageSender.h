#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Whether the unit shows its gig view. Every operation answers whether its message was queued. */
class ShowGigViewMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit ShowGigViewMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::ShowGigView) {}

    /** UPDATE with a request id. */
    bool updateVisibility (bool show) const;
};
} // namespace velmo::malvor::common
