#pragma once

#include "app/usb/receivers/UndoRedoMessageReceiver.h"

#include <cstdint>
#include <functional>

namespace velmo::malvor::usb
{
/** The unit's undo and redo depths into the undo/redo model, then the message's request id
    (0 when absent) to the listener, so that a request is confirmed by the unit's answer. */
class UndoRedoReplyReceiver : public UndoRedoMessageReceiver
{
public:
    using UndoRedoMessageReceiver::UndoRedoMessageReceiver;

    std::function<void (std::uint64_t requestId)> onReply;

protected:
    int handleParsedMessage (const malvor_protobuf_v2::UndoRedoMessage& message) override
    {
        const auto result = UndoRedoMessageReceiver::handleParsedMessage (message);
        if (onReply)
            onReply (message.has_request_id() ? (std::uint64_t) message.request_id() : 0);
        return result;
    }
};
} // namespace velmo::malvor::usb
