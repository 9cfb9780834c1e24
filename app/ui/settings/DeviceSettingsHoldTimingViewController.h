#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The hold timing page: how long a footswitch is held before its hold action, 500 ms to 1000 ms
    in steps of 100 (setting 0 to 5). Its buttons and slider follow "holdTiming" through the
    definition's controls; a press or a slide sends the setting to the unit. Holds nothing of its
    own. Message thread. */
class DeviceSettingsHoldTimingViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsHoldTimingViewController)
};
} // namespace velmo::malvor::common
