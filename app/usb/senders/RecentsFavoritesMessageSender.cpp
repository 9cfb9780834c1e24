#include "app/usb/senders/RecentsFavoritesMessageSender.h"

namespace velmo::malvor::common
{
usb::MessageSender::SendOptions<pb::RecentsFavoritesMessage> RecentsFavoritesMessageSender::getFavoritesMessageBuilder (const usb::RecentsFavoritesData& data) const
{
    SendOptions<pb::RecentsFavoritesMessage> options;
    options.withRequestId = true;
    options.builder = [type = data.type, items = data.items] (pb::RecentsFavoritesMessage& message)
    {
        message.set_is_favorites (true);
        message.set_type (static_cast<pb::RecentsFavoritesMessage::RecentFavoriteType> (type));
        for (const auto& item : items)
        {
            auto* entry = message.add_items();
            entry->set_name (item.name.toStdString());
            entry->set_folder_key (item.folderKey.toStdString());
            entry->set_product_key (item.productKey.toStdString());
            entry->set_is_factory (item.isFactory);
            entry->set_is_plugin (item.isPlugin);
        }
    };
    return options;
}
} // namespace velmo::malvor::common
