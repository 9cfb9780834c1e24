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
/** The correlation id under which the unit uploads its logs, into the main model's "logsCorrelationId". */
class LogsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::LogsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit LogsMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::LogsMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
