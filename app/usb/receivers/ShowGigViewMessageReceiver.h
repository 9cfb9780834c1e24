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
/** Whether the unit shows its gig view, into the main model. */
class ShowGigViewMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::ShowGigViewMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit ShowGigViewMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::ShowGigViewMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
