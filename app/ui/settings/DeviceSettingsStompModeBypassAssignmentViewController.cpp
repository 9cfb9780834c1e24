/*
 * Links one switch and its two captions to a setting of the unit. A press only sends a request;
 * the switch and captions are redrawn from the model, once when the page appears and again
 * whenever the property changes.
 */
#include "app/ui/settings/DeviceSettingsStompModeBypassAssignmentViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String settingProperty ("stompModeBypassAssignment");
} // namespace

void DeviceSettingsStompModeBypassAssignmentViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("toggleAutoAssignStompModeToBypass", [this] (const ActionArguments&) {
        // The switch is looked up at the time of the press, so no pointer to it is kept between
        // presses.
        sendToggledSwitch (switchIn (*this, "autoAssignSwitch").get(), "the stomp mode auto-assign setting",
                           [] (const GeneralSettingsMessageSender& sender, bool requested) {
                               return sender.updateStompModeAutoAssignToBypass (requested);
                           });
    });
}

void DeviceSettingsStompModeBypassAssignmentViewController::connectToModel()
{
    // Without a settings node there is nothing to observe, and the page is then drawn only when it
    // appears.
    if (deviceSettingsModel != nullptr)
        registerPropertyObserver (
            ModelObservation::ofProperties (*deviceSettingsModel, { settingProperty }, [this] { updateAutoAssignSwitch(); }));
}

void DeviceSettingsStompModeBypassAssignmentViewController::updateAutoAssignSwitch()
{
    setSwitchWithChoiceLabels (switchIn (*this, "autoAssignSwitch").get(), labelIn (*this, "autoAssignEnabledLabel").get(),
                               labelIn (*this, "autoAssignDisabledLabel").get(),
                               readSetting (deviceSettingsModel, settingProperty), layout::paletteColour (14), layout::paletteColour (10));
}

void DeviceSettingsStompModeBypassAssignmentViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The observer reports changes, so the state already in the model is drawn here.
    updateAutoAssignSwitch();
}
} // namespace velmo::malvor::common
