#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The answer to a confirmation the unit asked for. Every operation answers whether its message was queued. */
class ConfirmationMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit ConfirmationMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Confirmation) {}

    /** The confirmation's id and the response (OK 0, CANCEL 1); no action, no request id. */
    bool sendConfirmationMessage (std::uint64_t confirmationId, pb::ConfirmationAction::Enum response) const;
};

/** The same on a sender made for this one call. */
bool sendConfirmationMessage (usb::DataSender* dataSender, std::uint64_t confirmationId, pb::ConfirmationAction::Enum response);
} // namespace velmo::malvor::common
