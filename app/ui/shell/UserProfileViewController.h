#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

namespace velmo::malvor::common
{
/** The account popup under the top bar's avatar. Signed in, it shows the cloud account's
    avatar, verified badge, name, description and follower counts with Settings and Unlink;
    signed out, a prompt to log in. A click outside closes it, as does signing out while it
    is shown. Message thread. */
class UserProfileViewController final : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "userProfileViewController";
    static constexpr const char* defaultChildDefinition = "userProfileViewController.xml";
    /** The longest description shown whole; a longer one is cut to one less, then "...". */
    static constexpr int maxBioLength = 128;

    using MalvorDialogViewController::MalvorDialogViewController;
    ~UserProfileViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void connectToModel() override;

    void updateProfile();
    void updateUnlinkButton();
    void updateNeedAnAccountLabel();
    void setAvatarImage (const juce::Image& image);
    void updateProfileDetails();
    /** Selects the account page of the settings (its profile when signed in, else sign-in)
        and asks the main view to open the settings. */
    void goToAccountSettings();

    /** The description on one line, cut to the popup's length. */
    static juce::String bioText (const juce::String& description);

private:
    std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) const;
    bool isSignedIn() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserProfileViewController)
};
} // namespace velmo::malvor::common
