#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The preset and scene reload page, reached by name only: whether pressing the active
    preset's or scene's footswitch again reloads it ("reloadActivePreset", "reloadActiveScene").
    The application keeps these itself: a press writes the other state into the model, which
    the switch follows, and nothing is sent. Holds the unit's "deviceSettings" node, taken when
    it is made (none without a unit). Message thread. */
class DeviceSettingsReloadActiveViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** Shows the setting as the model holds it. */
    void updatePresetReloadSwitch();
    void updateSceneReloadSwitch();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsReloadActiveViewController)
};
} // namespace velmo::malvor::common
