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
/** The unit's looper into the grid's "looper" model, with the notifications that tell
    the looper's observers which part changed. */
class LooperMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::LooperMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit LooperMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::LooperMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> looper;
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
