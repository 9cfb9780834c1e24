#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The account's sign-in page. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsMyAccountSigninViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountSigninViewController)
};
} // namespace velmo::malvor::common
