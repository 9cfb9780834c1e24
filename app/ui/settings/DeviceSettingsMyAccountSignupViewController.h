#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The account's sign-up page, with the patterns its fields are checked against: the e-mail
    address, the user name (a letter, then 3 to 32 letters or digits) and the password (8 to 64
    allowed characters, with a capital letter and a digit somewhere). Message thread. */
class DeviceSettingsMyAccountSignupViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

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
    juce::String emailPattern { R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)" };
    juce::String usernamePattern { "[a-zA-Z][a-zA-Z0-9]{3,32}" };
    juce::String passwordPattern { R"([0-9a-zA-Z^$*.\[\]{}\(\)\?"!@#%&/\\,><':;|_~`=+-]{8,64})" };
    juce::String upperCasePattern { "[A-Z]" };
    juce::String digitPattern { "[0-9]" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMyAccountSignupViewController)
};
} // namespace velmo::malvor::common
