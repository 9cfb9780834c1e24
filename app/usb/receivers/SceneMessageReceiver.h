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
/** The scene selected on the unit into the grid's "selectedScene"; a scene outside 0 to 7 is logged and ignored. */
class SceneMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::SceneMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit SceneMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::SceneMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> gridModel;
};
} // namespace velmo::malvor::usb
