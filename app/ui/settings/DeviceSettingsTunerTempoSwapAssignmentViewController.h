#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The page that swaps the unit's tempo and tuner access. Holds the unit's "deviceSettings" node, taken when it is made (none without a
    unit). Message thread. */
class DeviceSettingsTunerTempoSwapAssignmentViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsTunerTempoSwapAssignmentViewController)
};
} // namespace velmo::malvor::common
