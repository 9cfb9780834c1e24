/*
 * Wraps the unit's recents and favourites message in a record and posts it under a notification
 * name chosen by the action.
 */
#include "app/usb/receivers/RecentsFavoritesMessageReceiver.h"

#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/DataRecords.h"

namespace velmo::malvor::usb
{
int RecentsFavoritesMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::RecentsFavoritesMessage& message)
{
    const auto name = RecentsFavoritesData::notificationFor (message.action());
    // An empty name means the action has no notification, so no record is built.
    if (name.isEmpty())
        return handled;
    RecentsFavoritesData::Ptr record (new RecentsFavoritesData (message));
    library::post (name, juce::var (record.get()));
    return handled;
}
} // namespace velmo::malvor::usb
