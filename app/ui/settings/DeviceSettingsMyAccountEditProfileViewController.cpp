/*
 * Lets the user edit the profile's texts and picture, holding all edits on the page until Save.
 * The edits are kept as two independent marks, profileChanged for the texts and avatarChange for
 * the picture, and viewWillAppear clears both. saveUserProfile starts a chain driven by the
 * profile service's callbacks: texts, then picture, then finishEditing, each step started by the
 * success of the one before. viewWillAppear fills the service's callbacks and the drop zone's, and
 * viewWillDisappear must empty them again, since both sets lead back to this page.
 */
#include "app/ui/settings/DeviceSettingsMyAccountEditProfileViewController.h"

#include "app/cloud/Profile.h"
#include "app/core/ApplicationEnums.h"
#include "app/state/CloudStateController.h"
#include "velmo_core/gui/NativeFileChooser.h"
#include "app/ui/settings/AccountPages.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String usernameEditor ("usernameEditTextEditor"), bioEditor ("userBioEditTextEditor"), dropZone ("dragAndDropUserAvatar");
const juce::String refusedImageMessage ("Choose a JPEG or PNG picture smaller than 1 MB.");

DeviceSettingsMyAccountEditProfileViewController::FileChooserFactory& fileChooserFactory()
{
    // Created at the first call and shared by all editors. It starts as an empty function, which
    // browseForImages reads as "use the native chooser".
    static DeviceSettingsMyAccountEditProfileViewController::FileChooserFactory factory;
    return factory;
}

std::shared_ptr<cloud::Profile> profileService()
{
    // Null without a cloud controller, so callers test the service before each use.
    auto* cloud = account::currentCloud();
    return cloud != nullptr ? cloud->getProfileService() : nullptr;
}

std::shared_ptr<velmo::layout::DragAndDropFileTarget> dropZoneOf (const velmo::mvc::ViewController& page)
{
    // Components are looked up only once the view is loaded. The result is null as well when the
    // layout has no such component or one of another type.
    return page.isViewLoaded() ? std::dynamic_pointer_cast<velmo::layout::DragAndDropFileTarget> (page.getComponent (dropZone)) : nullptr;
}

void showAvatar (const velmo::mvc::ViewController& page, const juce::Image& image)
{
    if (const auto avatar = page.isViewLoaded() ? std::dynamic_pointer_cast<velmo::layout::Image> (page.getComponent ("userAvatarImage")) : nullptr)
        avatar->setImage (image);
}
} // namespace

DeviceSettingsMyAccountEditProfileViewController::~DeviceSettingsMyAccountEditProfileViewController() = default;

void DeviceSettingsMyAccountEditProfileViewController::setFileChooserFactory (FileChooserFactory factory)
{
    // Takes effect at the next browseForImages; a chooser already open belongs to its page and
    // stays as it is.
    fileChooserFactory() = std::move (factory);
}

void DeviceSettingsMyAccountEditProfileViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("saveUserProfile", [this] (const ActionArguments&) { saveUserProfile(); });
    registerAction ("browseForImages", [this] (const ActionArguments&) {
        // The former chooser is destroyed before the next one is made, so a page never owns two.
        imageChooser.reset();
        // The first pair of brackets fetches the stored function, the second calls it. A factory
        // may return null, in which case nothing opens.
        imageChooser = fileChooserFactory() ? fileChooserFactory()() : std::make_unique<NativeFileChooser>();
        if (imageChooser == nullptr)
            return;
        IFileChooser::Request request;
        request.title = "Select an image to upload";
        request.patterns = imageFilePatterns;
        // The chooser is a member because the answer comes later, after this action has returned;
        // a local one would be destroyed with its dialog still open. The callback is given the
        // page as an argument and captures nothing.
        imageChooser->launchAsync (request, account::whilePageLives (*this, [] (DeviceSettingsMyAccountEditProfileViewController& page,
                                                                                const juce::Array<juce::File>& files) {
            // No file means the dialog was cancelled: an earlier choice or deletion stays pending.
            if (files.isEmpty())
                return;
            // The dialog's filter is a hint only: the picture obeys the drop zone's rules.
            if (! files.getFirst().existsAsFile() || ! page.acceptsImageFiles ({ files.getFirst().getFullPathName() }))
            {
                // A refused file changes neither avatarChange nor the path, so a picture taken
                // before it is still the one to upload.
                account::postCloudToast (page, refusedImageMessage, true);
                return;
            }
            page.takeImage (files.getFirst());
            page.updateAvatarButtons (true);
        }));
    });
    registerAction ("deleteProfileImage", [this] (const ActionArguments&) {
        // Deletes on screen only; the cloud hears of it at Save. The path of a picture chosen
        // earlier may remain, but saveImageChange goes by avatarChange, so the last action wins:
        // choose then delete sends a deletion, delete then choose sends an upload.
        showAvatar (*this, velmo::layout::getImage ("transparentAvatar.png"));
        avatarChange = avatarDeleted;
        updateAvatarButtons (false);
    });
    // Return in the user name goes on to the bio.
    registerAction ("focusNext", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr && arguments.source->getName() == usernameEditor)
            if (auto bio = getComponent (bioEditor))
                bio->grabKeyboardFocus();
    });
    registerAction ("userProfileChanged", [this] (const ActionArguments&) { profileChanged = true; });
    registerAction ("cantCloseThisModal", [this] (const ActionArguments&) { updateStickyButtonAnimation(); });
}

void DeviceSettingsMyAccountEditProfileViewController::connectToModel()
{
    if (const auto cloud = account::cloudModel())
    {
        // The editor makes sense only for a signed-in user, so it closes as soon as the account is
        // signed out.
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "loggedIn" }, [this] {
            if (! account::isLoggedIn())
                closeSelf (AllowClosing::TopLevelOnly);
        }));
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "userHasAvatarImage" }, [this] {
            // The model is fetched anew at each change instead of being captured, and a missing
            // model counts as no picture. Only the buttons follow; a pending avatarChange is left
            // alone.
            const auto model = account::cloudModel();
            updateAvatarButtons (model != nullptr && static_cast<bool> (model->get ("userHasAvatarImage")));
        }));
    }
}

void DeviceSettingsMyAccountEditProfileViewController::viewWillAppear()
{
    BaseMalvorViewController::viewWillAppear();
    // Every showing starts without pending edits. A leftover avatarDeleted, for example, would
    // make the next Save delete the picture although the user had not asked for it this time.
    avatarChange = noAvatarChange;
    profileChanged = false;
    newAvatarImagePath.clear();
    setCloudCallInProgress (false);
    const auto model = account::cloudModel();
    updateAvatarButtons (model != nullptr && static_cast<bool> (model->get ("userHasAvatarImage")));

    if (auto* cloud = account::currentCloud())
    {
        const auto picture = cloud->getUserAvatarImage();
        showAvatar (*this, picture.isValid() ? picture : velmo::layout::getImage ("transparentAvatar.png"));
        // Filled without a change message, so that the page's own text does not count as an edit
        // and cause a needless update at Save.
        if (auto name = findInView<juce::TextEditor> (usernameEditor))
            name->setText (cloud->getCredentialsString(), juce::dontSendNotification);
        if (auto bio = findInView<juce::TextEditor> (bioEditor))
            bio->setText (cloud->getUserDescription(), juce::dontSendNotification);
    }

    if (const auto zone = dropZoneOf (*this))
    {
        // These callbacks capture the page itself, which is why viewWillDisappear has to remove
        // them.
        zone->onIsInterestedInFileDrag = [this] (const juce::StringArray& paths) { return acceptsImageFiles (paths); };
        zone->onFileDragEnter = [] (const juce::StringArray&, int, int) {};
        zone->onFileDragExit = [] (const juce::StringArray&) {};
        zone->onFileDragMove = nullptr;
        zone->onFilesDropped = [this] (const juce::StringArray& paths, int, int) {
            if (! paths.isEmpty())
                takeImage (juce::File (paths[0]));
        };
    }

    if (const auto service = profileService())
    {
        // One handler serves all the refusals and errors below. It frees the Save button and shows
        // the server's message but leaves the marks of the edits, so pressing Save again repeats
        // the steps, starting with the texts if they were edited.
        const auto failed = account::whilePageLives (*this, [] (DeviceSettingsMyAccountEditProfileViewController& page, const cloud::rest::Response& response) {
            page.setCloudCallInProgress (false);
            page.showCloudError (response);
        });
        // The busy state stays on here because the picture's request may follow. The true asks for
        // a fresh profile even when there is no picture to send, as the texts have changed.
        service->onUpdateUserProfileSuccess = account::whilePageLives (*this, [] (DeviceSettingsMyAccountEditProfileViewController& page) {
            account::postCloudToast (page, "Profile updated.", false);
            page.saveImageChange (true);
        });
        service->onUpdateUserProfileUnauthorized = failed;
        service->onUpdateUserProfileConflict = failed;
        service->onUpdateUserProfileError = failed;
        service->onUpdateUserProfileBadRequest = failed;
        // The picture is the last request of a save, so its success ends the busy state and closes
        // the editor. The same holds for the deletion below.
        service->onUpsertUserProfileImageSuccess = account::whilePageLives (*this, [] (DeviceSettingsMyAccountEditProfileViewController& page) {
            page.setCloudCallInProgress (false);
            account::postCloudToast (page, "Profile image updated.", false);
            page.finishEditing (true);
        });
        service->onUpsertUserProfileImageUnauthorized = failed;
        service->onUpsertUserProfileImageBadRequest = failed;
        service->onUpsertUserProfileImageError = failed;
        service->onDeleteUserProfileImageSuccess = account::whilePageLives (*this, [] (DeviceSettingsMyAccountEditProfileViewController& page) {
            page.setCloudCallInProgress (false);
            account::postCloudToast (page, "Profile image deleted.", false);
            page.finishEditing (true);
        });
        service->onDeleteUserProfileImageUnauthorized = failed;
        service->onDeleteUserProfileImageError = failed;
    }
}

void DeviceSettingsMyAccountEditProfileViewController::viewWillDisappear()
{
    if (const auto zone = dropZoneOf (*this))
    {
        // Drops the lambdas that hold this page, while the view is still there to find the zone
        // in.
        zone->onIsInterestedInFileDrag = nullptr;
        zone->onFileDragEnter = nullptr;
        zone->onFileDragExit = nullptr;
        zone->onFileDragMove = nullptr;
        zone->onFilesDropped = nullptr;
    }
    if (const auto service = profileService())
    {
        // The service is not the page's own and can outlive it. An answer that arrives from now on
        // finds no handler here, which is why viewWillAppear resets the busy state itself.
        service->onUpdateUserProfileSuccess = nullptr;
        service->onUpdateUserProfileUnauthorized = nullptr;
        service->onUpdateUserProfileConflict = nullptr;
        service->onUpdateUserProfileError = nullptr;
        service->onUpdateUserProfileBadRequest = nullptr;
        service->onUpsertUserProfileImageSuccess = nullptr;
        service->onUpsertUserProfileImageUnauthorized = nullptr;
        service->onUpsertUserProfileImageBadRequest = nullptr;
        service->onUpsertUserProfileImageError = nullptr;
        service->onDeleteUserProfileImageSuccess = nullptr;
        service->onDeleteUserProfileImageUnauthorized = nullptr;
        service->onDeleteUserProfileImageError = nullptr;
    }
    BaseMalvorViewController::viewWillDisappear();
}

//==============================================================================
bool DeviceSettingsMyAccountEditProfileViewController::acceptsImageFiles (const juce::StringArray& paths) const
{
    // Two files are refused even if both are fine pictures, since the profile has one.
    if (paths.size() != 1)
        return false;
    // Without the stars the patterns become extensions with their dot, as getFileExtension returns
    // them: "*.jpg;*.png" gives ".jpg" and ".png". The comparison heeds case, so "me.PNG" matches
    // through its own pattern and "me.Png" does not match.
    auto extensions = juce::StringArray::fromTokens (imageFilePatterns.removeCharacters ("*"), imageFilePatternSeparator, "'");
    const juce::File file (paths[0]);
    // The limit itself is excluded: 1048575 bytes pass, 1048576 do not. JUCE reports size 0 for a
    // file that does not exist, so this test does not prove existence; the chooser's callback
    // checks that separately.
    return extensions.contains (file.getFileExtension()) && file.getSize() < imageSizeLimit;
}

void DeviceSettingsMyAccountEditProfileViewController::takeImage (const juce::File& file)
{
    // Only the path is kept for the upload; the picture loaded below is for display.
    // saveImageChange opens the file by this path at Save.
    newAvatarImagePath = file.getFullPathName();
    showAvatar (*this, juce::ImageFileFormat::loadFrom (file));
    avatarChange = newAvatarChosen;
}

void DeviceSettingsMyAccountEditProfileViewController::setCloudCallInProgress (bool busy)
{
    // The qualifier is needed: the member of the same name would hide the shared helper.
    account::setCloudCallInProgress (*this, "profileSaveButton", busy);
}

void DeviceSettingsMyAccountEditProfileViewController::updateAvatarButtons (bool hasAvatar)
{
    setComponentVisible ("profileImageDeleteButton", hasAvatar);
    setComponentVisible ("profileImageUpdateButton", hasAvatar);
    setComponentVisible ("profileImageAddButton", ! hasAvatar);
}

void DeviceSettingsMyAccountEditProfileViewController::saveUserProfile()
{
    // Tested before the busy state is set, because without a service no answer would ever come to
    // clear it.
    const auto service = profileService();
    if (service == nullptr)
    {
        VELMO_LOG_WARN ("profile not saved: the unit has no cloud environment");
        return;
    }
    setCloudCallInProgress (true);
    // Unedited texts are not sent. The picture's step then runs at once, and with no picture
    // change either, the editor closes without a request or a fetch.
    if (profileChanged)
        service->updateUserProfile (account::editorText (*this, usernameEditor), account::editorText (*this, bioEditor), {}, {}, {}, {}, {});
    else
        saveImageChange (false);
}

void DeviceSettingsMyAccountEditProfileViewController::saveImageChange (bool refreshWhenNone)
{
    const auto service = profileService();
    const juce::File chosen (newAvatarImagePath);
    // With a new name and a deleted picture, the name's success leads here, the second branch
    // sends the deletion, and its success calls finishEditing. With a new name alone the last
    // branch runs with refreshWhenNone true.
    if (service != nullptr && avatarChange == newAvatarChosen && newAvatarImagePath.isNotEmpty() && chosen.existsAsFile())
        service->upsertUserProfileImage (chosen);
    else if (service != nullptr && avatarChange == avatarDeleted)
        service->deleteUserProfileImage();
    else
        finishEditing (refreshWhenNone);
}

void DeviceSettingsMyAccountEditProfileViewController::finishEditing (bool refresh)
{
    // Fetches only when something was saved; an editor left without changes has nothing new to
    // load.
    if (auto* cloud = account::currentCloud(); cloud != nullptr && refresh)
        cloud->fetchUserProfile();
    account::showAccountScreen (velmo::mvc::CloudLoginScreen::ViewProfile);
    // Closing comes last, so that nothing of the page is used after it.
    closeSelf (AllowClosing::TopLevelOnly);
}

void DeviceSettingsMyAccountEditProfileViewController::showCloudError (const cloud::rest::Response& response)
{
    account::postCloudToast (*this, response.message, true);
}

void DeviceSettingsMyAccountEditProfileViewController::updateStickyButtonAnimation()
{
    // A second start in mid-shake would take the displaced bounds for the resting place and leave
    // the button there.
    if (attentionAnimation != nullptr && ! attentionAnimation->isFinished())
        return;
    auto button = findInView ("profileEditCancelButton");
    auto* factory = getManager().getLayoutFactory();
    if (button == nullptr || factory == nullptr)
        return;
    const auto bounds = button->getBounds();
    // The animation holds the button weakly: it neither keeps it alive after the view has gone nor
    // touches a destroyed one.
    std::weak_ptr<juce::Component> weak = button;
    attentionAnimation = std::make_shared<velmo::layout::WidgetAttentionAnimation> (
        "deviceSettingsAttentionAnimation",
        [weak, bounds] (float v) {
            // Only the height on the page changes, in proportion to the resting y: with y 400, v 0
            // gives 400 and v 0.25 gives 300.
            if (auto c = weak.lock())
                c->setBounds (bounds.getX(), static_cast<int> ((1.0f - v) * (float) bounds.getY()), bounds.getWidth(), bounds.getHeight());
        },
        [weak, bounds] {
            // Puts back the captured bounds exactly, whatever the last v and its rounding to whole
            // pixels left.
            if (auto c = weak.lock())
                c->setBounds (bounds);
        });
    // The page keeps its own pointer as well, so that the next click can ask whether this run has
    // finished.
    factory->getAnimationManager().addAnimation (attentionAnimation);
}
} // namespace velmo::malvor::common
