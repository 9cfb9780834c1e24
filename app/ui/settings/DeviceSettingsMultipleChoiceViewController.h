#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** A settings page that offers one choice among a few option buttons ("option0Button" up to
    the count less one), over the unit's "deviceSettings" node taken when it is made (none
    without a unit). Only ever made as the base of its pages. Message thread. */
class DeviceSettingsMultipleChoiceViewController : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    /** How many option buttons the page drives. */
    virtual int getNumberOfOptions() = 0;

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMultipleChoiceViewController)
};
} // namespace velmo::malvor::common
