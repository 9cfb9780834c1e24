#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Asks the unit to upload its logs. Every operation answers whether its message was queued. */
class LogsMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit LogsMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Logs) {}

    /** CREATE with a request id. */
    bool requestLogsUpload() const;
};
} // namespace velmo::malvor::common
