/*
 * Reads the user's profile from a JSON answer, field by field. A field that is missing or of the
 * wrong type gets an empty text, false or 0, so one bad field does not spoil the others.
 */
#include "app/cloud/credentials/UserData.h"

namespace velmo::malvor::cloud::credentials
{
UserData UserData::fromJson (const juce::var& answer)
{
    const auto text = [&answer] (const char* name)
    {
        const auto value = answer.getProperty (name, {});
        return value.isString() ? value.toString() : juce::String();
    };
    const auto flag = [&answer] (const char* name)
    {
        const auto value = answer.getProperty (name, {});
        // Only a real JSON boolean can give true; the number 1 or the text "true" gives false.
        return value.isBool() && static_cast<bool> (value);
    };
    const auto number = [&answer] (const char* name)
    {
        const auto value = answer.getProperty (name, {});
        // A fraction is cut, so 12.7 becomes 12; the text "12" gives 0.
        return value.isInt() || value.isInt64() || value.isDouble() ? static_cast<int> (value) : 0;
    };

    UserData user;
    user.imageUri = text ("image_uri");
    user.description = text ("description");
    user.verified = flag ("verified");
    user.newsletterOptIn = flag ("newsletter_opt_in");
    user.followings = number ("followings");
    user.followers = number ("followers");
    user.firstName = text ("first_name");
    user.lastName = text ("last_name");
    user.username = text ("username");
    user.email = text ("email");
    return user;
}
} // namespace velmo::malvor::cloud::credentials
