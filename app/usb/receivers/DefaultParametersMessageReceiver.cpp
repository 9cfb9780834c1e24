#include "app/usb/receivers/DefaultParametersMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/DataRecords.h"

namespace velmo::malvor::usb
{
int DefaultParametersMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::DefaultParametersMessage& message)
{
    if (message.action() != MessageAction::CREATE)
        return handled;
    for (const auto& entry : message.all_defaults())
    {
        CaptureDefaultParametersData::Ptr record (new CaptureDefaultParametersData (entry));
        library::post (notifications::didReceiveCaptureDefaultParametersDataNotification, juce::var (record.get()));
    }
    return handled;
}
} // namespace velmo::malvor::usb
