#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud::credentials
{
/** The signed-in user's profile as the cloud reports it. */
struct UserData
{
    juce::String imageUri;
    juce::String description;
    bool verified = false;
    bool newsletterOptIn = false;
    int followings = 0;
    int followers = 0;
    juce::String firstName;
    juce::String lastName;
    juce::String username;
    juce::String email;

    /** Every member from its key ("image_uri", "description", "verified", "newsletter_opt_in",
        "followings", "followers", "first_name", "last_name", "username", "email"); a missing
        key or one of another type reads as empty, false or 0. */
    static UserData fromJson (const juce::var& answer);
};
} // namespace velmo::malvor::cloud::credentials
