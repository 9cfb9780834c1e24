/*
 * Keeps one listener per page event name, decides whether a navigation may go on, and passes load
 * failures to the owner, whose callbacks count when they are set.
 */
#include "velmo_layout/IWebBrowser.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::layout
{
IWebBrowser::~IWebBrowser() = default;

const juce::String& IWebBrowser::htmlDataUrlPrefix()
{
    static const juce::String prefix ("data:text/html;charset=utf-8,");
    return prefix;
}

void IWebBrowser::addEventListener (const juce::String& eventName, EventListener listener)
{
    listeners[eventName] = std::move (listener);
}

void IWebBrowser::emitEvent (const juce::String& eventName, const juce::var& event)
{
    const auto found = listeners.find (eventName);
    // Calling an empty std::function throws, so a listener registered as empty is dropped like a
    // missing one.
    if (found == listeners.end() || ! found->second)
        return;
    auto listener = found->second; // it may replace itself
    listener (event);
}

bool IWebBrowser::decidePageLoad (const juce::String& url)
{
    if (onPageAboutToLoad)
        return onPageAboutToLoad (url);
    if (url.startsWithIgnoreCase ("https://") || url.startsWith (htmlDataUrlPrefix()))
        return true;
    // Without its query or fragment: an address may carry a token.
    VELMO_LOG_WARN ("Web page refused, only https pages load here: " << url.upToFirstOccurrenceOf ("?", false, false)
                                                                           .upToFirstOccurrenceOf ("#", false, false)
                                                                           .substring (0, 200));
    return false;
}

void IWebBrowser::reportNetworkError (const juce::String& errorInfo)
{
    VELMO_LOG_WARN ("Web page failed to load: " << errorInfo);
    // A copy is called, so the owner may replace or clear onPageLoadFailed from inside it.
    if (auto callback = onPageLoadFailed)
        callback (errorInfo);
}
} // namespace velmo::layout
