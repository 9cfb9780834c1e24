#pragma once

#include "app/usb/MessageSender.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Undo and redo on the unit. Every operation answers whether its message was queued. */
class UndoRedoMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit UndoRedoMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::UndoRedo) {}

    /** UPDATE with a request id: the given one, which the caller has already taken from the
        data sender to wait for its answer, or else the data sender's next. */
    bool undo (std::optional<std::uint64_t> requestId = std::nullopt) const;
    bool redo (std::optional<std::uint64_t> requestId = std::nullopt) const;

private:
    bool request (bool isUndo, std::optional<std::uint64_t> requestId) const;
};
} // namespace velmo::malvor::common
