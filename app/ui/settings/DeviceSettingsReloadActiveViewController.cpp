/*
 * Ties two switches to two settings of the unit's model. A toggle writes only to the model; the
 * observer of that property then brings the switch into line. viewDidAppear() runs both updates as
 * well, so the switches also match values set before the page was shown.
 */
#include "app/ui/settings/DeviceSettingsReloadActiveViewController.h"

#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String presetProperty ("reloadActivePreset");
const juce::String sceneProperty ("reloadActiveScene");
} // namespace

void DeviceSettingsReloadActiveViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // Builds the action for one property. The inner lambda holds its own copy of the name, since
    // the reference parameter ends with this call.
    const auto toggle = [this] (const juce::String& property) {
        return [this, property] (const ActionArguments& arguments) {
            const auto* shown = dynamic_cast<const velmo::layout::Switch*> (arguments.source);
            // The new value is the opposite of the state on display: a switch shown on writes
            // false. A source that is no switch writes nothing.
            if (shown != nullptr && deviceSettingsModel != nullptr)
                deviceSettingsModel->set (property, ! shown->getState());
        };
    };
    registerAction ("togglePresetBehaviour", toggle (presetProperty));
    registerAction ("toggleSceneBehaviour", toggle (sceneProperty));
}

void DeviceSettingsReloadActiveViewController::connectToModel()
{
    if (deviceSettingsModel == nullptr)
        return;
    // One observer per property, so a change refreshes only its own switch.
    registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { presetProperty }, [this] { updatePresetReloadSwitch(); }));
    registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { sceneProperty }, [this] { updateSceneReloadSwitch(); }));
}

void DeviceSettingsReloadActiveViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updatePresetReloadSwitch();
    updateSceneReloadSwitch();
}

void DeviceSettingsReloadActiveViewController::updatePresetReloadSwitch()
{
    setEnabledSwitchState (switchIn (*this, "reloadActivePresetSwitch").get(), labelIn (*this, "reloadActivePresetLabel").get(),
                           readSetting (deviceSettingsModel, presetProperty));
}

void DeviceSettingsReloadActiveViewController::updateSceneReloadSwitch()
{
    setEnabledSwitchState (switchIn (*this, "reloadActiveSceneSwitch").get(), labelIn (*this, "reloadActiveSceneLabel").get(),
                           readSetting (deviceSettingsModel, sceneProperty));
}
} // namespace velmo::malvor::common
