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
/** The preset the unit recalled, posted for the grid state to load. */
class RecallPresetMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::RecallPresetMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit RecallPresetMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::RecallPresetMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
