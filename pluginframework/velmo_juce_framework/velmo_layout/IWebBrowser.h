#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

namespace velmo::layout
{
/** What a web view asks of its browser: a component to show, navigation, scripts, and the
    events the page reports. The program's browser is VelmoWebBrowserComponent; tests give
    the web view a fake. Message thread. */
class IWebBrowser
{
public:
    using EventListener = std::function<void (const juce::var& event)>;

    virtual ~IWebBrowser();

    virtual juce::Component& getComponent() = 0;
    virtual void goToURL (const juce::String& url) = 0;
    virtual void evaluateJavascript (const juce::String& script) = 0;
    /** A script for every page, run before the page's own. */
    virtual void addUserScript (const juce::String& script) = 0;

    /** Registers the listener of an event the page emits (one per name). */
    void addEventListener (const juce::String& eventName, EventListener listener);
    /** Delivers an event to its listener; an event without one is dropped. */
    void emitEvent (const juce::String& eventName, const juce::var& event);

    /** The decision on a navigation: the owner's onPageAboutToLoad when set; without it only
        https pages and the HTML that the web view loads itself (its data URL) load, and
        every other URL is refused with a WARN line. */
    bool decidePageLoad (const juce::String& url);
    /** Logs the failure and reports it through onPageLoadFailed. */
    void reportNetworkError (const juce::String& errorInfo);

    /** The prefix of the data URLs that loadHtml makes. */
    static const juce::String& htmlDataUrlPrefix();

    std::function<bool (const juce::String& url)> onPageAboutToLoad;
    std::function<void (const juce::String& errorInfo)> onPageLoadFailed;

private:
    std::map<juce::String, EventListener> listeners;
};
} // namespace velmo::layout
