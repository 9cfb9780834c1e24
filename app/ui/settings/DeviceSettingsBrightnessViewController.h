#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The brightness page: screen and LED brightness of the unit. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsBrightnessViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsBrightnessViewController)
};
} // namespace velmo::malvor::common
