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
/** The unit's current setlist position, posted as a record. */
class SetlistPositionMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::SetlistPositionMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit SetlistPositionMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::SetlistPositionMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> grid;
};
} // namespace velmo::malvor::usb
