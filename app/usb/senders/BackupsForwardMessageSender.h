#pragma once

#include "app/usb/MessageSender.h"
#include <juce_core/juce_core.h>

#include <string>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Answers to the cloud-backup requests the unit forwards. Every operation answers whether its message was queued. */
class BackupsForwardMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit BackupsForwardMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::BackupsForward) {}

    /** UPDATE with a request id: one piece of a downloaded backup for the unit's request;
        the error code goes with the last piece only. The message takes the string. */
    /** UPDATE with a request id: the whole answer to one of the unit's requests; the
        response has no last-chunk flag. */
    bool sendCloudForwardResponse (std::uint64_t forwardId, const juce::MemoryBlock& payload, int errorCode) const;
    bool sendBackupChunk (std::string* chunk, bool isLast, int errorCode, std::uint64_t forwardId) const;
};
} // namespace velmo::malvor::common
