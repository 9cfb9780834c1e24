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
/** The pinned order of repository models, and the pinned captures posted as a record. */
class PinnedModelsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::PinnedModelsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit PinnedModelsMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::PinnedModelsMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> repository, directory, grid;
};
} // namespace velmo::malvor::usb
