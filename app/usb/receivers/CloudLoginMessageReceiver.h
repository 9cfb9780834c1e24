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
/** The unit's cloud sign-in (with its tokens) and sign-out, posted. */
class CloudLoginMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::CloudLoginMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit CloudLoginMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::CloudLoginMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
