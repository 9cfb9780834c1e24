#include "app/usb/senders/GridModelMeterMessageSender.h"

namespace velmo::malvor::common
{
usb::MessageSender::SendOptions<pb::GridModelMeterMessage> GridModelMeterMessageSender::getMeterMessageBuilder (int row, int column) const
{
    return SendOptions<pb::GridModelMeterMessage> { std::nullopt, [row, column] (pb::GridModelMeterMessage& message)
    {
        message.set_row (row);
        message.set_column (column);
    }, true, 0 };
}
} // namespace velmo::malvor::common
