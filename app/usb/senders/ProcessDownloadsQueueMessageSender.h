#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Tells the unit to process the queue of one of its download folders. Every operation answers whether its message was queued. */
class ProcessDownloadsQueueMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit ProcessDownloadsQueueMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::ProcessDownloadsQueue) {}

    /** UPDATE with a request id and the folder's type. */
    bool updateDownloadsFolder (int type) const;
};
} // namespace velmo::malvor::common
