#pragma once

#include "velmo_layout/IWebBrowser.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace velmo::layout
{
/** The platform's web browser as a web view's browser. It never shows a browser error page;
    a finished page is reported as the page-finished event. JUCE 7's browser has no script
    bridge: user scripts and evaluated scripts do not reach the page, so the page's own
    events (the navigation state) never arrive. */
class VelmoWebBrowserComponent final : public juce::WebBrowserComponent,
                                       public IWebBrowser
{
public:
    explicit VelmoWebBrowserComponent (const juce::WebBrowserComponent::Options& options);
    ~VelmoWebBrowserComponent() override;

    juce::Component& getComponent() override { return *this; }
    void goToURL (const juce::String& url) override;
    void evaluateJavascript (const juce::String& script) override;
    void addUserScript (const juce::String& script) override;

    bool pageAboutToLoad (const juce::String& newURL) override;
    void pageFinishedLoading (const juce::String& url) override;
    bool pageLoadHadNetworkError (const juce::String& errorInfo) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoWebBrowserComponent)
};
} // namespace velmo::layout
