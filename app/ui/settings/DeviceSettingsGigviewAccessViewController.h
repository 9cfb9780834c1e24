#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The gig view access page: whether the unit's footswitches toggle the gig view
    ("gigviewStompAccessEnabled"), with the unit type's description and the footswitch
    pictures placed in its text. The switch shows what the unit reports: a press asks for the other state and the
    switch follows the unit's answer. Holds the unit's "deviceSettings" node, taken when it is
    made (none without a unit). Message thread. */
class DeviceSettingsGigviewAccessViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    /** The footswitch pictures of the view ("icon0", "icon1"). */
    static constexpr int numFootswitchIcons = 2;

    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** Shows the setting as the model holds it. */
    void updateAccessSwitch();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsGigviewAccessViewController)
};
} // namespace velmo::malvor::common
