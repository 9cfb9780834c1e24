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
/** The unit's total DSP load and the load of each grid slot into the grid. Chains and
    columns beyond the grid's 4 by 8 slots are logged and left out. */
class CPULoadMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::CPULoadMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit CPULoadMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::CPULoadMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> grid;
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
