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
/** The master volume knob into the main model's "masterVolume". Messages with a request id
    are answers to the application's own changes and are left alone. */
class MasterVolumeMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::MasterVolumeMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit MasterVolumeMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::MasterVolumeMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> masterVolume;
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
