#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/AnimationLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::malvor::common
{
/** The account's profile editor: the texts of the profile and its picture, chosen with a file
    chooser or dropped on the page. Message thread. */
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

    using BaseMalvorViewController::BaseMalvorViewController;
    ~DeviceSettingsMyAccountEditProfileViewController() override;

    /** The picture files the chooser offers and a drop accepts, parts separated by ";". */
    const juce::String& getImageFilePatterns() const noexcept { return imageFilePatterns; }
    const juce::String& getImageFilePatternSeparator() const noexcept { return imageFilePatternSeparator; }
    int getAvatarChange() const noexcept { return avatarChange; }
    bool isProfileChanged() const noexcept { return profileChanged; }
    const juce::String& getNewAvatarImagePath() const noexcept { return newAvatarImagePath; }

private:
    std::unique_ptr<juce::FileChooser> imageChooser;
    std::shared_ptr<velmo::layout::WidgetAttentionAnimation> attentionAnimation;
    juce::String imageFilePatterns { "*.jpg;*.jpeg;*.JPG;*.JPEG;*.png;*.PNG" };
    juce::String imageFilePatternSeparator { ";" };
    int avatarChange = noAvatarChange;
    bool profileChanged = false;
    juce::String newAvatarImagePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountEditProfileViewController)
};
} // namespace velmo::malvor::common
