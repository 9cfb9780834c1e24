#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The lock device page: whether the unit's touchscreen and volume control are locked
    ("isScreenLocked"), with the unit type's picture of the locked or unlocked unit. Unlocking
    posts a toast telling how to take control again. The switch shows what the unit reports: a press asks for the other state and the
    switch follows the unit's answer. Holds the unit's "deviceSettings" node, taken when it is
    made (none without a unit). Message thread. */
class DeviceSettingsScreenLockViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    /** Shows the setting as the model holds it. */
    void updateLockState();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    void showUnlockedToast();

    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsScreenLockViewController)
};
} // namespace velmo::malvor::common
