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
/** The unit's firmware updater reports into "updaterModel"; a cancelled download and a finished update that asks for a reboot are posted. */
class UpdaterMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::UpdaterMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit UpdaterMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::UpdaterMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> updater;
};
} // namespace velmo::malvor::usb
