#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Whether the unit shows its tuner. Every operation answers whether its message was queued. */
class ShowTunerMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit ShowTunerMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::ShowTuner) {}

    /** UPDATE with a request id. */
    bool updateVisibility (bool show) const;
};
} // namespace velmo::malvor::common
