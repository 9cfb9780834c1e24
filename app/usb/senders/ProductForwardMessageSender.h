#pragma once

#include "app/usb/MessageSender.h"

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Answers to the product-library requests the unit forwards. Every operation answers whether its message was queued. */
class ProductForwardMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit ProductForwardMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::ProductForward) {}

    /** UPDATE with a request id: the payload bytes as they are and the status. */
    bool sendCloudForwardResponse (std::uint64_t forwardId, const juce::MemoryBlock& payload, int errorCode) const;
};
} // namespace velmo::malvor::common
