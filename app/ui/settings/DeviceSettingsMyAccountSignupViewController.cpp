/*
 * Checks the sign-up form field by field and sends the request for a new account. The verdicts
 * live in the view itself: validateField() stores each rule's result as the enabled state of its
 * check mark, then reads the five marks back to decide the sign-up button. viewWillAppear() gives
 * the authentication service the callbacks that end the busy state and report the outcome, and
 * viewWillDisappear() takes them away again. The matching helpers work on expressions compiled
 * once with the page.
 */
#include "app/ui/settings/DeviceSettingsMyAccountSignupViewController.h"

#include "app/cloud/Authentication.h"
#include "app/core/ApplicationEnums.h"
#include "app/state/CloudStateController.h"
#include "app/ui/settings/AccountPages.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "velmo_core/logmessage/Logger.h"

#include <limits>

namespace velmo::malvor::common
{
namespace
{
const juce::String emailEditor ("emailTextEditor"), usernameEditor ("usernameTextEditor"), passwordEditor ("passwordTextEditor"),
    signupButton ("signupButton"), newsSwitch ("acceptNewsOffersSwitch");

// A rule's check mark and the caption that names it (the address and the user name have none).
struct PasswordRule
{
    const char* mark;
    const char* caption;
};
// In the order of the results in validateField(), which pairs them by index: allowed characters
// and length, capital letter, digit. The button's check there names entries 0 to 2 singly, so a
// further rule must be added in both places.
constexpr PasswordRule passwordRules[] { { "password8CharsValidCheckMarkImage", "password8CharsValidLabel" },
                                         { "password1CapsValidCheckMarkImage", "password1CapsValidLabel" },
                                         { "password1NumValidCheckMarkImage", "password1NumValidLabel" } };

// Visible tells whether the rule is displayed, enabled whether it is met. The two are independent:
// validateField() reads the enabled state back even from a hidden mark.
void showRule (const velmo::mvc::ViewController& page, const char* name, bool shown, bool met)
{
    if (const auto component = page.isViewLoaded() ? page.getComponent (name) : nullptr)
    {
        component->setVisible (shown);
        component->setEnabled (met);
    }
}
} // namespace

DeviceSettingsMyAccountSignupViewController::Expression DeviceSettingsMyAccountSignupViewController::compile (const juce::String& pattern,
                                                                                                              bool ignoreCase)
{
    // std::regex throws on a malformed pattern. The members are initialised through this function,
    // so an exception let out here would stop the page from being constructed; an empty result
    // just matches nothing.
    try
    {
        auto flags = std::regex::ECMAScript;
        if (ignoreCase)
            flags |= std::regex::icase;
        return std::regex (pattern.toStdString(), flags);
    }
    catch (const std::regex_error&)
    {
        return std::nullopt;
    }
}

bool DeviceSettingsMyAccountSignupViewController::wholeTextMatches (const Expression& expression, const juce::String& text, int maxLength)
{
    // The cap comes first: a long text is never handed to the matcher.
    if (! expression.has_value() || text.length() > maxLength)
        return false;
    const auto subject = text.toStdString();
    // The first match found must itself span the text; a shorter one is not retried. With the
    // pattern "a|ab" the text "ab" first yields "a", length 1 against 2, and fails, where
    // std::regex_match would succeed. Both lengths here are UTF-8 bytes, while the cap above
    // counts characters.
    std::smatch match;
    return std::regex_search (subject, match, *expression) && match.position (0) == 0
           && static_cast<size_t> (match.length (0)) == subject.size();
}

bool DeviceSettingsMyAccountSignupViewController::somewhereMatches (const Expression& expression, const juce::String& text)
{
    const auto subject = text.toStdString();
    // The test for a value must stay first: dereferencing an empty optional is undefined.
    return expression.has_value() && std::regex_search (subject, *expression);
}

bool DeviceSettingsMyAccountSignupViewController::matchesWholeText (const juce::String& pattern, const juce::String& text, bool ignoreCase)
{
    // Compiles the pattern on each call, unlike the page's own checks, and lifts the length cap by
    // passing the largest int.
    return wholeTextMatches (compile (pattern, ignoreCase), text, std::numeric_limits<int>::max());
}

bool DeviceSettingsMyAccountSignupViewController::matchesSomewhere (const juce::String& pattern, const juce::String& text)
{
    return somewhereMatches (compile (pattern, false), text);
}

// Addresses are written in any case; the pattern lists lower-case letters only.
bool DeviceSettingsMyAccountSignupViewController::isValidEmail (const juce::String& text) const
{
    return wholeTextMatches (emailExpression, text, maxEmailLength);
}

bool DeviceSettingsMyAccountSignupViewController::isValidUsername (const juce::String& text) const
{
    // One letter and at least three more characters: "abc" fails, "abc1" passes, "1abc" fails on
    // its first character.
    return wholeTextMatches (usernameExpression, text, maxUsernameLength);
}

bool DeviceSettingsMyAccountSignupViewController::hasAllowedPasswordCharacters (const juce::String& text) const
{
    // Of 65 allowed characters the pattern would match the first 64 and fail on the length; the
    // cap gives the same answer without the search.
    return wholeTextMatches (passwordExpression, text, maxPasswordLength);
}

bool DeviceSettingsMyAccountSignupViewController::hasUpperCaseLetter (const juce::String& text) const
{
    // Compiled with case respected, since ignoring it would let a lower-case letter meet the rule.
    // Only A to Z count, so an accented capital does not.
    return somewhereMatches (upperCaseExpression, text);
}

bool DeviceSettingsMyAccountSignupViewController::hasDigit (const juce::String& text) const
{
    return somewhereMatches (digitExpression, text);
}

//==============================================================================
void DeviceSettingsMyAccountSignupViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("signup", [this] (const ActionArguments&) { signup(); });
    registerAction ("goToLogin", [] (const ActionArguments&) { account::showAccountScreen (velmo::mvc::CloudLoginScreen::SignIn); });
    // The switch does not turn by itself: this is what turns it.
    registerAction ("toggleAcceptMailingList", [this] (const ActionArguments& arguments) {
        const auto toggle = arguments.source != nullptr ? switchIn (*this, arguments.source->getName()) : nullptr;
        if (toggle == nullptr)
            return;
        // The opposite of what is shown is the new choice. It is also kept in the cloud model,
        // from which viewWillAppear() restores the switch; without a model the switch still turns,
        // and signup() reads the switch.
        const bool accepted = ! toggle->getState();
        if (const auto model = account::cloudModel())
            model->set ("signupNewsOffersAccepted", accepted);
        toggle->setState (accepted);
    });
    account::registerPasswordFieldActions (*this);
    registerAction ("focusNext", [this] (const ActionArguments& arguments) {
        const auto name = arguments.source != nullptr ? arguments.source->getName() : juce::String();
        // Address leads to user name, user name to password. The password has no successor, so
        // there the action submits instead, provided the button is enabled, which keeps an
        // incomplete form from being sent this way.
        const auto next = name == emailEditor ? usernameEditor : name == usernameEditor ? passwordEditor : juce::String();
        if (next.isNotEmpty())
        {
            if (auto editor = getComponent (next))
                editor->grabKeyboardFocus();
        }
        else if (name == passwordEditor && account::isComponentEnabled (*this, signupButton))
        {
            signup();
        }
    });
    registerAction ("validateFields", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            validateField (arguments.source->getName());
    });
}

void DeviceSettingsMyAccountSignupViewController::viewWillAppear()
{
    BaseMalvorViewController::viewWillAppear();
    // A request still running when the page last went away lost its callbacks, so nothing else
    // would end the busy state it left.
    setCloudCallInProgress (false);
    if (const auto toggle = switchIn (*this, newsSwitch))
    {
        const auto model = account::cloudModel();
        toggle->setState (model != nullptr && static_cast<bool> (model->get ("signupNewsOffersAccepted")));
    }

    // Signed in, signup() refuses to send, so no callbacks are needed.
    if (! account::isLoggedIn())
    {
        if (const auto service = account::authentication())
        {
            service->onSignupSuccess = account::whilePageLives (*this, [] (DeviceSettingsMyAccountSignupViewController& page) {
                page.setCloudCallInProgress (false);
                account::postCloudToast (page, "signup successful.", false);
                account::showAccountScreen (velmo::mvc::CloudLoginScreen::SignIn);
            });
            const auto failed = account::whilePageLives (*this, [] (DeviceSettingsMyAccountSignupViewController& page, const cloud::rest::Response& response) {
                page.setCloudCallInProgress (false);
                page.hidePasswordRules();
                account::postCloudToast (page, response.message, true);
                VELMO_LOG_ERROR ("SIGNUP FAILED: " << response.message);
            });
            // One handler serves the three kinds of failure; the user sees the response's own
            // message in each case.
            service->onSignupConflict = failed;
            service->onSignupUnauthorized = failed;
            service->onSignupError = failed;
        }
        account::focusSoon (*this, emailEditor);
    }

    // Runs after the busy state has ended, so that the rules have the last word on the sign-up
    // button. It also brings the marks into line with text the fields already hold.
    for (const auto& name : { emailEditor, usernameEditor, passwordEditor })
        validateField (name);
}

void DeviceSettingsMyAccountSignupViewController::viewWillDisappear()
{
    // From here on an answer no longer reaches this page through these callbacks.
    if (const auto service = account::authentication())
    {
        service->onSignupSuccess = nullptr;
        service->onSignupConflict = nullptr;
        service->onSignupUnauthorized = nullptr;
        service->onSignupError = nullptr;
    }
    BaseMalvorViewController::viewWillDisappear();
}

void DeviceSettingsMyAccountSignupViewController::setCloudCallInProgress (bool busy)
{
    account::setCloudCallInProgress (*this, signupButton, busy);
}

// Only the named field is matched again; the others count with the verdict their marks kept. A
// name that is none of the three changes no mark but still refreshes the button.
void DeviceSettingsMyAccountSignupViewController::validateField (const juce::String& name)
{
    const auto text = account::editorText (*this, name);
    if (name == emailEditor)
    {
        // An empty field hides its mark instead of showing a failure, yet the rule is unmet, so
        // the button stays disabled.
        showRule (*this, "emailValidCheckMarkImage", text.isNotEmpty(), isValidEmail (text));
    }
    else if (name == usernameEditor)
    {
        showRule (*this, "usernameValidCheckMarkImage", text.isNotEmpty(), isValidUsername (text));
    }
    else if (name == passwordEditor)
    {
        hidePasswordRules();
        // "passw0rd" gives true, false, true: eight allowed characters and a digit, but no
        // capital. "Passw0rd" meets all three.
        const bool met[] { hasAllowedPasswordCharacters (text), hasUpperCaseLetter (text), hasDigit (text) };
        for (size_t i = 0; i < std::size (passwordRules); ++i)
        {
            showRule (*this, passwordRules[i].mark, text.isNotEmpty(), met[i]);
            showRule (*this, passwordRules[i].caption, text.isNotEmpty(), met[i]);
        }
    }

    bool allMet = true;
    for (const auto* mark : { "emailValidCheckMarkImage", "usernameValidCheckMarkImage", passwordRules[0].mark, passwordRules[1].mark,
                              passwordRules[2].mark })
        allMet = allMet && account::isComponentEnabled (*this, mark);
    account::setComponentEnabled (*this, signupButton, allMet);
}

// Touches visibility only. The marks stay enabled or disabled as they were, so the verdicts the
// button depends on survive; the next check of a password with text shows the rules again.
void DeviceSettingsMyAccountSignupViewController::hidePasswordRules()
{
    for (const auto& rule : passwordRules)
    {
        setComponentVisible (rule.mark, false);
        setComponentVisible (rule.caption, false);
    }
}

void DeviceSettingsMyAccountSignupViewController::signup()
{
    // Read before the busy state: signed in, nothing is sent and no spinner is left running.
    if (account::isLoggedIn())
    {
        VELMO_LOG_ERROR ("USER CANNOT SIGN UP WHILE SIGNED IN!");
        return;
    }
    const auto service = account::authentication();
    // Also decided before the busy state, as no answer would come to end it.
    if (service == nullptr)
    {
        VELMO_LOG_WARN ("sign-up not started: the unit has no cloud environment");
        return;
    }
    hidePasswordRules();
    setCloudCallInProgress (true);
    const auto email = account::editorText (*this, emailEditor);
    const auto toggle = switchIn (*this, newsSwitch);
    // Stored before the outcome is known, so the address stays in the model even when the sign-up
    // fails.
    if (const auto model = account::cloudModel())
        model->set ("lastLoginEmail", email);
    // The user name goes before the address, the reverse of the form's order; both are strings, so
    // a swap would compile unnoticed.
    service->signup (account::editorText (*this, usernameEditor), email, account::editorText (*this, passwordEditor),
                     toggle != nullptr && toggle->getState(), true, true);
}
} // namespace velmo::malvor::common
