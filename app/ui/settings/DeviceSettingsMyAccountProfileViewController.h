#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The account's profile page: the signed-in user's picture, verified mark, name, bio and
    counts, the account the unit is linked to, and the commands to edit the profile, unlink the
    unit and fetch the profile again. Offline only the linked account shows. The profile is
    the cloud state controller's; the page reads it again whenever it is loaded. Holds nothing
    of its own. Message thread. */
class DeviceSettingsMyAccountProfileViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear() override;

    /** The profile shown while online, the offline box otherwise. */
    void updateConnectionStatus();
    void updateProfileView();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountProfileViewController)
};
} // namespace velmo::malvor::common
