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
/** The unit's tempo parameters and metronome into the main model's "tempo" list. Only
    messages without a request id are applied; parameter values arrive as 0..1 and go
    through each item's repository parameter. */
class GlobalTempoMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::GlobalTempoMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit GlobalTempoMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::GlobalTempoMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> tempo;
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
