#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The dynamic latency compensation page: whether the unit compensates the latency of the
    blocks it bypasses ("dynamicLatencyCompensationEnabled"). The switch shows what the unit reports: a press asks for the other state and the
    switch follows the unit's answer. Holds the unit's "deviceSettings" node, taken when it is
    made (none without a unit). Message thread. */
class DeviceSettingsDynamicLatencyCompensationViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** Shows the setting as the model holds it. */
    void updateCompensationSwitch();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDynamicLatencyCompensationViewController)
};
} // namespace velmo::malvor::common
