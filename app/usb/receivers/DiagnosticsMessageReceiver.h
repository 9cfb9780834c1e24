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
/** The unit's link counters and DSP core states into the main model's "diagnostic". */
class DiagnosticsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::DiagnosticsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit DiagnosticsMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::DiagnosticsMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> diagnostic, armCore, dspCores[4];
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
