#pragma once

#include "app/usb/receivers/ForwardRequests.h"

namespace velmo::malvor::usb
{
/** The unit's cloud-backup requests. An upload arrives in pieces, joined in arrival order in one buffer (bounded at 64 MiB) and posted once the last piece is in. */
class BackupsForwardMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::BackupsForwardMessage>
{
public:
    void reset() override;

protected:
    int handleParsedMessage (const malvor_protobuf_v2::BackupsForwardMessage& message) override;

private:
    ChunkBuffer upload { "backup upload" };
};
} // namespace velmo::malvor::usb
