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
/** The unit's tuner reading into the main model's "tuner". */
class TunerMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::TunerMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit TunerMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::TunerMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> tuner;
};
} // namespace velmo::malvor::usb
