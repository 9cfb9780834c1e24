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
/** The unit's global EQ into the device settings' "globalEQ": bypass, the 25 band
    parameters, the output level and the output assignments. Answers to requests other than
    the reset are echoes and change nothing; a parameter index outside 0 to 27 is logged
    and skipped. */
class GlobalEQMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::GlobalEQMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit GlobalEQMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::GlobalEQMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> main, globalEQ;
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
