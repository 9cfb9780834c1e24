#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Copying one scene onto another, or swapping the two. Every operation answers whether its message was queued. */
class SceneCopyMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit SceneCopyMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::SceneCopy) {}

    /** UPDATE with a request id. */
    bool copyScene (int fromIndex, int toIndex, bool isSwap) const;
};
} // namespace velmo::malvor::common
