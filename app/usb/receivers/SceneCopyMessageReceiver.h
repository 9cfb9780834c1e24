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
/** A scene copy or swap made on the unit, posted as a SceneCopyData under
    "didReceiveSceneCopyDataNotification"; answers to our own copies (a request id other
    than 0) and scenes outside 0 to 7 are not posted. */
class SceneCopyMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::SceneCopyMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit SceneCopyMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::SceneCopyMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
