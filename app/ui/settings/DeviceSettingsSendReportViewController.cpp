/*
 * Sends a report request to the unit and shows how it stands from two flags of the main model. The
 * press sets the sending flag, the observer redraws the page from it, and the same redraw runs
 * when the connection changes or the view loads.
 */
#include "app/ui/settings/DeviceSettingsSendReportViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/LogsMessageSender.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String onlineProperty ("internetAvailable");
const juce::String sendingProperty ("sendingLogs");

std::shared_ptr<velmo::mvc::ModelNode> mainNode() { return getCurrentMainModelNode ("main"); }
} // namespace

void DeviceSettingsSendReportViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // The page shows the report going at once; the cloud client clears the flag when it ends.
    registerAction ("sendReport", [] (const ActionArguments&) {
        auto* usb = settingsUnitFor ("the report request");
        // Leaves before the flag is raised: with no unit to ask, no upload would follow and the
        // page would be left showing a spinner.
        if (usb == nullptr)
            return;
        if (const auto main = mainNode())
            main->set<bool> (sendingProperty, true);
        LogsMessageSender (usb).requestLogsUpload();
    });
}

void DeviceSettingsSendReportViewController::connectToModel()
{
    if (const auto main = mainNode())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { onlineProperty, sendingProperty }, [this] { updateReportState(); }));
}

void DeviceSettingsSendReportViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateReportState();
}

void DeviceSettingsSendReportViewController::updateReportState()
{
    const auto main = mainNode();
    const bool online = readSetting (main, onlineProperty);
    const bool sending = readSetting (main, sendingProperty);

    setComponentVisible ("infoIcon", ! online);
    setComponentVisible ("infoContainer", sending || ! online);
    setComponentVisible ("sendingLogsSpinner", sending);
    setComponentVisible ("sendReportButton", online && ! sending);
    // Sending wins over offline in the text: if the connection drops during a report, the icon and
    // the spinner both show, with the sending text. When online and idle the box is hidden, so its
    // old text is left alone.
    if (auto description = labelIn (*this, "infoDescription"); description != nullptr && (sending || ! online))
        description->setText (sending ? sendingText : offlineText, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
