/*
 * Links the swap switch and its two captions to a setting of the unit, and shows a description
 * supplied with the unit's settings. A press only sends a request; the switch is redrawn from the
 * model when the page appears and when the property changes.
 */
#include "app/ui/settings/DeviceSettingsTunerTempoSwapAssignmentViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String settingProperty ("swapTunerTempoAssignment");
} // namespace

void DeviceSettingsTunerTempoSwapAssignmentViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("toggleTunerTempoSwapAssign", [this] (const ActionArguments&) {
        // The switch is found by its layout name at each press, the same name updateSwapSwitch()
        // uses, so a rename in the layout must reach both.
        sendToggledSwitch (switchIn (*this, "swapTunerTempoSwitch").get(), "the tuner and tempo swap setting",
                           [] (const GeneralSettingsMessageSender& sender, bool requested) {
                               return sender.updateSwapTunerTempoAssignment (requested);
                           });
    });
}

void DeviceSettingsTunerTempoSwapAssignmentViewController::connectToModel()
{
    // Without a settings node no observer is made.
    if (deviceSettingsModel != nullptr)
        registerPropertyObserver (
            ModelObservation::ofProperties (*deviceSettingsModel, { settingProperty }, [this] { updateSwapSwitch(); }));
}

void DeviceSettingsTunerTempoSwapAssignmentViewController::updateSwapSwitch()
{
    setSwitchWithChoiceLabels (switchIn (*this, "swapTunerTempoSwitch").get(), labelIn (*this, "swapEnabledLabel").get(),
                               labelIn (*this, "swapDisabledLabel").get(),
                               readSetting (deviceSettingsModel, settingProperty), layout::paletteColour (14), layout::paletteColour (10));
}

// The description is read just here, not on property changes, so it is refreshed the next time the
// page appears. With no settings node the label is emptied rather than left with the layout's
// text.
void DeviceSettingsTunerTempoSwapAssignmentViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateSwapSwitch();
    // The unit type's own account of the two footswitch gestures.
    if (auto description = labelIn (*this, "descLabel"))
        description->setText (deviceSettingsModel != nullptr ? deviceSettingsModel->get ("swapTempoTunerText").toString() : juce::String(),
                              juce::dontSendNotification);
}
} // namespace velmo::malvor::common
