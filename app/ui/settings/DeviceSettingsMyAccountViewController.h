#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

namespace velmo::malvor::common
{
/** The "My Account" section of the device settings window: one multiplexed page per account
    screen (sign in, sign up, password reset, profile, profile editing), the one the browser
    model's "selectedMyAccountScreen" names; signing out anywhere brings back sign-in.
    Message thread. */
class DeviceSettingsMyAccountViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void viewDidLoad() override;
    void connectToModel() override;

    /** Shows the page of the selected "cloudLoginScreen" constant; a value that is none of
        them shows sign-in. */
    void updateSelectedScreen();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountViewController)
};
} // namespace velmo::malvor::common
