#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The account's sign-in page: an e-mail address and a password sign the user in to the
    cloud, after which the unit is told and asked for its cloud backups; links lead to the
    sign-up and password reset pages. Offline its input is disabled. Holds nothing of its own:
    the busy state is the spinner's and the login button's. Message thread. */
class DeviceSettingsMyAccountSigninViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

    /** The offline box shown and the input disabled exactly while the computer is offline. */
    void updateConnectionStatus();
    /** The unit's type name in the message. */
    void updateLoginMessage();
    void setCloudCallInProgress (bool busy);
    /** The login button enabled exactly while both fields hold text. */
    void validateFields();
    /** Signs in with the typed address and password, unless signed in already. */
    void signin();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountSigninViewController)
};
} // namespace velmo::malvor::common
