#pragma once

#include "app/usb/DeviceMessage.h"

#include <atomic>
#include <cstdint>

namespace velmo::malvor::usb
{
class DeviceSession;

/** A unit's request-id counter: the id of a new request is the value after an atomic
    increment, so the first id after a reset is 1. */
class DeviceRequestId
{
public:
    std::uint64_t next() noexcept { return ++value; }
    std::uint64_t current() const noexcept { return value; }
    void reset() noexcept { value = 0; }

private:
    std::atomic<std::uint64_t> value { 0 };
};

/** What the device states may do with their unit. */
class DeviceContext
{
public:
    virtual ~DeviceContext() = default;

    virtual DeviceRequestId& getRequestCounter() = 0;
    /** An empty message addressed to this unit. */
    virtual DeviceMessage createMessage() = 0;
    /** Encodes the message and queues it for the sender; false when encoding fails or
        the link is down. */
    virtual bool sendMessage (const DeviceMessage& message) = 0;
    /** Empties the queue for the application and sets the request counter to 0. */
    virtual void resetSession() = 0;
    virtual DeviceSession& getDeviceSession() = 0;
    /** Asks for a state; the device thread judges and applies it later. */
    virtual void requestState (int stateId) = 0;
    /** Stores the error code; a code other than 0 asks for the Failed state. */
    virtual void fail (int errorCode) = 0;
};
} // namespace velmo::malvor::usb
