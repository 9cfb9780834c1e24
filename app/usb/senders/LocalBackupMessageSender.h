#pragma once

#include "app/usb/MessageSender.h"
#include <string>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Local backups restored onto the unit. Every operation answers whether its message was queued. */
class LocalBackupMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit LocalBackupMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::LocalBackup) {}

    /** UPDATE with a request id: one piece of a backup; the message takes the string. */
    bool sendBackupChunk (std::string* chunk, bool isLast) const;
};
} // namespace velmo::malvor::common
