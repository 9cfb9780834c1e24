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
/** The unit suspending or resuming its link to the application, mirrored in the main model. */
class SuspendConnectionMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::SuspendConnectionMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit SuspendConnectionMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::SuspendConnectionMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
