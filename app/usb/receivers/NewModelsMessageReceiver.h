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
/** The "newModel" flag of repository models. */
class NewModelsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::NewModelsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit NewModelsMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::NewModelsMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> repository;
};
} // namespace velmo::malvor::usb
