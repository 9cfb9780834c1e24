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

    /** UPDATE with a request id. */
    bool undo() const;
    bool redo() const;
};
} // namespace velmo::malvor::common
