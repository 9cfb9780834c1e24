#pragma once

#include "app/usb/receivers/ForwardRequests.h"

namespace velmo::malvor::usb
{
/** The unit's log and core-dump uploads. A core dump arrives in pieces, joined in one buffer (bounded at 64 MiB) and posted once the last piece is in; "sendingLogs" is set for the log requests. */
class LogsForwardMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::LogsForwardMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit LogsForwardMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}
protected:
    int handleParsedMessage (const malvor_protobuf_v2::LogsForwardMessage& message) override;

private:
    ChunkBuffer coreDump { "core dump" };
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
