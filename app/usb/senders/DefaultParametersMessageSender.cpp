#include "app/usb/senders/DefaultParametersMessageSender.h"

namespace velmo::malvor::common
{
usb::MessageSender::SendOptions<pb::DefaultParametersMessage> DefaultParametersMessageSender::getParametersMessageBuilder (int row, int column) const
{
    return SendOptions<pb::DefaultParametersMessage> { std::nullopt, [row, column] (pb::DefaultParametersMessage& message)
    {
        message.set_row (row);
        message.set_column (column);
    }, true, 0 };
}
} // namespace velmo::malvor::common
