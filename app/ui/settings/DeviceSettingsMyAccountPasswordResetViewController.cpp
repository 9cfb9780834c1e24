/*
 * Sends a password reset request for the account typed and reports the outcome in a toast. The
 * button and the focusResetButton action both end in submitPasswordReset, which
 * cloudCallInProgress limits to one request at a time. The authentication service answers through
 * callbacks that viewWillAppear sets and viewWillDisappear removes, and every answer clears the
 * flag so that another try is possible.
 */
#include "app/ui/settings/DeviceSettingsMyAccountPasswordResetViewController.h"

#include "app/cloud/Authentication.h"
#include "app/core/ApplicationEnums.h"
#include "app/state/CloudStateController.h"
#include "app/ui/settings/AccountPages.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String emailEditor ("emailTextEditor");
} // namespace

void DeviceSettingsMyAccountPasswordResetViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("passwordResetSubmit", [this] (const ActionArguments&) { submitPasswordReset(); });
    registerAction ("backToLogin", [] (const ActionArguments&) { account::showAccountScreen (velmo::mvc::CloudLoginScreen::SignIn); });
    // Submits in spite of the action's name; it does not move the focus.
    registerAction ("focusResetButton", [this] (const ActionArguments&) { submitPasswordReset(); });
}

void DeviceSettingsMyAccountPasswordResetViewController::viewWillAppear()
{
    BaseMalvorViewController::viewWillAppear();
    // An answer that came while the page was hidden found no callback, so the flag may still be
    // set. Without this reset submitPasswordReset would refuse every later request.
    setCloudCallInProgress (false);
    if (const auto service = account::authentication())
    {
        service->onResetPasswordSuccess = account::whilePageLives (*this, [] (DeviceSettingsMyAccountPasswordResetViewController& page) {
            page.setCloudCallInProgress (false);
            account::postCloudToast (page, "e-mail sent.", false);
        });
        // Differs from the general error in its log line, which is a fixed text without the
        // server's message.
        service->onResetPasswordNotFound = account::whilePageLives (*this, [] (DeviceSettingsMyAccountPasswordResetViewController& page,
                                                                               const cloud::rest::Response& response) {
            page.setCloudCallInProgress (false);
            account::postCloudToast (page, response.message, true);
            VELMO_LOG_ERROR ("PASSWORD RESET: NO SUCH ACCOUNT");
        });
        service->onResetPasswordError = account::whilePageLives (*this, [] (DeviceSettingsMyAccountPasswordResetViewController& page,
                                                                            const cloud::rest::Response& response) {
            page.setCloudCallInProgress (false);
            account::postCloudToast (page, response.message, true);
            VELMO_LOG_ERROR ("PASSWORD RESET FAILED: " << response.message);
        });
    }
    account::focusSoon (*this, emailEditor);
}

void DeviceSettingsMyAccountPasswordResetViewController::viewWillDisappear()
{
    if (const auto service = account::authentication())
    {
        // The service is shared, so the page takes back its callbacks when it leaves the screen.
        service->onResetPasswordSuccess = nullptr;
        service->onResetPasswordNotFound = nullptr;
        service->onResetPasswordError = nullptr;
    }
    BaseMalvorViewController::viewWillDisappear();
}

void DeviceSettingsMyAccountPasswordResetViewController::setCloudCallInProgress (bool busy)
{
    // The flag guards submitPasswordReset, while the call below updates the button; both must
    // change together.
    cloudCallInProgress = busy;
    account::setCloudCallInProgress (*this, "passwordResetSubmitButton", busy);
}

void DeviceSettingsMyAccountPasswordResetViewController::submitPasswordReset()
{
    // The button's state does not cover the other action, so the flag is tested here for both.
    if (cloudCallInProgress)
        return;
    const auto service = account::authentication();
    if (service == nullptr)
    {
        VELMO_LOG_WARN ("password reset not asked for: the unit has no cloud environment");
        return;
    }
    // Set before the request, so that even an answer given during the call clears it afterwards
    // and not the other way round.
    setCloudCallInProgress (true);
    service->resetPassword (account::editorText (*this, emailEditor));
}
} // namespace velmo::malvor::common
