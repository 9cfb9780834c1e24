#pragma once

#include "velmo_core/gui/IFileChooser.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/AnimationLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::malvor::cloud::rest
{
struct Response;
}

namespace velmo::malvor::common
{
/** The account's profile editor: the texts of the profile and its picture, chosen with a file
    chooser or dropped on the page. Saving sends the texts first (when edited), then the
    picture's upload or deletion, then fetches the profile again and shows it; a failure keeps
    the window open with the edits. A picture is a JPEG or PNG file below 1 MiB, however it
    was chosen. Message thread. */
class DeviceSettingsMyAccountEditProfileViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    /** What is to happen to the profile picture when the profile is saved. */
    enum AvatarChange
    {
        noAvatarChange = 0,
        newAvatarChosen = 1,
        avatarDeleted = 2
    };

    /** Pictures are smaller than this (in bytes). */
    static constexpr juce::int64 imageSizeLimit = 1048576;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~DeviceSettingsMyAccountEditProfileViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

    void setCloudCallInProgress (bool busy);
    /** The delete and replace buttons with a picture, the add button without. */
    void updateAvatarButtons (bool hasAvatar);
    void saveUserProfile();
    /** Fetches the profile again when asked, shows the profile page and closes. */
    void finishEditing (bool refresh);
    void showCloudError (const cloud::rest::Response& response);
    /** Shakes the Cancel button once; clicks while it shakes start nothing. */
    void updateStickyButtonAnimation();

    /** Whether the paths are one picture the profile takes: an extension of the patterns (as
        written) and fewer than imageSizeLimit bytes. */
    bool acceptsImageFiles (const juce::StringArray& paths) const;

    /** The picture files the chooser offers and a drop accepts, parts separated by ";". */
    const juce::String& getImageFilePatterns() const noexcept { return imageFilePatterns; }
    const juce::String& getImageFilePatternSeparator() const noexcept { return imageFilePatternSeparator; }
    int getAvatarChange() const noexcept { return avatarChange; }
    bool isProfileChanged() const noexcept { return profileChanged; }
    const juce::String& getNewAvatarImagePath() const noexcept { return newAvatarImagePath; }

    using FileChooserFactory = std::function<std::unique_ptr<IFileChooser>()>;
    /** The chooser every editor opens from now on; empty restores the native one. */
    static void setFileChooserFactory (FileChooserFactory factory);

private:
    /** The picture shown and kept for the upload. */
    void takeImage (const juce::File& file);
    /** The step of the picture after the texts (or without them). */
    void saveImageChange (bool refreshWhenNone);

    std::unique_ptr<IFileChooser> imageChooser;
    std::shared_ptr<velmo::layout::WidgetAttentionAnimation> attentionAnimation;
    juce::String imageFilePatterns { "*.jpg;*.jpeg;*.JPG;*.JPEG;*.png;*.PNG" };
    juce::String imageFilePatternSeparator { ";" };
    int avatarChange = noAvatarChange;
    bool profileChanged = false;
    juce::String newAvatarImagePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountEditProfileViewController)
};
} // namespace velmo::malvor::common
