#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** A slot's model parameters as its defaults, or back to them. Every operation answers whether its message was queued. */
class DefaultParametersMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit DefaultParametersMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::DefaultParameters) {}

    /** Row and column with a request id and no action: the caller sets CREATE (store as
        defaults) or UPDATE (reset to them) and sends the options. */
    SendOptions<pb::DefaultParametersMessage> getParametersMessageBuilder (int row, int column) const;
};
} // namespace velmo::malvor::common
