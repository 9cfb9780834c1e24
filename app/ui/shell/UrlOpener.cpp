#include "app/ui/shell/UrlOpener.h"

#include <mutex>

namespace velmo::malvor::common
{
namespace
{
std::mutex openerLock;
UrlOpener::Opener replacement;
} // namespace

bool UrlOpener::open (const juce::URL& url)
{
    Opener opener;
    {
        std::scoped_lock lock (openerLock);
        opener = replacement;
    }
    return opener ? opener (url) : url.launchInDefaultBrowser();
}

void UrlOpener::setOpener (Opener opener)
{
    std::scoped_lock lock (openerLock);
    replacement = std::move (opener);
}

bool UrlOpener::isSecureWebAddress (const juce::String& address)
{
    const juce::URL url (address.trim());
    return address.trim() == address && url.getScheme() == "https" && url.getDomain().isNotEmpty()
           && ! address.containsAnyOf (" \t\r\n\"<>\\");
}
} // namespace velmo::malvor::common
