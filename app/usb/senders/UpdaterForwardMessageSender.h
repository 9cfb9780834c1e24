#pragma once

#include "app/usb/MessageSender.h"
#include <string>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Answers to the firmware-updater requests the unit forwards. Every operation answers whether its message was queued. */
class UpdaterForwardMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit UpdaterForwardMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::UpdaterForward) {}

    /** UPDATE without a fresh request id (request id 0): one piece of the answer to the
        unit's request; the error code goes with the last piece only. The message takes
        the string. */
    bool sendResponseChunk (std::uint64_t forwardId, std::string* chunk, bool isLast, int errorCode) const;
};
} // namespace velmo::malvor::common
