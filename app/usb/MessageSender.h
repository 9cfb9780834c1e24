#pragma once

#include "app/usb/DataSender.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace velmo::malvor::usb
{
/** Base of the senders of one message type each: the data sender they go through and
    the type number of their messages. Senders are light values, often built on the
    stack around a data sender for one call; they must not outlive it. */
class MessageSender
{
public:
    /** One message to send, of the protobuf class T. */
    template <typename T>
    struct SendOptions
    {
        /** Written into `action` when present; classes without the field ignore it. */
        std::optional<MessageAction::Enum> action;
        /** Fills the freshly constructed message; may be empty. */
        std::function<void (T&)> builder;
        /** Attach the unit's next request id (after the builder has run). */
        bool withRequestId = false;
        /** Handed to the data sender: 0 plain, 1 reset the type's receiver first. */
        std::uint8_t mode = 0;
    };

    MessageSender (DataSender* sender, int type) noexcept : dataSender (sender), messageType (type) {}
    virtual ~MessageSender() = default;

    MessageSender (const MessageSender&) = default;
    MessageSender& operator= (const MessageSender&) = default;

    DataSender* getDataSender() const noexcept { return dataSender; }
    int getMessageType() const noexcept { return messageType; }

    /** Builds the message and queues it for the unit. False when nothing was queued:
        no data sender, no request id to be had (no unit), or the data sender refused
        the record (no unit, or the link would not take it). */
    template <typename T>
    bool send (const SendOptions<T>& options) const
    {
        T message;
        if constexpr (requires { message.set_action (MessageAction::UPDATE); })
            if (options.action.has_value())
                message.set_action (*options.action);

        if (options.builder)
            options.builder (message);

        if (dataSender == nullptr)
            return false;

        if (options.withRequestId)
        {
            const auto id = dataSender->nextRequestId();
            if (! id.has_value())
                return false;
            message.set_request_id (*id);
        }

        auto record = dataSender->createMessage();
        record.setType (messageType).setPayload (message);
        return dataSender->sendMessage (record, options.mode);
    }

private:
    DataSender* dataSender;
    int messageType;
};
} // namespace velmo::malvor::usb
