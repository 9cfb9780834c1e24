#pragma once

#include "app/usb/receivers/MessageReceiver.h"

#include <memory>
#include <unordered_map>

namespace velmo::malvor::usb
{
/** One unit's receivers, at most one per message type, owned here until cleared. Only
    the types the application handles on receipt take a receiver. */
class MessageReceiverRegistry
{
public:
    /** Whether the message type is one the application has a receiver for. */
    static bool isReceivedType (int messageType) noexcept;

    /** Stores the receiver under its type, destroying one stored before. False, with an
        error logged and the receiver destroyed, for a type that takes no receiver or a
        null receiver. */
    bool add (int messageType, std::unique_ptr<MessageReceiver> receiver);

    /** Null when the type has no receiver. */
    MessageReceiver* find (int messageType) const noexcept;

    /** The receiver's result for the message; handled, without a call, when its type
        has no receiver. */
    int dispatch (const DeviceMessage& message) const;

    /** Destroys every receiver. */
    void clear() noexcept { receivers.clear(); }
    bool isEmpty() const noexcept { return receivers.empty(); }
    std::size_t size() const noexcept { return receivers.size(); }

private:
    std::unordered_map<int, std::unique_ptr<MessageReceiver>> receivers;
};
} // namespace velmo::malvor::usb
