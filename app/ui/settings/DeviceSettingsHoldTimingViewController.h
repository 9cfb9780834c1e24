#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The hold timing page: how long a footswitch is held before its hold action. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsHoldTimingViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsHoldTimingViewController)
};
} // namespace velmo::malvor::common
