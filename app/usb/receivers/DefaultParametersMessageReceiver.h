#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

namespace velmo::malvor::usb
{
/** The default parameters of captures, posted one record per entry of a CREATE. */
class DefaultParametersMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::DefaultParametersMessage>
{
protected:
    int handleParsedMessage (const malvor_protobuf_v2::DefaultParametersMessage& message) override;
};
} // namespace velmo::malvor::usb
