#pragma once

#include "app/cloud/ApiFactory.h"

namespace velmo::malvor::cloud
{
/** The signed-in user's profile: read it, change its texts, upload and delete its picture.
    Every operation is asynchronous and reports through the members on the message thread;
    a member left empty, or a service gone before the answer, drops the outcome. */
class Profile : public Api, public std::enable_shared_from_this<Profile>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::main;

    using Api::Api;

    std::function<void (const juce::var&)> onGetUserProfileSuccess;
    std::function<void (const rest::Response&)> onGetUserProfileUnauthorized;
    std::function<void (const rest::Response&)> onGetUserProfileError;
    std::function<void()> onUpdateUserProfileSuccess;
    std::function<void (const rest::Response&)> onUpdateUserProfileUnauthorized;
    std::function<void (const rest::Response&)> onUpdateUserProfileConflict;
    std::function<void (const rest::Response&)> onUpdateUserProfileError;
    std::function<void (const rest::Response&)> onUpdateUserProfileBadRequest;
    std::function<void()> onDeleteUserProfileImageSuccess;
    std::function<void (const rest::Response&)> onDeleteUserProfileImageUnauthorized;
    std::function<void (const rest::Response&)> onDeleteUserProfileImageError;
    std::function<void()> onUpsertUserProfileImageSuccess;
    std::function<void (const rest::Response&)> onUpsertUserProfileImageUnauthorized;
    std::function<void (const rest::Response&)> onUpsertUserProfileImageBadRequest;
    std::function<void (const rest::Response&)> onUpsertUserProfileImageError;

    void getUserProfile();
    /** User name and description always; the other texts only when not empty; the
        newsletter opt-in as a boolean, true when its leading number is not 0. */
    void updateUserProfile (const juce::String& username, const juce::String& description, const juce::String& firstName,
                            const juce::String& lastName, const juce::String& phone, const juce::String& vatNumber,
                            const juce::String& newsletterOptIn);
    void deleteUserProfileImage();
    /** The file as the part "imageFile", under its own name, typed "image/jpeg". */
    void upsertUserProfileImage (const juce::File& image);

private:
    rest::Request request (int key, bool jsonContent = true) const;
};
} // namespace velmo::malvor::cloud
