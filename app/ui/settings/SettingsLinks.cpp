/*
 * Address helpers for the settings pages: openMakerAddress checks an address before it reaches
 * UrlOpener, while supportMailTo and shownAddress only build or shorten text and check nothing.
 */
#include "app/ui/settings/SettingsLinks.h"

#include "app/ui/shell/UrlOpener.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
bool openMakerAddress (const juce::String& what, const juce::String& address)
{
    if (! UrlOpener::isSecureWebAddress (address) && ! UrlOpener::isMailToAddress (address))
    {
        VELMO_LOG_WARN ("Device settings: " << what << " not opened: \"" << address << "\" is neither an https nor a mailto address");
        return false;
    }
    return UrlOpener::open (juce::URL (address));
}

juce::String supportMailTo (const juce::String& mailbox)
{
    return "mailto:" + mailbox.trim() + "?subject=Help";
}

juce::String shownAddress (const juce::String& address)
{
    for (const auto* scheme : { "https://", "mailto:" })
        if (address.startsWithIgnoreCase (scheme))
            return address.substring (juce::String (scheme).length());
    return address;
}
} // namespace velmo::malvor::common
