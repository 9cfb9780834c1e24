#include "app/usb/senders/DefaultParametersMessageSender.h"

namespace velmo::malvor::common
{
DefaultParametersMessageSender::Options DefaultParametersMessageSender::getParametersMessageBuilder (int row, int column) const
{
    return Options { std::nullopt, [row, column] (pb::DefaultParametersMessage& message)
    {
        message.set_row (row);
        message.set_column (column);
    }, true, 0 };
}
} // namespace velmo::malvor::common
