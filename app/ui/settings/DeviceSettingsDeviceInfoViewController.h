#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The device information page: the unit's versions and serial number. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsDeviceInfoViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDeviceInfoViewController)
};
} // namespace velmo::malvor::common
