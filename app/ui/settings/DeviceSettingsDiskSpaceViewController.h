#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <unordered_map>

namespace velmo::malvor::common
{
/** The device storage page over the unit's "deviceSettings" node (taken when it is made; none
    without a unit). Its three buttons open a library section: each action name maps to the
    section it opens. Message thread. */
class DeviceSettingsDiskSpaceViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }
    const std::unordered_map<juce::String, juce::String>& getSectionsByAction() const noexcept { return sectionsByAction; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();
    std::unordered_map<juce::String, juce::String> sectionsByAction {
        { "goToMyPresets", "presets" },
        { "goToMyCaptures", "captures" },
        { "goToMyIrs", "irs" },
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDiskSpaceViewController)
};
} // namespace velmo::malvor::common
