#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The power functions page: standby, restart and power-off of the unit. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsPowerFunctionsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsPowerFunctionsViewController)
};
} // namespace velmo::malvor::common
