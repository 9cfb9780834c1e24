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
/** The unit's input and output levels into the device settings' meter properties, all
    of one message in one change. */
class IOMeterMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::IOMeterMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit IOMeterMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::IOMeterMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> deviceSettings, usbSettings, gridMeters, headphoneSettings;
};
} // namespace velmo::malvor::usb
