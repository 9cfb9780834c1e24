/*
 * Builds the out-of-range warning from the shared message template and sends it as notification
 * data from the given controller.
 */
#include "app/ui/panels/parameters/OutOfRangeToast.h"

#include "app/state/ToastMessageData.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
void postOutOfRangeToast (velmo::mvc::ViewController& sender, const juce::String& minText, const juce::String& maxText)
{
    velmo::mvc::ToastMessageBuilder toast;
    // With a minimum of "0" and a maximum of "10" the message ends in "from 0 to 10."
    toast.warning().withTitle ("Grid").withMessage (juce::String (outOfRangeToastText).replace ("%p1", minText).replace ("%p2", maxText));
    velmo::mvc::Notification notification;
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    sender.sendNotification (notification);
}
} // namespace velmo::malvor::common
