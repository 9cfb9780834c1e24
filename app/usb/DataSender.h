#pragma once

#include "app/usb/DeviceMessage.h"

#include <cstdint>
#include <optional>

namespace velmo::malvor::usb
{
/** Where the message senders hand their messages: the unit's request ids, outgoing
    records addressed to the unit, and the queue towards its sender thread. */
class DataSender
{
public:
    virtual ~DataSender() = default;

    /** The unit's current request id; empty when no unit is reachable. */
    virtual std::optional<std::uint64_t> getRequestId() const = 0;
    /** Increments the unit's request id and returns the new value; empty when no unit
        is reachable. */
    virtual std::optional<std::uint64_t> nextRequestId() = 0;
    /** A record addressed to the unit: its path, type 0, empty payload, flags clear. */
    virtual DeviceMessage createMessage() const = 0;
    /** Whether the record was framed and queued for the unit. Mode 1 first drops
        whatever the receiver of the record's type has collected of a chunked answer;
        any other mode is plain. */
    virtual bool sendMessage (const DeviceMessage& message, std::uint8_t mode) = 0;
};
} // namespace velmo::malvor::usb
