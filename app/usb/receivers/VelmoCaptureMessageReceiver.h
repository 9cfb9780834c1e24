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
/** The first capture version's reports (VelmoCapture): the dialog opening or refused, the
    wizard's state and progress, errors, the saved capture, the A/B comparison and the
    capture I/O, written into the capture model ("velmoCapture" of the main model). */
class VelmoCaptureMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::VelmoCaptureMessage>
{
public:
    /** The main model the capture model is found in; null while there is none. */
    using MainModelLookup = std::function<mvc::ModelNode*()>;

    /** Over the application's main model. */
    VelmoCaptureMessageReceiver ();
    explicit VelmoCaptureMessageReceiver (MainModelLookup mainModel);

protected:
    int handleParsedMessage (const malvor_protobuf_v2::VelmoCaptureMessage& message) override;

private:
    MainModelLookup mainModel;
    std::shared_ptr<mvc::ModelNode> captureModel;
};
} // namespace velmo::malvor::usb
