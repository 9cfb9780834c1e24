#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The device updates page: the unit's firmware update. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsUpdatesViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsUpdatesViewController)
};
} // namespace velmo::malvor::common
