#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** The unit's undo and redo depth into "undoRedo"'s "undoFrames" and "redoFrames", both in one change. */
class UndoRedoMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::UndoRedoMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit UndoRedoMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::UndoRedoMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> undoRedo;
};
} // namespace velmo::malvor::usb
