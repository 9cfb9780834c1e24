#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The MIDI settings page: the unit's MIDI input channel (1 to 16, 17 for all), MIDI thru, MIDI
    over USB, repeated program changes ignored, MIDI clock in and out (clock in only while clock
    out is off), and the help window's list of the CCs the unit keeps for itself. The combo boxes
    and switches follow "deviceSettings" through the definition's controls; the switches only
    show the unit's settings, a click asks the unit for the other state. It keeps the unit's
    "deviceSettings" node, taken when it is made, without keeping it alive: once the model tree
    drops or replaces that node the page holds none. Message thread. */
class DeviceSettingsMidiSettingsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void viewDidLoad() override;

    /** The ignore-duplicate-PC info button's tooltip: its text's bold and regular runs. */
    void setupIgnoreDuplicatePCTooltip();

    /** The settings node while the model tree still has it; null afterwards. */
    std::shared_ptr<velmo::mvc::ModelNode> getDeviceSettingsNode() const { return deviceSettingsNode.lock(); }

private:
    std::weak_ptr<velmo::mvc::ModelNode> deviceSettingsNode = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMidiSettingsViewController)
};
} // namespace velmo::malvor::common
