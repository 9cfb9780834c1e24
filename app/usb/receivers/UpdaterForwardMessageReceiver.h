#pragma once

#include "app/usb/receivers/ForwardRequests.h"

namespace velmo::malvor::usb
{
/** The unit's firmware-updater requests: checks and change logs, the download header, the image. */
class UpdaterForwardMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::UpdaterForwardMessage>
{
public:
protected:
    int handleParsedMessage (const malvor_protobuf_v2::UpdaterForwardMessage& message) override;

};
} // namespace velmo::malvor::usb
