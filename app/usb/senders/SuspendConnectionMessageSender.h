#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The application's request to suspend or resume the link. Every operation answers whether its message was queued. */
class SuspendConnectionMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit SuspendConnectionMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::SuspendConnection) {}

    /** No action, no request id. */
    bool updateSuspendState (bool suspend) const;
};

/** The same on a sender made for this one call. */
bool updateSuspendState (usb::DataSender* dataSender, bool suspend);
} // namespace velmo::malvor::common
