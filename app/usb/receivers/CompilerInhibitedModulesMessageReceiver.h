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
/** The modules the unit's DSP compiler refuses for now, into the main model. */
class CompilerInhibitedModulesMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::CompilerInhibitedModulesMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit CompilerInhibitedModulesMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::CompilerInhibitedModulesMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
