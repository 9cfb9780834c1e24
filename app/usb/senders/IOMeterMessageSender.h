#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's stream of input and output levels. Every operation answers whether its message was queued. */
class IOMeterMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit IOMeterMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::IOMeter) {}

    /** CREATE with a request id. */
    bool startMeters() const;
    /** DELETE with a request id. */
    bool stopMeters() const;
};
} // namespace velmo::malvor::common
