#include "app/cloud/Authentication.h"

#include "app/cloud/CloudEndpoints.h"

namespace velmo::malvor::cloud
{
rest::Request Authentication::request (int key, const juce::NamedValueSet& body) const
{
    RequestOptions options;
    options.expectsJson = true;
    options.jsonContent = true;
    options.callbackMode = 2;
    auto made = createRequest (authenticationEndpoints.at (key), options);
    made.setJsonBody (body);
    return made;
}

void Authentication::signup (const juce::String& username, const juce::String& email, const juce::String& password,
                             bool newsletterOptIn, bool licenseAgreement, bool privacyAgreement)
{
    juce::NamedValueSet body;
    body.set ("username", username);
    body.set ("email", email);
    body.set ("password", password);
    body.set ("newsletter_opt_in", newsletterOptIn);
    body.set ("license_agreement", licenseAgreement);
    body.set ("privacy_agreement", privacyAgreement);
    auto made = request (0, body);
    const auto self = weak_from_this();
    made.onSuccess = forward (self, &Authentication::onSignupSuccess);
    made.onUnauthorized = forward (self, &Authentication::onSignupUnauthorized);
    made.onConflict = forward (self, &Authentication::onSignupConflict);
    made.onError = forward (self, &Authentication::onSignupError);
    start (made);
}

void Authentication::signin (const juce::String& username, const juce::String& password)
{
    juce::NamedValueSet body;
    body.set ("username", username);
    body.set ("password", password);
    auto made = request (4, body);
    const auto self = weak_from_this();
    made.onSuccess = forwardJson (self, &Authentication::onSigninSuccess);
    made.onUnauthorized = forward (self, &Authentication::onSigninUnauthorized);
    made.onError = forward (self, &Authentication::onSigninError);
    start (made);
}

void Authentication::resetPassword (const juce::String& username)
{
    juce::NamedValueSet body;
    body.set ("username", username);
    auto made = request (2, body);
    const auto self = weak_from_this();
    made.onSuccess = forward (self, &Authentication::onResetPasswordSuccess);
    made.onNotFound = forward (self, &Authentication::onResetPasswordNotFound);
    made.onError = forward (self, &Authentication::onResetPasswordError);
    start (made);
}
} // namespace velmo::malvor::cloud
