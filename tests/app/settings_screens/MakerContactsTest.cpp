// The maker's addresses the settings pages show and open: the user settings' values over our
// neutral defaults, and which mail addresses the pages hand to the e-mail program.
#include "app/core/MakerContactSettings.h"
#include "app/ui/settings/SettingsLinks.h"
#include "app/ui/shell/UrlOpener.h"

#include <gtest/gtest.h>

using velmo::malvor::MakerContactSettings;
using velmo::malvor::common::UrlOpener;

TEST (MakerContacts, TheSettingsFilesValuesReplaceTheDefaultsAndABlankOneKeepsItsDefault)
{
    // With nothing set, read() returns the defaults, which are compared with the blank entry
    // further down.
    juce::PropertySet empty;
    const auto defaults = MakerContactSettings::read (empty);
    EXPECT_EQ (defaults.newsAddress, "https://www.example.com/news");
    EXPECT_EQ (defaults.forumsAddress, "https://forums.example.com");
    EXPECT_EQ (defaults.supportMailAddress, "support@example.com");
    EXPECT_EQ (defaults.companyName, "Brantel");
    EXPECT_EQ (defaults.postalAddress, "1 Example Street\n12345 Example City\nExample Country");

    juce::PropertySet given;
    // The spaces around the address are not part of the value and are gone when it is read.
    given.setValue (MakerContactSettings::newsAddressKey, " https://news.example.org/blog ");
    // Spaces alone count as blank: the key is present, but the default address stays.
    given.setValue (MakerContactSettings::forumsAddressKey, "   ");
    given.setValue (MakerContactSettings::supportMailAddressKey, "help@example.org");
    given.setValue (MakerContactSettings::companyNameKey, "Example Audio");
    given.setValue (MakerContactSettings::postalAddressKey, "2 Side Road\nTown");
    const auto read = MakerContactSettings::read (given);
    EXPECT_EQ (read.newsAddress, "https://news.example.org/blog");
    EXPECT_EQ (read.forumsAddress, defaults.forumsAddress);
    EXPECT_EQ (read.supportMailAddress, "help@example.org");
    EXPECT_EQ (read.companyName, "Example Audio");
    // A line break inside the postal address survives the reading.
    EXPECT_EQ (read.postalAddress, "2 Side Road\nTown");
}

TEST (MakerContacts, OnlyAMailToOneMailboxWithAPlainSubjectCountsAsAMailAddress)
{
    // Beside the plain address, the accepted forms carry at most a subject, whose space is written
    // as %20. A "cc" or "body" could fill in more of the mail than the page intends, so these are
    // refused, as are a second @, a domain without a dot or with an empty part, and a trailing
    // line break.
    const struct
    {
        const char* address;
        bool mail;
    } cases[] {
        { "mailto:support@example.com?subject=Help", true },
        { "mailto:first.last+tag@mail.example.co.uk", true },
        { "mailto:support@example.com?subject=Need%20Help", true },
        { "support@example.com", false },
        { "mailto:", false },
        { "mailto:@example.com", false },
        { "mailto:support@", false },
        { "mailto:support@localhost", false },
        { "mailto:support@@example.com", false },
        { "mailto:two words@example.com", false },
        { "mailto:support@example.com?cc=everyone@example.com", false },
        { "mailto:support@example.com?subject=Help&body=x", false },
        { "mailto:support@example.com&body=x", false },
        { "mailto:support@example..com", false },
        { "mailto:support@example.com\n", false },
        { "https://www.example.com", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (UrlOpener::isMailToAddress (c.address), c.mail) << c.address;

    // Trims the address before building the link; otherwise the space would make isMailToAddress()
    // refuse it.
    EXPECT_EQ (velmo::malvor::common::supportMailTo (" support@example.com "), "mailto:support@example.com?subject=Help");
    // Ties the two together: the link built from the default address has to pass the check made
    // before it is handed on.
    EXPECT_TRUE (UrlOpener::isMailToAddress (velmo::malvor::common::supportMailTo (MakerContactSettings::defaults().supportMailAddress)));
}
