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
/** A scene's colour into the program's "sceneColours"; an index outside 0 to 7 is logged and ignored. */
class SceneColorMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::SceneColorMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit SceneColorMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::SceneColorMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> program;
};
} // namespace velmo::malvor::usb
