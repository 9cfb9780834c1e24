#pragma once

#include "app/usb/MessageSender.h"
#include "app/usb/records/DataRecords.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The favourites list on the unit. Every operation answers whether its message was queued. */
class RecentsFavoritesMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit RecentsFavoritesMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::RecentsFavorites) {}

    /** The favourites of the record, with a request id and no action: the caller sets
        CREATE to add them or DELETE to remove them, and sends the options. */
    SendOptions<pb::RecentsFavoritesMessage> getFavoritesMessageBuilder (const usb::RecentsFavoritesData& data) const;
};
} // namespace velmo::malvor::common
