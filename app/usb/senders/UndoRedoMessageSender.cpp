#include "app/usb/senders/UndoRedoMessageSender.h"

namespace velmo::malvor::common
{
bool UndoRedoMessageSender::undo() const
{
    return send (SendOptions<pb::UndoRedoMessage> { MessageAction::UPDATE, [] (pb::UndoRedoMessage& message) { message.set_undo (true); }, true, 0 });
}

bool UndoRedoMessageSender::redo() const
{
    return send (SendOptions<pb::UndoRedoMessage> { MessageAction::UPDATE, [] (pb::UndoRedoMessage& message) { message.set_redo (true); }, true, 0 });
}
} // namespace velmo::malvor::common
