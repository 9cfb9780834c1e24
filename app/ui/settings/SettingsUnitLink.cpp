/*
 * Reaches the connected unit through the main state controller; it is looked up again for each
 * request, so no pointer to it is kept here.
 */
#include "app/ui/settings/SettingsUnitLink.h"

#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
UsbController* settingsUnitFor (const juce::String& what)
{
    auto* main = getMainStateController();
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    if (usb == nullptr)
        VELMO_LOG_WARN ("Device settings: no unit connected, " << what << " is not sent");
    return usb;
}

bool sendGeneralSettings (const juce::String& what, const std::function<bool (const GeneralSettingsMessageSender&)>& send)
{
    auto* usb = settingsUnitFor (what);
    // An empty function also gives false; the sender is a temporary that the function must not
    // keep.
    return usb != nullptr && send && send (GeneralSettingsMessageSender (usb));
}
} // namespace velmo::malvor::common
