/*
 * Signs the user in with an e-mail address and password and, on success, stores the tokens, marks
 * the cloud model as logged in and tells the connected unit. The login button is governed by the
 * connection, the two fields and a running request, so several methods here set it and their order
 * matters. The authentication service answers through callbacks that exist only between
 * viewWillAppear and viewWillDisappear. The page does not leave by itself after a sign-in; it
 * changes the model's loggedIn, which other pages observe.
 */
#include "app/ui/settings/DeviceSettingsMyAccountSigninViewController.h"

#include "app/cloud/Authentication.h"
#include "app/core/ApplicationEnums.h"
#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/settings/AccountPages.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String emailEditor ("emailTextEditor"), passwordEditor ("passwordTextEditor"), loginButton ("loginButton");

// Only the server's message: never what was typed.
void signinRefused (DeviceSettingsMyAccountSigninViewController& page, const char* prefix, const cloud::rest::Response& response)
{
    // Frees the button first, so the user can correct the fields and try again; the prefix tells
    // the two kinds of refusal apart in the log.
    page.setCloudCallInProgress (false);
    VELMO_LOG_ERROR (prefix << response.message);
    account::postCloudToast (page, response.message, true);
}
} // namespace

void DeviceSettingsMyAccountSigninViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("signin", [this] (const ActionArguments&) { signin(); });
    registerAction ("goToResetPassword", [] (const ActionArguments&) { account::showAccountScreen (velmo::mvc::CloudLoginScreen::ResetPassword); });
    registerAction ("goToSignup", [] (const ActionArguments&) { account::showAccountScreen (velmo::mvc::CloudLoginScreen::SignUp); });
    registerAction ("focusNext", [this] (const ActionArguments& arguments) {
        // An action without a source gets an empty name, which matches neither field, so nothing
        // happens.
        const auto name = arguments.source != nullptr ? arguments.source->getName() : juce::String();
        if (name == emailEditor)
        {
            if (auto password = getComponent (passwordEditor))
                password->grabKeyboardFocus();
        }
        else if (name == passwordEditor && account::isComponentEnabled (*this, loginButton))
        {
            // signin does not check the fields itself, so Return in the password field counts only
            // while the button could be pressed too.
            signin();
        }
    });
    registerAction ("validateFields", [this] (const ActionArguments&) { validateFields(); });
    account::registerPasswordFieldActions (*this);
}

void DeviceSettingsMyAccountSigninViewController::connectToModel()
{
    if (const auto main = getCurrentMainModelNode ("main"))
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "internetAvailable" }, [this] { updateConnectionStatus(); }));
}

void DeviceSettingsMyAccountSigninViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    // Sets the starting state; the observer in connectToModel handles later changes.
    updateConnectionStatus();
    updateLoginMessage();
}

void DeviceSettingsMyAccountSigninViewController::viewWillAppear()
{
    BaseMalvorViewController::viewWillAppear();
    setCloudCallInProgress (false);
    // Follows the clearing of the busy state because both work on the login button, and the rule
    // that both fields need text must have the last word.
    validateFields();

    if (const auto service = account::authentication())
    {
        service->onSigninSuccess = account::whilePageLives (*this, [] (DeviceSettingsMyAccountSigninViewController& page, const juce::var& tokens) {
            // The tokens are stored before loggedIn is set, since observers of loggedIn may turn
            // to the cloud controller at once and need them there.
            if (auto* cloud = account::currentCloud())
                cloud->setTokenData (tokens);
            if (const auto model = account::cloudModel())
                model->set ("loggedIn", true);
            page.setCloudCallInProgress (false);
            account::postCloudToast (page, "Login successful.", false);
            // No unit is needed for the sign-in to count; without one only these messages are left
            // out. The unit hears of the login before its backups are asked for.
            if (auto* usb = settingsUnitFor ("the cloud sign-in"))
            {
                usb->sendCloudLoginState();
                CloudBackupMessageSender (usb).readBackups();
            }
        });
        service->onSigninUnauthorized = account::whilePageLives (*this, [] (DeviceSettingsMyAccountSigninViewController& page, const cloud::rest::Response& response) {
            signinRefused (page, "SIGNIN UNAUTHORIZED: ", response);
        });
        service->onSigninError = account::whilePageLives (*this, [] (DeviceSettingsMyAccountSigninViewController& page, const cloud::rest::Response& response) {
            signinRefused (page, "SIGNIN FAILED: ", response);
        });
    }

    // The look is applied each time a menu is built. A field that is missing or of another type is
    // passed over.
    for (const auto& name : { emailEditor, passwordEditor })
        if (auto editor = std::dynamic_pointer_cast<velmo::layout::TextEditor> (getComponent (name)))
            editor->setPopupMenuCallback ([this] (juce::PopupMenu& menu) { applyMenuLookAndFeel ("malvorMenu", menu); });

    account::focusSoon (*this, emailEditor);
}

void DeviceSettingsMyAccountSigninViewController::viewWillDisappear()
{
    if (const auto service = account::authentication())
    {
        // The service outlasts this showing of the page, so its callbacks are emptied here and set
        // anew at the next one.
        service->onSigninSuccess = nullptr;
        service->onSigninUnauthorized = nullptr;
        service->onSigninError = nullptr;
    }
    BaseMalvorViewController::viewWillDisappear();
}

void DeviceSettingsMyAccountSigninViewController::updateConnectionStatus()
{
    const bool online = account::isOnline();
    setComponentVisible ("connectionStatusOffView", ! online);
    setComponentVisible ("settingsLoginMessage", online);
    // The login button is left out of this list because being online is not enough for it;
    // validateFields decides below.
    for (const auto* name : { "emailTextEditor", "passwordTextEditor", "showHidePasswordButton", "forgotButton", "signupButton" })
        account::setComponentEnabled (*this, name, online);
    // Back online the button still waits for both fields.
    if (online)
        validateFields();
    else
        account::setComponentEnabled (*this, loginButton, false);
}

void DeviceSettingsMyAccountSigninViewController::updateLoginMessage()
{
    // The pointer that labelIn returns lives until the end of the statement, so the raw one stays
    // valid during the call.
    replaceDeviceNameIn (labelIn (*this, "settingsLoginMessage").get());
}

void DeviceSettingsMyAccountSigninViewController::setCloudCallInProgress (bool busy)
{
    account::setCloudCallInProgress (*this, loginButton, busy);
}

void DeviceSettingsMyAccountSigninViewController::validateFields()
{
    // Tests only that there is text: an address with an empty password keeps the button disabled,
    // while a malformed address passes and is left to the server to judge.
    account::setComponentEnabled (*this, loginButton,
                                  account::editorText (*this, emailEditor).isNotEmpty() && account::editorText (*this, passwordEditor).isNotEmpty());
}

void DeviceSettingsMyAccountSigninViewController::signin()
{
    // A second sign-in over a running session is refused before anything is changed or sent.
    if (account::isLoggedIn())
    {
        VELMO_LOG_ERROR ("USER CANNOT SIGNIN!");
        return;
    }
    const auto service = account::authentication();
    // Returns before the busy state is set, as no answer would come to end it.
    if (service == nullptr)
    {
        VELMO_LOG_WARN ("sign-in not started: the unit has no cloud environment");
        return;
    }
    setCloudCallInProgress (true);
    const auto email = account::editorText (*this, emailEditor);
    // Remembered before the answer, so a refused attempt is kept as well. Only the address goes
    // into the model; the password is read at the call and passed straight to the service.
    if (const auto model = account::cloudModel())
        model->set ("lastLoginEmail", email);
    service->signin (email, account::editorText (*this, passwordEditor));
}
} // namespace velmo::malvor::common
