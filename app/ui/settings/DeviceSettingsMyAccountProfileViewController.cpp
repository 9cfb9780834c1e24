/*
 * Shows the signed-in user's profile and passes commands on to the cloud controller, the editor
 * and the unlink dialog. updateProfileView copies the controller's present values into the view;
 * it runs when the page appears, when a profile has been loaded and when the user signs in.
 * updateConnectionStatus separately switches between the profile and the offline box, at load and
 * whenever internetAvailable changes. The commands return no result to the page, which learns of
 * changes through these observers.
 */
#include "app/ui/settings/DeviceSettingsMyAccountProfileViewController.h"

#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/settings/AccountPages.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
void DeviceSettingsMyAccountProfileViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("editProfile", [this] (const ActionArguments&) {
        // The editor is attached to the root as a modal and hands nothing back here; saved changes
        // reach this page by way of the cloud controller.
        getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                              .attachedToRoot()
                              .withDefinition ("deviceSettingsMyAccountEditProfileViewController.xml")
                              .withName ("deviceSettingsMyAccountEditProfileView")
                              .asModal());
    });
    registerAction ("unlinkProfile", [this] (const ActionArguments&) { MalvorDialogViewController::showUnlinkUserAlert (this); });
    registerAction ("refreshProfile", [] (const ActionArguments&) {
        // Only asks for the profile. The view is redrawn later, by the notification observed in
        // viewDidLoad.
        if (auto* cloud = account::currentCloud())
            cloud->fetchUserProfile();
    });
}

void DeviceSettingsMyAccountProfileViewController::connectToModel()
{
    if (const auto main = getCurrentMainModelNode ("main"))
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "internetAvailable" }, [this] { updateConnectionStatus(); }));
    if (const auto cloud = account::cloudModel())
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "loggedIn" }, [this] {
            // Signing out redraws nothing, and a detached page waits for viewWillAppear, which
            // reads everything again.
            if (account::isLoggedIn() && isViewAttached())
                updateProfileView();
        }));
}

void DeviceSettingsMyAccountProfileViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    auto* cloud = account::currentCloud();
    // Written once for each loading of the view; updateProfileView does not touch it. Without a
    // cloud controller the address part is empty.
    if (auto linked = labelIn (*this, "linkedLabel"))
        linked->setText ("Device linked to " + (cloud != nullptr ? cloud->getUserEmail() : juce::String()), juce::dontSendNotification);
    // Sets the starting state, as the observer in connectToModel is there for later changes.
    updateConnectionStatus();
    // The callback captures the page, so viewDidUnload removes the observer before the view is
    // taken down.
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "cloudUserProfileLoadedNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateProfileView(); }));
}

void DeviceSettingsMyAccountProfileViewController::viewDidUnload()
{
    removeAllNotificationObservers();
    BaseMalvorViewController::viewDidUnload();
}

void DeviceSettingsMyAccountProfileViewController::viewWillAppear()
{
    BaseMalvorViewController::viewWillAppear();
    // Catches up with whatever changed while the page was hidden.
    updateProfileView();
}

void DeviceSettingsMyAccountProfileViewController::updateConnectionStatus()
{
    const bool online = account::isOnline();
    // Both take the same flag, one negated, so exactly one of the two views is meant to show.
    setComponentVisible ("profileView", online);
    setComponentVisible ("notConnectedView", ! online);
}

void DeviceSettingsMyAccountProfileViewController::updateProfileView()
{
    // A notification can arrive at a time without cloud controller or view. The old contents then
    // stay, and the next appearance fills them in.
    auto* cloud = account::currentCloud();
    if (cloud == nullptr || ! isViewLoaded())
        return;

    // Each component is looked up and tested by itself, so a layout that lacks one still gets the
    // others filled.
    if (auto avatar = findInView<velmo::layout::Image> ("userAvatarImage"))
    {
        const auto picture = cloud->getUserAvatarImage();
        avatar->setImage (picture.isValid() ? picture : velmo::layout::getImage ("transparentAvatar.png"));
    }
    setComponentVisible ("userVerifiedImage", cloud->isUserVerified());
    if (auto name = labelIn (*this, "usernameLabel"))
        name->setText (cloud->getCredentialsString(), juce::dontSendNotification);
    if (auto bio = findInView<juce::TextEditor> ("userBio"))
        bio->setText (cloud->getUserDescription(), juce::dontSendNotification);

    const auto bright = getColour ("N100"), dim = getColour ("N80");
    // The number is bright and the word dim, with the space kept in the word's run. The order
    // differs between the two labels: 12 and 30 read "Following 12" and "30 Followers".
    if (auto followings = findInView<velmo::layout::MultiTextLabel> ("followingsLabel"))
        followings->setTextItems ({ settingsTextRun ("Following ", dim), settingsTextRun (juce::String (cloud->getUserFollowingsCount()), bright, true) });
    if (auto followers = findInView<velmo::layout::MultiTextLabel> ("followersLabel"))
        followers->setTextItems ({ settingsTextRun (juce::String (cloud->getUserFollowersCount()), bright, true), settingsTextRun (" Followers", dim) });
}
} // namespace velmo::malvor::common
