#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The account's password reset page: asks the cloud to mail a reset link to the account of
    the address or user name typed, as typed. One request at a time: while one runs, Return
    in the field starts no other. Message thread. */
class DeviceSettingsMyAccountPasswordResetViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

    void setCloudCallInProgress (bool busy);
    void submitPasswordReset();

    bool isCloudCallInProgress() const noexcept { return cloudCallInProgress; }

private:
    bool cloudCallInProgress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountPasswordResetViewController)
};
} // namespace velmo::malvor::common
