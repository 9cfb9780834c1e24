/*
 * Adapts JUCE's browser component to the web view's browser interface. Page loads are put to
 * decidePageLoad, whose answer lets the load go on or stops it, and finished pages and network
 * errors are passed on as they happen.
 */
#include "velmo_layout/VelmoWebBrowserComponent.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/WebView.h"

namespace velmo::layout
{
VelmoWebBrowserComponent::VelmoWebBrowserComponent (const juce::WebBrowserComponent::Options& options)
    : juce::WebBrowserComponent (options)
{
}

VelmoWebBrowserComponent::~VelmoWebBrowserComponent() = default;

void VelmoWebBrowserComponent::goToURL (const juce::String& url)
{
    juce::WebBrowserComponent::goToURL (url, nullptr, nullptr);
}

void VelmoWebBrowserComponent::evaluateJavascript (const juce::String&)
{
    VELMO_LOG_WARN ("Script not run: this web browser has no script bridge");
}

void VelmoWebBrowserComponent::addUserScript (const juce::String&) {}

bool VelmoWebBrowserComponent::pageAboutToLoad (const juce::String& newURL)
{
    return decidePageLoad (newURL);
}

void VelmoWebBrowserComponent::pageFinishedLoading (const juce::String& url)
{
    // The var made below shares ownership of this object by reference count, so it is not deleted
    // by hand.
    auto* event = new juce::DynamicObject();
    event->setProperty ("url", url);
    emitEvent (WebView::pageFinishedEvent, juce::var (event));
}

bool VelmoWebBrowserComponent::pageLoadHadNetworkError (const juce::String& errorInfo)
{
    reportNetworkError (errorInfo);
    return false;
}
} // namespace velmo::layout
