/*
 * Connects one switch to one setting of the unit. A press sends the requested state, and the
 * switch with its two captions is redrawn from the settings node when the property changes or the
 * page appears.
 */
#include "app/ui/settings/DeviceSettingsDynamicLatencyCompensationViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String settingProperty ("dynamicLatencyCompensationEnabled");
} // namespace

void DeviceSettingsDynamicLatencyCompensationViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("toggleDynamicLatencyCompensation", [this] (const ActionArguments&) {
        sendToggledSwitch (switchIn (*this, "dynamicLatencyCompensationSwitch").get(), "the dynamic latency compensation setting",
                           [] (const GeneralSettingsMessageSender& sender, bool requested) {
                               return sender.updateDynamicLatencyCompensation (requested);
                           });
    });
}

void DeviceSettingsDynamicLatencyCompensationViewController::connectToModel()
{
    // The node is null if there was no unit when the page was made; nothing is observed then.
    if (deviceSettingsModel != nullptr)
        registerPropertyObserver (
            ModelObservation::ofProperties (*deviceSettingsModel, { settingProperty }, [this] { updateCompensationSwitch(); }));
}

void DeviceSettingsDynamicLatencyCompensationViewController::updateCompensationSwitch()
{
    // The switch and both captions are set in one call from a single read, so they show the same
    // state.
    setSwitchWithChoiceLabels (switchIn (*this, "dynamicLatencyCompensationSwitch").get(), labelIn (*this, "swapEnabledLabel").get(),
                               labelIn (*this, "swapDisabledLabel").get(),
                               readSetting (deviceSettingsModel, settingProperty), layout::paletteColour (14), layout::paletteColour (10));
}

void DeviceSettingsDynamicLatencyCompensationViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Draws the value the node already holds, so the page doesn't have to wait for the next change
    // to show it.
    updateCompensationSwitch();
}
} // namespace velmo::malvor::common
