#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The factory reset page. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsFactoryResetViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsFactoryResetViewController)
};
} // namespace velmo::malvor::common
