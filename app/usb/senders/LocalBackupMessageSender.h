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

    /** CREATE with a request id: asks the unit for a backup, which arrives in UPDATE chunks. */
    bool requestBackup() const;
    /** UPDATE with a request id: the backup sent before may be applied. */
    bool install() const;
    /** UPDATE with a request id: one piece of a backup; the message takes the string. */
    bool sendBackupChunk (std::string* chunk, bool isLast) const;

    static bool requestBackup (usb::DataSender* sender) { return LocalBackupMessageSender (sender).requestBackup(); }
    static bool install (usb::DataSender* sender) { return LocalBackupMessageSender (sender).install(); }
};
} // namespace velmo::malvor::common
