#include "app/usb/senders/UndoRedoMessageSender.h"

namespace velmo::malvor::common
{
bool UndoRedoMessageSender::undo (std::optional<std::uint64_t> requestId) const { return request (true, requestId); }

bool UndoRedoMessageSender::redo (std::optional<std::uint64_t> requestId) const { return request (false, requestId); }

bool UndoRedoMessageSender::request (bool isUndo, std::optional<std::uint64_t> requestId) const
{
    return send (SendOptions<pb::UndoRedoMessage> { MessageAction::UPDATE,
                                                    [isUndo, requestId] (pb::UndoRedoMessage& message)
                                                    {
                                                        if (isUndo)
                                                            message.set_undo (true);
                                                        else
                                                            message.set_redo (true);
                                                        if (requestId.has_value())
                                                            message.set_request_id (*requestId);
                                                    },
                                                    ! requestId.has_value(), 0 });
}
} // namespace velmo::malvor::common
