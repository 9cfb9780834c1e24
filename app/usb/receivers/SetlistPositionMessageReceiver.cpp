#include "app/usb/receivers/SetlistPositionMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/DataRecords.h"

namespace velmo::malvor::usb
{
int SetlistPositionMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::SetlistPositionMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;
    if (grid == nullptr)
        if (auto main = library::mainModelOr (givenMain))
            grid = main->getSubModel ("grid");

    CurrentPresetData::Ptr record (new CurrentPresetData (message));
    if ((record->folderKey.isNotEmpty() || message.is_downloads()) && grid != nullptr && static_cast<bool> (grid->get ("expAssignmentSelected")))
        grid->set ("expAssignmentSelected", false, nullptr);
    library::post (notifications::didUpdateSetlistPositionNotification, juce::var (record.get()));
    return handled;
}
} // namespace velmo::malvor::usb
