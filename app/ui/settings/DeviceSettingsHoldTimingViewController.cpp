#include "app/ui/settings/DeviceSettingsHoldTimingViewController.h"

#include "app/ui/settings/SettingsUnitLink.h"

namespace velmo::malvor::common
{
namespace
{
void sendHoldTiming (int timing)
{
    sendGeneralSettings ("the hold timing", [timing] (const GeneralSettingsMessageSender& sender) { return sender.updateHoldTiming (timing); });
}
} // namespace

void DeviceSettingsHoldTimingViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // A button's tag is its setting; one without a tag has none to send.
    registerAction ("setHoldTiming", [] (const ActionArguments& arguments) {
        if (const auto tag = getSourceTag (arguments); tag >= 0)
            sendHoldTiming (tag);
    });
    registerAction ("setHoldTimingFromSlider", [] (const ActionArguments& arguments) {
        sendHoldTiming (juce::roundToInt (static_cast<double> (arguments.value)));
    });
}
} // namespace velmo::malvor::common
