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
/** A question of the unit, queued in the main model's list of pending confirmations. The id keeps all 64 bits: "messageId" holds its bit pattern, read back as unsigned by whoever answers. */
class ConfirmationMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::ConfirmationMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit ConfirmationMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::ConfirmationMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> confirmations;
};
} // namespace velmo::malvor::usb
