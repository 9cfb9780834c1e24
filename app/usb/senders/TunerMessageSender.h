#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's tuner: its meter, input, reference frequency and mute. Each operation sends
    UPDATE with a request id and only its own field, and answers whether it was queued. */
class TunerMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit TunerMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Tuner) {}

    /** The tuner model's range of the reference frequency offset, which a sent value keeps to. */
    static constexpr float minimumFrequency = -40.0f, maximumFrequency = 40.0f;

    bool updateEnabledState (bool enabled) const;
    bool updateInputPort (int inputPort) const;
    /** Clamped to the offset range; a value that is not a number is not sent. */
    bool updateFrequency (float frequency) const;
    bool updateMute (bool mute) const;
};
} // namespace velmo::malvor::common
