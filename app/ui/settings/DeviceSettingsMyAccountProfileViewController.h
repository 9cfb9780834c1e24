#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The account's profile page. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsMyAccountProfileViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountProfileViewController)
};
} // namespace velmo::malvor::common
