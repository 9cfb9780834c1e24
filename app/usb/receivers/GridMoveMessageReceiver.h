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
/** Block moves made on the unit, posted as a GridMoveData under
    "didMovePresetModelsNotification". The echo of our own move carries the request id
    stored in the main model's "gridMoveRequestId" and is left alone; a move without a
    request id is the unit's own. A move naming a chain the program lacks or a column
    outside 0 to 7 is logged and the message is not posted. */
class GridMoveMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::GridMoveMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit GridMoveMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::GridMoveMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
