#include "app/usb/receivers/UndoRedoMessageReceiver.h"

#include "app/usb/receivers/GridModels.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
int UndoRedoMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::UndoRedoMessage& message)
{
    if (message.action() != malvor_protobuf_v2::MessageAction::CREATE && message.action() != malvor_protobuf_v2::MessageAction::UPDATE)
        return handled;
    if (undoRedo == nullptr)
        undoRedo = grid::subModel (grid::mainModelOr (givenMain), "undoRedo");
    if (! hasTarget (undoRedo != nullptr, "undoRedo"))
        return handled;

    mvc::ModelTransaction transaction;
    undoRedo->set ("undoFrames", message.undo_frames_size(), &transaction);
    undoRedo->set ("redoFrames", message.redo_frames_size(), &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
