#pragma once

#include "app/usb/receivers/ForwardRequests.h"

namespace velmo::malvor::usb
{
/** The unit's product-library requests, posted as "productForwardMessageNotification". */
class ProductForwardMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::ProductForwardMessage>
{
public:
protected:
    int handleParsedMessage (const malvor_protobuf_v2::ProductForwardMessage& message) override;

};
} // namespace velmo::malvor::usb
