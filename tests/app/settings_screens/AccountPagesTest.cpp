// The account pages' fixed data: the sign-up page's field patterns and the profile editor's
// picture files.
#include "SettingsScreensFixture.h"

#include "app/ui/settings/DeviceSettingsMyAccountEditProfileViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountSignupViewController.h"

namespace
{
using namespace velmo::malvor::common;
using malvor::test::SettingsScreensFixture;

struct AccountPages : SettingsScreensFixture
{
    template <typename Page>
    std::shared_ptr<Page> make (const char* identifier)
    {
        return std::dynamic_pointer_cast<Page> (factory().create (*manager, nullptr, identifier, "anyView.xml", {}));
    }
};

TEST_F (AccountPages, TheSignUpPageChecksUserNamesPasswordsAndAddresses)
{
    auto page = make<DeviceSettingsMyAccountSignupViewController> ("deviceSettingsMyAccountSignupViewController");
    ASSERT_NE (page, nullptr);

    struct NameCase
    {
        juce::String name;
        bool valid;
    };
    const NameCase names[] = {
        { "abcd", true },                          // a letter and three more
        { "abc", false },                          // too short
        { "1abcd", false },                        // starts with a digit
        { "a" + juce::String::repeatedString ("b", 32), true },  // 33 characters, the most
        { "a" + juce::String::repeatedString ("b", 33), false }, // 34
        { "ab_cd", false },
        { "ab cd", false },
        { "1abc", false },
        { "", false },
    };
    for (const auto& c : names)
        EXPECT_EQ (page->isValidUsername (c.name), c.valid) << c.name;

    struct PasswordCase
    {
        juce::String password;
        bool characters, capital, digit;
    };
    const PasswordCase passwords[] = {
        { "abcdefgh", true, false, false },
        { "Abcdefg1", true, true, true },
        { "Abc defg1", false, true, true }, // a space is not allowed
        { "Abc1", false, true, true },      // shorter than 8
        { "A1" + juce::String::repeatedString ("x", 62), true, true, true },  // 64
        { "A1" + juce::String::repeatedString ("x", 63), false, true, true }, // 65
        { R"(A1^$*.[]{}()?"!@#%&/\,><':;|_~`=+-)", true, true, true },
    };
    for (const auto& c : passwords)
    {
        SCOPED_TRACE (c.password);
        EXPECT_EQ (page->hasAllowedPasswordCharacters (c.password), c.characters);
        EXPECT_EQ (page->hasUpperCaseLetter (c.password), c.capital);
        EXPECT_EQ (page->hasDigit (c.password), c.digit);
    }

    // Addresses match in either case: the pattern spells its letters in lower case only.
    struct EmailCase
    {
        const char* address;
        bool valid;
    };
    for (const auto& c : { EmailCase { "name@example.com", true }, EmailCase { "Name@Example.com", true },
                           EmailCase { "first.last+tag@mail.example.org", true }, EmailCase { "name@", false },
                           EmailCase { "name example.com", false }, EmailCase { "name@example.com trailing", false },
                           EmailCase { "a@b", false } })
        EXPECT_EQ (page->isValidEmail (c.address), c.valid) << c.address;

    // A text longer than its field's rule allows fails before it reaches the matcher.
    const auto address = juce::String::repeatedString ("n", 64) + "@" + juce::String::repeatedString ("d", 181) + ".example";
    ASSERT_EQ (address.length(), DeviceSettingsMyAccountSignupViewController::maxEmailLength);
    EXPECT_TRUE (page->isValidEmail (address));
    EXPECT_FALSE (page->isValidEmail ("n" + address));
    EXPECT_EQ (page->getEmailPattern().length(), 133);
    EXPECT_EQ (page->getPasswordPattern().length(), 55);
    // A pattern that does not compile matches nothing.
    EXPECT_FALSE (DeviceSettingsMyAccountSignupViewController::matchesWholeText ("[a-", "a-"));
    EXPECT_FALSE (DeviceSettingsMyAccountSignupViewController::matchesSomewhere ("(", "("));
}

TEST_F (AccountPages, TheProfileEditorStartsWithoutAPendingPictureAndTakesImageFiles)
{
    auto editor = make<DeviceSettingsMyAccountEditProfileViewController> ("deviceSettingsMyAccountEditProfileViewController");
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getImageFilePatterns(), "*.jpg;*.jpeg;*.JPG;*.JPEG;*.png;*.PNG");
    EXPECT_EQ (editor->getImageFilePatternSeparator(), ";");
    EXPECT_EQ (editor->getAvatarChange(), DeviceSettingsMyAccountEditProfileViewController::noAvatarChange);
    EXPECT_FALSE (editor->isProfileChanged());
    EXPECT_TRUE (editor->getNewAvatarImagePath().isEmpty());
}
} // namespace
