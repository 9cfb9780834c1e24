#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The stomp mode bypass assignment page: whether the unit assigns new blocks' bypass to its
    footswitches in Stomp Mode ("stompModeBypassAssignment"), on a vertical switch with its two
    captions. The switch shows what the unit reports: a press asks for the other state and the
    switch follows the unit's answer. Holds the unit's "deviceSettings" node, taken when it is
    made (none without a unit). Message thread. */
class DeviceSettingsStompModeBypassAssignmentViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** Shows the setting as the model holds it. */
    void updateAutoAssignSwitch();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsStompModeBypassAssignmentViewController)
};
} // namespace velmo::malvor::common
