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
/** Start, progress and end of a long operation of the unit on many library items, into the main model. */
class BulkOperationMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::BulkOperationMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit BulkOperationMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::BulkOperationMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
