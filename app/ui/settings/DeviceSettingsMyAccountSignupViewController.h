#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <optional>
#include <regex>

namespace velmo::malvor::common
{
/** The account's sign-up page, with the patterns its fields are checked against: the e-mail
    address, the user name (a letter, then 3 to 32 letters or digits) and the password (8 to 64
    allowed characters, with a capital letter and a digit somewhere), each compiled once; a text
    longer than its field's rule allows fails without being matched. The fields are checked as
    the user types; a valid form signs up, and success leads back to sign-in. Message thread. */
class DeviceSettingsMyAccountSignupViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    /** The longest texts the rules take: an address of 254 characters, a user name of 33, a
        password of 64. */
    static constexpr int maxEmailLength = 254, maxUsernameLength = 33, maxPasswordLength = 64;

    void registerActions() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

    void setCloudCallInProgress (bool busy);
    /** The check marks of the field (an editor's name), then the sign-up button: enabled
        exactly when every rule of every field holds. */
    void validateField (const juce::String& name);
    /** The three password rules and their check marks hidden. */
    void hidePasswordRules();
    /** Creates the account from the fields, unless signed in already. */
    void signup();

    /** The whole text is an e-mail address; letters match in either case. */
    bool isValidEmail (const juce::String& text) const;
    /** The whole text is a valid user name. */
    bool isValidUsername (const juce::String& text) const;
    /** The whole text is 8 to 64 characters a password may hold. */
    bool hasAllowedPasswordCharacters (const juce::String& text) const;
    bool hasUpperCaseLetter (const juce::String& text) const;
    bool hasDigit (const juce::String& text) const;

    const juce::String& getEmailPattern() const noexcept { return emailPattern; }
    const juce::String& getPasswordPattern() const noexcept { return passwordPattern; }

    /** Whether the first match of the pattern covers the whole text; a pattern that does not
        compile matches nothing. */
    static bool matchesWholeText (const juce::String& pattern, const juce::String& text, bool ignoreCase = false);
    /** Whether the pattern matches somewhere in the text. */
    static bool matchesSomewhere (const juce::String& pattern, const juce::String& text);

private:
    using Expression = std::optional<std::regex>;
    static Expression compile (const juce::String& pattern, bool ignoreCase);
    static bool wholeTextMatches (const Expression& expression, const juce::String& text, int maxLength);
    static bool somewhereMatches (const Expression& expression, const juce::String& text);

    juce::String emailPattern { R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)" };
    juce::String usernamePattern { "[a-zA-Z][a-zA-Z0-9]{3,32}" };
    juce::String passwordPattern { R"([0-9a-zA-Z^$*.\[\]{}\(\)\?"!@#%&/\\,><':;|_~`=+-]{8,64})" };
    juce::String upperCasePattern { "[A-Z]" };
    juce::String digitPattern { "[0-9]" };
    // After the texts they are compiled from.
    Expression emailExpression = compile (emailPattern, true);
    Expression usernameExpression = compile (usernamePattern, false);
    Expression passwordExpression = compile (passwordPattern, false);
    Expression upperCaseExpression = compile (upperCasePattern, false);
    Expression digitExpression = compile (digitPattern, false);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountSignupViewController)
};
} // namespace velmo::malvor::common
