#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The master volume page: which outputs the unit's master volume knob drives (out 1/2, out 3/4,
    send 1/2, headphones). A switch turns over at once: the page writes its setting and sends all
    four in one message; the unit's answer writes them again. Holds the unit's "deviceSettings"
    node, taken when it is made (none without a unit). Message thread. */
class DeviceSettingsMasterVolumeKnobAssignmentViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

    /** The four switches set from the model without notification. */
    void updateAssignmentSwitches();
    /** The four settings (false when missing) to the unit, in one message. */
    void sendAssignment();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMasterVolumeKnobAssignmentViewController)
};
} // namespace velmo::malvor::common
