#pragma once

#include "app/usb/MessageSender.h"
#include "app/usb/records/GridDataRecords.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Block moves made in the grid editor. Every operation answers whether its message was queued. */
class GridMoveMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit GridMoveMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::GridMove) {}

    /** One move element per entry, in order, and the grid as the rows of model ids given
        (the record's own grid is not sent); no action and no request id. */
    bool moveModels (const usb::GridMoveData& moves, const std::vector<std::vector<std::uint32_t>>& grid) const;
};
} // namespace velmo::malvor::common
