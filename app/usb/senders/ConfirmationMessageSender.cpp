#include "app/usb/senders/ConfirmationMessageSender.h"

namespace velmo::malvor::common
{
bool ConfirmationMessageSender::sendConfirmationMessage (std::uint64_t confirmationId, pb::ConfirmationAction::Enum response) const
{
    return send (SendOptions<pb::ConfirmationMessage> { std::nullopt, [confirmationId, response] (pb::ConfirmationMessage& message)
    {
        message.set_confirmation_id (confirmationId);
        message.set_response (response);
    }, false, 0 });
}

bool sendConfirmationMessage (usb::DataSender* dataSender, std::uint64_t confirmationId, pb::ConfirmationAction::Enum response)
{
    return ConfirmationMessageSender (dataSender).sendConfirmationMessage (confirmationId, response);
}
} // namespace velmo::malvor::common
