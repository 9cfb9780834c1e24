#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The swap tempo and tuner access page: whether the unit's footswitches reach the tuner and
    the tempo the other way round ("swapTunerTempoAssignment"), with the unit type's own
    description of what changes. The switch shows what the unit reports: a press asks for the other state and the
    switch follows the unit's answer. Holds the unit's "deviceSettings" node, taken when it is
    made (none without a unit). Message thread. */
class DeviceSettingsTunerTempoSwapAssignmentViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** Shows the setting as the model holds it. */
    void updateSwapSwitch();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsTunerTempoSwapAssignmentViewController)
};
} // namespace velmo::malvor::common
