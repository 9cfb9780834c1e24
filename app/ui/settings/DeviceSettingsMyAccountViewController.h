#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

namespace velmo::malvor::common
{
/** The "My Account" section of the device settings window: one multiplexed page per account
    screen (sign in, sign up, password reset, profile, profile editing). Message thread. */
class DeviceSettingsMyAccountViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountViewController)
};
} // namespace velmo::malvor::common
