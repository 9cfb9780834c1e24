#include "app/ui/shell/UserProfileViewController.h"

#include "app/core/ApplicationEnums.h"
#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/notifications/Notification.h"

namespace velmo::malvor::common
{
namespace
{
bool readBool (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

velmo::layout::MultiTextLabel::TextItem textItem (const juce::String& text, juce::Colour colour, int fontStyle)
{
    velmo::layout::MultiTextLabel::TextItem item;
    item.text = text;
    item.colour = colour;
    item.fontStyle = static_cast<std::int16_t> (fontStyle);
    return item;
}
} // namespace

UserProfileViewController::~UserProfileViewController() = default;

std::shared_ptr<velmo::mvc::ModelNode> UserProfileViewController::subModel (const char* name) const
{
    return getCurrentMainModelNode (name);
}

bool UserProfileViewController::isSignedIn() const { return readBool (subModel ("cloud").get(), "loggedIn"); }

juce::String UserProfileViewController::bioText (const juce::String& description)
{
    const auto oneLine = description.replace ("\n", " ");
    return oneLine.length() > maxBioLength ? oneLine.substring (0, maxBioLength - 1) + "..." : oneLine;
}

//==============================================================================
void UserProfileViewController::registerActions()
{
    registerAction ("goToSettings", [this] (const ActionArguments&) {
        // Kept alive until the completion has run: the popup is gone by then.
        auto self = std::static_pointer_cast<UserProfileViewController> (shared_from_this());
        closeSelfNow ([self] (std::shared_ptr<velmo::mvc::ViewController>) { self->goToAccountSettings(); });
    });
    registerAction ("unlinkUser", [this] (const ActionArguments&) { showUnlinkUserAlert (this); });
}

void UserProfileViewController::viewDidLoad()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "cloudUserProfileLoadedNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateProfile(); }));
}

void UserProfileViewController::viewDidUnload() { removeAllNotificationObservers(); }

void UserProfileViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    updateProfile();
    updateUnlinkButton();
    updateNeedAnAccountLabel();
}

void UserProfileViewController::connectToModel()
{
    if (auto main = subModel ("main"))
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "internetAvailable" }, [this] { updateUnlinkButton(); }));
    if (auto cloud = subModel ("cloud"))
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "loggedIn" }, [this] {
            if (! isViewAttached())
                return;
            if (isSignedIn())
                updateProfile();
            else
                closeSelf (AllowClosing::TopLevelOnly);
        }));
}

//==============================================================================
void UserProfileViewController::updateProfile()
{
    if (! isViewAttached())
        return;
    const bool signedIn = isSignedIn();
    if (auto window = getComponent ("userProfileWindow"))
        window->setVisible (signedIn);
    if (auto placeholder = getComponent ("userProfilePlaceholder"))
        placeholder->setVisible (! signedIn);

    if (signedIn)
    {
        auto* main = getMainStateController();
        auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr;
        setAvatarImage (cloud != nullptr ? cloud->getUserAvatarImage() : juce::Image());
        updateProfileDetails();
    }
    else
    {
        setAvatarImage (velmo::layout::getImage ("transparentAvatar.png"));
    }
}

void UserProfileViewController::setAvatarImage (const juce::Image& image)
{
    if (! image.isValid())
        return;
    if (auto avatar = std::dynamic_pointer_cast<velmo::layout::Image> (getComponent ("userAvatarImage")))
        avatar->setImage (image);
}

void UserProfileViewController::updateProfileDetails()
{
    auto* main = getMainStateController();
    auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr;
    if (cloud == nullptr)
        return;

    if (auto verified = getComponent ("userVerifiedImage"))
        verified->setVisible (cloud->isUserVerified());
    if (auto name = std::dynamic_pointer_cast<velmo::layout::TextLabel> (getComponent ("usernameLabel")))
        name->setText (cloud->getCredentialsString(), juce::dontSendNotification);
    if (auto bio = std::dynamic_pointer_cast<velmo::layout::TextLabel> (getComponent ("userBioLabel")))
        bio->setText (bioText (cloud->getUserDescription()), juce::dontSendNotification);

    const auto bright = getColour ("N100");
    const auto dim = getColour ("N80");
    if (auto followings = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (getComponent ("followingsLabel")))
        followings->setTextItems ({ textItem ("Following ", dim, 1), textItem (juce::String (cloud->getUserFollowingsCount()), bright, 3) });
    if (auto followers = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (getComponent ("followersLabel")))
        followers->setTextItems ({ textItem (juce::String (cloud->getUserFollowersCount()), bright, 3), textItem (" Followers", dim, 1) });
}

void UserProfileViewController::updateUnlinkButton()
{
    if (auto unlink = getComponent ("profileUnlinkButton"))
        unlink->setEnabled (readBool (subModel ("main").get(), "internetAvailable"));
}

void UserProfileViewController::updateNeedAnAccountLabel()
{
    auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (getComponent ("needAnAccountLabel"));
    if (label == nullptr)
        return;
    const auto version = subModel ("version");
    const auto type = version != nullptr ? version->get ("deviceTypeName") : juce::var();
    label->setText (label->getText().replace ("DEVICE_NAME", type.isVoid() ? juce::String() : type.toString()), juce::dontSendNotification);
}

void UserProfileViewController::goToAccountSettings()
{
    const auto screen = (isSignedIn() ? mvc::CloudLoginScreen::ViewProfile : mvc::CloudLoginScreen::SignIn).value;
    if (auto browser = subModel ("deviceSettingsBrowser"))
    {
        browser->set ("selectedSettingsSection", juce::var ("myAccount"));
        browser->set ("selectedMyAccountScreen", screen);
    }
    postNotification ("goToSettingsNotification");
}
} // namespace velmo::malvor::common
