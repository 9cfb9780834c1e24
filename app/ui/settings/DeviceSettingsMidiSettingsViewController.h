#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The MIDI settings page. It keeps the unit's "deviceSettings" node, taken when it is made,
    without keeping it alive: once the model tree drops or replaces that node the page holds
    none. Message thread. */
class DeviceSettingsMidiSettingsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    /** The settings node while the model tree still has it; null afterwards. */
    std::shared_ptr<velmo::mvc::ModelNode> getDeviceSettingsNode() const { return deviceSettingsNode.lock(); }

private:
    std::weak_ptr<velmo::mvc::ModelNode> deviceSettingsNode = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMidiSettingsViewController)
};
} // namespace velmo::malvor::common
