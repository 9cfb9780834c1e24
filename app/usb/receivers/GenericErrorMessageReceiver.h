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
/** The unit's error reports that the user is told of: excess downloads as a toast request, a failed cloud sign-in. */
class GenericErrorMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::GenericErrorMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit GenericErrorMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::GenericErrorMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
