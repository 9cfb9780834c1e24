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

bool UrlOpener::isMailToAddress (const juce::String& address)
{
    static const juce::String scheme ("mailto:");
    if (! address.startsWith (scheme))
        return false;
    const auto rest = address.substring (scheme.length());
    const auto mailbox = rest.upToFirstOccurrenceOf ("?", false, false);
    const auto query = rest.fromFirstOccurrenceOf ("?", false, false);

    const auto local = mailbox.upToFirstOccurrenceOf ("@", false, false);
    const auto domain = mailbox.fromFirstOccurrenceOf ("@", false, false);
    static const juce::String localCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.!#$'*+-/=^_`{|}~");
    static const juce::String domainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-");
    if (local.isEmpty() || ! local.containsOnly (localCharacters) || domain.isEmpty() || ! domain.containsOnly (domainCharacters)
        || ! domain.containsChar ('.') || domain.startsWithChar ('.') || domain.endsWithChar ('.') || domain.contains (".."))
        return false;

    if (! rest.containsChar ('?'))
        return true;
    static const juce::String subjectKey ("subject=");
    const auto subject = query.fromFirstOccurrenceOf (subjectKey, false, false);
    return query.startsWith (subjectKey) && subject.replace ("%20", "").containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

bool UrlOpener::isSecureWebAddress (const juce::String& address)
{
    const juce::URL url (address.trim());
    return address.trim() == address && url.getScheme() == "https" && url.getDomain().isNotEmpty()
           && ! address.containsAnyOf (" \t\r\n\"<>\\");
}
} // namespace velmo::malvor::common
