#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The connection page: the unit's network connection, with the domain settings choice under it. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsConnectionViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsConnectionViewController)
};
} // namespace velmo::malvor::common
