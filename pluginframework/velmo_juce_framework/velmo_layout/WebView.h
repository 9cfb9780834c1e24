#pragma once

#include "velmo_layout/IWebBrowser.h"
#include "velmo_layout/TreeComponent.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <map>
#include <memory>

namespace velmo::layout
{
/** "webView": shows web content through a browser made by createBrowser, paints a
    background colour and a placeholder image from its style until the first page has
    loaded, and can hide its native browser while other views cover it. */
class WebView final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    using BrowserFactory = std::function<std::unique_ptr<IWebBrowser> (const juce::WebBrowserComponent::Options&)>;
    /** Answers a page's call of a native function; call it once, at once or later. */
    using NativeFunctionCompletion = std::function<void (const juce::var& result)>;
    using NativeFunction = std::function<void (const juce::Array<juce::var>& arguments, NativeFunctionCompletion completion)>;

    static constexpr const char* pageFinishedEvent = "__velmo__pageFinishedLoading";
    static constexpr const char* navigationStateEvent = "__velmo__navigationStateChanged";
    /** A page's call of a native function: "name", "params" (an array) and "resultId". */
    static constexpr const char* invokeEvent = "__juce__invoke";
    /** The answer to a call, to the page: "promiseId" (the call's "resultId") and "result". */
    static constexpr const char* completeEvent = "__juce__complete";

    explicit WebView (const Factory::BuilderCallbackArgs& args);
    ~WebView() override;

    /** Completes the owner's options and makes a new browser with them, replacing (and
        destroying) the previous one. */
    void createBrowser (juce::WebBrowserComponent::Options& options);
    void goToURL (const juce::String& url);
    void loadHtml (const juce::String& html);
    void evaluateJavascript (const juce::String& script);
    void setBrowserHidden (bool shouldBeHidden);
    bool isUnobscured();
    /** Once the first page has loaded, gives the browser the web view's bounds again. */
    void refitBrowser();

    /** Makes the browsers of createBrowser; the program's is VelmoWebBrowserComponent. */
    void setBrowserFactory (BrowserFactory factory) { browserFactory = std::move (factory); }
    /** The factory that web views made from now on start with (an empty one restores the
        platform's browser); tests give screens that make their own web views a fake. */
    static void setDefaultBrowserFactory (BrowserFactory factory);

    /** A function the page may call by name; the browsers made by createBrowser from now on
        answer it (one per name). */
    void setNativeFunction (const juce::String& name, NativeFunction function);
    /** The script that hands a call's result to the page. */
    static juce::String completionScript (const juce::var& resultId, const juce::var& result);

    SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;

    /** The script that reports each finished page load. */
    static const juce::String& getPageLoadScript();
    /** The script that reports whether the page can go back or forward. */
    static const juce::String& getNavigationStateScript();

    IWebBrowser* getBrowser() const noexcept { return browser.get(); }
    bool getCanGoBack() const noexcept { return canGoBack; }
    bool getCanGoForward() const noexcept { return canGoForward; }
    bool isPageLoaded() const noexcept { return pageLoaded; }
    bool isBrowserHidden() const noexcept { return browserHidden; }
    const juce::String& getCurrentUrl() const noexcept { return currentUrl; }
    const juce::Image& getAltImage() const noexcept { return altImage; }

    std::function<void (bool canGoBack, bool canGoForward)> onNavigationStateChanged;
    std::function<void (const juce::String& url)> onPageFinishedLoading;
    /** A page that could not be loaded over the network, with the browser's error text. */
    std::function<void (const juce::String& errorInfo)> onPageLoadFailed;

private:
    void bindPageLoad (IWebBrowser& target);
    void bindNavigationState (IWebBrowser& target);
    void bindNativeFunctions (IWebBrowser& target);
    void sizeBrowser();

    std::unique_ptr<IWebBrowser> browser;
    bool canGoBack = false;
    bool canGoForward = false;
    juce::Image altImage;
    bool browserHidden = false;
    bool pageLoaded = false;
    juce::String currentUrl;
    BrowserFactory browserFactory;
    std::map<juce::String, NativeFunction> nativeFunctions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WebView)
};
} // namespace velmo::layout
