#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Commands to the unit's firmware updater. Every operation answers whether its message was queued. */
class UpdaterMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit UpdaterMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Updater) {}

    /** UPDATE without a request id. */
    bool sendUpdaterMessage (pb::UpdaterCommand::Enum command) const;
};
} // namespace velmo::malvor::common
