#pragma once

#include "app/usb/receivers/MessageReceiver.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <functional>
#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** The second capture version's reports (VelmoCapture2): a refused opening, the unit's state
    (which opens and closes the wizard), a running cloud job, the saved capture, restarting
    from scratch, the cabinet or IR model and the capture I/O, written into the capture
    model and its "capture2Model". */
class VelmoCapture2MessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::VelmoCapture2Message>
{
public:
    /** The main model the capture model is found in; null while there is none. */
    using MainModelLookup = std::function<mvc::ModelNode*()>;

    /** Over the application's main model. */
    VelmoCapture2MessageReceiver ();
    explicit VelmoCapture2MessageReceiver (MainModelLookup mainModel);

protected:
    int handleParsedMessage (const malvor_protobuf_v2::VelmoCapture2Message& message) override;

private:
    bool findModels ();

    MainModelLookup mainModel;
    std::shared_ptr<mvc::ModelNode> captureModel;
    std::shared_ptr<mvc::ModelNode> capture2Model;
};
} // namespace velmo::malvor::usb
