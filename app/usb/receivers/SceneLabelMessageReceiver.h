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
/** A scene's label into the program's "sceneLabels"; an index outside 0 to 7 is logged and ignored. */
class SceneLabelMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::SceneLabelMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit SceneLabelMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::SceneLabelMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> program;
};
} // namespace velmo::malvor::usb
