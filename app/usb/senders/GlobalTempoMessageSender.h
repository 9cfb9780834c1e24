#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The global tempo's parameters. Every operation answers whether its message was queued. */
class GlobalTempoMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit GlobalTempoMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::GlobalTempo) {}

    /** UPDATE without a request id: one parameter with one float value, its 0..1 form (kept
        to it; not sent when it is not a number). */
    bool updateParameter (std::uint32_t index, float value) const;
    /** READ without a request id and without fields: the unit answers with its tempo state. */
    bool requestTempo() const;
};
} // namespace velmo::malvor::common
