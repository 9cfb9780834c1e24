#pragma once

#include "app/cloud/ApiFactory.h"

namespace velmo::malvor::cloud
{
/** Creates an account, signs a user in and asks for a password-reset mail. Every operation
    is asynchronous and reports through the members on the message thread; a member left
    empty, or a service gone before the answer, drops the outcome. */
class Authentication : public Api, public std::enable_shared_from_this<Authentication>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::main;

    using Api::Api;

    std::function<void()> onSignupSuccess;
    std::function<void (const rest::Response&)> onSignupConflict;
    std::function<void (const rest::Response&)> onSignupUnauthorized;
    std::function<void (const rest::Response&)> onSignupError;
    std::function<void (const juce::var&)> onSigninSuccess;
    std::function<void (const rest::Response&)> onSigninUnauthorized;
    std::function<void (const rest::Response&)> onSigninError;
    std::function<void()> onResetPasswordSuccess;
    std::function<void (const rest::Response&)> onResetPasswordNotFound;
    std::function<void (const rest::Response&)> onResetPasswordError;

    void signup (const juce::String& username, const juce::String& email, const juce::String& password, bool newsletterOptIn,
                 bool licenseAgreement, bool privacyAgreement);
    /** Carries no access token, also while one is set. */
    void signin (const juce::String& username, const juce::String& password);
    void resetPassword (const juce::String& username);

private:
    rest::Request request (int key, const juce::NamedValueSet& body) const;
};
} // namespace velmo::malvor::cloud
