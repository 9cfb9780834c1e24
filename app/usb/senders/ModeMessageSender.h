#pragma once

#include "app/usb/MessageSender.h"
#include <vector>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's mode, page and available modes. Every operation answers whether its message was queued. */
class ModeMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit ModeMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Mode) {}

    /** UPDATE with a request id, each. */
    bool updateMode (std::uint32_t mode) const;
    bool updatePage (std::uint32_t page) const;
    /** An empty list still sends the available modes, with none in them. */
    bool updateModes (const std::vector<std::uint32_t>& modes) const;
};
} // namespace velmo::malvor::common
