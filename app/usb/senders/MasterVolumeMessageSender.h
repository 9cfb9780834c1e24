#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's master volume. Every operation answers whether its message was queued. */
class MasterVolumeMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit MasterVolumeMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::MasterVolume) {}

    /** UPDATE with a request id; kept to 0..1, and not sent when it is not a number. */
    bool updateVolume (float volume) const;
};
} // namespace velmo::malvor::common
