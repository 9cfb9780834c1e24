/*
 * Turns each profile operation into one request. request() picks the endpoint by key and sets the
 * shared options; the calling method adds a body where it has one, binds its result members as
 * callbacks and passes the request to start(). Keys 0 to 3 stand for read, update, delete picture
 * and upload picture, so they must match the entries of profileEndpoints. The callbacks get the
 * service as a weak pointer, which is empty unless a shared_ptr owns the object.
 */
#include "app/cloud/Profile.h"

#include "app/cloud/CloudEndpoints.h"

namespace velmo::malvor::cloud
{
// Callback mode 2 is what lets the separate callbacks for success, 401, conflict and so on take
// effect; modes 0 and 1 would report through onComplete or onFailure instead.
rest::Request Profile::request (int key, bool jsonContent) const
{
    RequestOptions options;
    options.expectsJson = true;
    options.authenticated = true;
    options.jsonContent = jsonContent;
    options.callbackMode = 2;
    return createRequest (profileEndpoints.at (key), options);
}

void Profile::getUserProfile()
{
    auto made = request (0);
    const auto self = weak_from_this();
    made.onSuccess = forwardJson (self, &Profile::onGetUserProfileSuccess);
    made.onUnauthorized = forward (self, &Profile::onGetUserProfileUnauthorized);
    made.onError = forward (self, &Profile::onGetUserProfileError);
    start (made);
}

void Profile::updateUserProfile (const juce::String& username, const juce::String& description, const juce::String& firstName,
                                 const juce::String& lastName, const juce::String& phone, const juce::String& vatNumber,
                                 const juce::String& newsletterOptIn)
{
    juce::NamedValueSet body;
    body.set ("username", username);
    body.set ("description", description);
    // The pairs point at the parameters, which outlive the loop. An empty text is left out of the
    // body, so this call cannot send an empty name, phone or VAT number.
    const std::pair<const char*, const juce::String*> optional[] = { { "first_name", &firstName }, { "last_name", &lastName },
                                                                     { "phone", &phone }, { "vat_number", &vatNumber } };
    for (const auto& [name, text] : optional)
        if (text->isNotEmpty())
            body.set (name, *text);
    // "1" sends true; "0" sends false, and so does "true", because text without a leading number
    // reads as 0. Empty text leaves the key out.
    if (newsletterOptIn.isNotEmpty())
        body.set ("newsletter_opt_in", newsletterOptIn.getIntValue() != 0);

    auto made = request (1);
    made.setJsonBody (body);
    const auto self = weak_from_this();
    made.onSuccess = forward (self, &Profile::onUpdateUserProfileSuccess);
    made.onBadRequest = forward (self, &Profile::onUpdateUserProfileBadRequest);
    made.onUnauthorized = forward (self, &Profile::onUpdateUserProfileUnauthorized);
    made.onConflict = forward (self, &Profile::onUpdateUserProfileConflict);
    made.onError = forward (self, &Profile::onUpdateUserProfileError);
    start (made);
}

void Profile::deleteUserProfileImage()
{
    auto made = request (2);
    const auto self = weak_from_this();
    made.onSuccess = forward (self, &Profile::onDeleteUserProfileImageSuccess);
    made.onUnauthorized = forward (self, &Profile::onDeleteUserProfileImageUnauthorized);
    made.onError = forward (self, &Profile::onDeleteUserProfileImageError);
    start (made);
}

void Profile::upsertUserProfileImage (const juce::File& image)
{
    // The body is a file part, not JSON, so the request must not declare JSON content.
    auto made = request (3, false);
    made.setFileToUpload (image, "imageFile", "image/jpeg");
    const auto self = weak_from_this();
    made.onSuccess = forward (self, &Profile::onUpsertUserProfileImageSuccess);
    made.onBadRequest = forward (self, &Profile::onUpsertUserProfileImageBadRequest);
    made.onUnauthorized = forward (self, &Profile::onUpsertUserProfileImageUnauthorized);
    made.onError = forward (self, &Profile::onUpsertUserProfileImageError);
    start (made);
}
} // namespace velmo::malvor::cloud
