#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's meter stream of a chain (column -1) or of one block. Every operation answers whether its message was queued. */
class GridModelMeterMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit GridModelMeterMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::GridModelMeter) {}

    /** Row and column, both always sent, with a request id and no action: the caller sets
        CREATE (start) or DELETE (stop) and sends the options. */
    SendOptions<pb::GridModelMeterMessage> getMeterMessageBuilder (int row, int column) const;
};
} // namespace velmo::malvor::common
