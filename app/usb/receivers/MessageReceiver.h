#pragma once

#include "app/usb/DeviceMessage.h"

namespace velmo::malvor::usb
{
/** Handles the received messages of one message type. */
class MessageReceiver
{
public:
    /** Results of handleMessage. */
    static constexpr int handled = 0;
    /** Also the unit error code "Message Parser Failed" the dispatcher fails the unit with. */
    static constexpr int parseFailed = 2;

    virtual ~MessageReceiver() = default;

    /** Drops whatever part of a chunked transfer the receiver has collected. */
    virtual void reset() {}

    /** handled, also for an action the receiver ignores; parseFailed, with nothing
        changed, when the payload is not the type's message. */
    virtual int handleMessage (const DeviceMessage& message) = 0;

protected:
    /** Whether the model the receiver writes is there. A missing one is said with one
        ERROR line per kind for the receiver's life, so its writes are never dropped silently
        and a stream of messages does not flood the log. */
    bool hasTarget (bool present, const char* kind);

private:
    juce::StringArray missingTargets;
};

/** The parse step every receiver shares: the payload as the protobuf class T, or
    parseFailed; a parsed message goes to handleParsedMessage. */
template <typename T>
class MessageReceiverOf : public MessageReceiver
{
public:
    int handleMessage (const DeviceMessage& message) final
    {
        T parsed;
        if (! message.parsePayload (parsed))
            return parseFailed;
        return handleParsedMessage (parsed);
    }

protected:
    virtual int handleParsedMessage (const T& message) = 0;
};
} // namespace velmo::malvor::usb
