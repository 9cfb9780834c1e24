#include "velmo_layout/WebView.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/VelmoWebBrowserComponent.h"

#include <utility>

namespace velmo::layout
{
const juce::String& WebView::getPageLoadScript()
{
    static const juce::String script (R"JS(
window.addEventListener("load", function () {
  window.__JUCE__.backend.emitEvent("__velmo__pageFinishedLoading", { url: window.location.href });
});
)JS");
    return script;
}

const juce::String& WebView::getNavigationStateScript()
{
    // Without the Navigation API the script numbers history entries itself: every entry it
    // pushes carries its index under "idx"; "current" follows the entry shown.
    static const juce::String script (R"JS(
(function () {
  function emit(canGoBack, canGoForward) {
    if (window.__JUCE__ && window.__JUCE__.backend)
      window.__JUCE__.backend.emitEvent("__velmo__navigationStateChanged",
                                        { canGoBack: canGoBack, canGoForward: canGoForward });
  }
  if (window.navigation) {
    var report = function () { emit(window.navigation.canGoBack, window.navigation.canGoForward); };
    window.navigation.addEventListener("currententrychange", report);
    window.addEventListener("load", report);
    return;
  }
  var highest = 0;
  var current = 0;
  var indexOf = function (state) { return state && typeof state.idx === "number" ? state.idx : 0; };
  var withIndex = function (state, idx) {
    var stored = (state !== null && typeof state === "object") ? Object.assign({}, state) : { value: state };
    stored.idx = idx;
    return stored;
  };
  var push = history.pushState;
  history.pushState = function (state, title, url) {
    var idx = indexOf(history.state) + 1;
    push.call(history, withIndex(state, idx), title, url);
    highest = idx; // a push drops the entries ahead of it
    current = idx;
    emit(true, false);
  };
  var replace = history.replaceState;
  history.replaceState = function (state, title, url) {
    replace.call(history, withIndex(state, current), title, url);
    emit(current > 0, current < highest);
  };
  window.addEventListener("popstate", function (event) {
    current = indexOf(event.state);
    emit(current > 0, current < highest);
  });
  window.addEventListener("load", function () {
    current = indexOf(history.state);
    if (current > highest)
      highest = current;
    emit(current > 0, current < highest);
  });
})();
)JS");
    return script;
}

namespace
{
WebView::BrowserFactory& defaultBrowserFactory()
{
    static WebView::BrowserFactory factory;
    return factory;
}

WebView::BrowserFactory platformBrowserFactory()
{
    return [] (const juce::WebBrowserComponent::Options& options) -> std::unique_ptr<IWebBrowser> {
        return std::make_unique<VelmoWebBrowserComponent> (options);
    };
}
} // namespace

void WebView::setDefaultBrowserFactory (BrowserFactory factory)
{
    defaultBrowserFactory() = std::move (factory);
}

WebView::WebView (const Factory::BuilderCallbackArgs& args)
    : TreeComponent<juce::Component> (args),
      browserFactory (defaultBrowserFactory() ? defaultBrowserFactory() : platformBrowserFactory())
{
}

WebView::~WebView()
{
    browser.reset();
}

void WebView::bindPageLoad (IWebBrowser& target)
{
    target.addUserScript (getPageLoadScript());
    juce::Component::SafePointer<WebView> self (this);
    target.addEventListener (pageFinishedEvent, [self] (const juce::var& event) {
        if (self == nullptr)
            return;
        if (event.hasProperty ("url"))
        {
            self->currentUrl = event["url"].toString();
            if (auto callback = self->onPageFinishedLoading)
                callback (self->currentUrl);
            if (self == nullptr)
                return;
        }
        if (! self->pageLoaded)
        {
            self->pageLoaded = true;
            self->sizeBrowser();
        }
    });
}

void WebView::bindNavigationState (IWebBrowser& target)
{
    target.addUserScript (getNavigationStateScript());
    juce::Component::SafePointer<WebView> self (this);
    target.addEventListener (navigationStateEvent, [self] (const juce::var& event) {
        if (self == nullptr)
            return;
        if (event.hasProperty ("canGoBack"))
            self->canGoBack = static_cast<bool> (event["canGoBack"]);
        if (event.hasProperty ("canGoForward"))
            self->canGoForward = static_cast<bool> (event["canGoForward"]);
        if (auto callback = self->onNavigationStateChanged)
            callback (self->canGoBack, self->canGoForward);
    });
}

void WebView::setNativeFunction (const juce::String& name, NativeFunction function)
{
    nativeFunctions[name] = std::move (function);
}

juce::String WebView::completionScript (const juce::var& resultId, const juce::var& result)
{
    auto* payload = new juce::DynamicObject();
    payload->setProperty ("promiseId", resultId);
    payload->setProperty ("result", result);
    // The page reads the payload from a JSON text: both go in as string literals.
    const auto json = juce::JSON::toString (juce::var (payload), true);
    return "window.__JUCE__.backend.emitByBackend(" + juce::JSON::toString (juce::String (completeEvent)) + ", "
           + juce::JSON::toString (json) + ");";
}

void WebView::bindNativeFunctions (IWebBrowser& target)
{
    juce::Component::SafePointer<WebView> self (this);
    target.addEventListener (invokeEvent, [self] (const juce::var& event) {
        if (self == nullptr)
            return;
        const auto name = event["name"].toString();
        const auto found = self->nativeFunctions.find (name);
        if (found == self->nativeFunctions.end() || ! found->second)
        {
            VELMO_LOG_WARN ("Web view " << self->getName() << ": the page called an unknown native function " << name.substring (0, 64));
            return;
        }
        juce::Array<juce::var> arguments;
        if (const auto* params = event["params"].getArray())
            arguments = *params;
        const auto resultId = event["resultId"];
        auto answered = std::make_shared<bool> (false);
        auto function = found->second; // it may replace itself
        function (arguments, [self, resultId, answered] (const juce::var& result) {
            if (self == nullptr || std::exchange (*answered, true))
                return;
            self->evaluateJavascript (completionScript (resultId, result));
        });
    });
}

void WebView::createBrowser (juce::WebBrowserComponent::Options& options)
{
    options = options.withBackend (juce::WebBrowserComponent::Options::Backend::webview2)
                  .withKeepPageLoadedWhenBrowserIsHidden()
                  .withWinWebView2Options (juce::WebBrowserComponent::Options::WinWebView2()
                                               .withBackgroundColour (juce::Colours::transparentBlack)
                                               .withUserDataFolder (juce::File::getSpecialLocation (juce::File::tempDirectory)));

    if (browser != nullptr)
        removeChildComponent (&browser->getComponent());
    browser.reset(); // the old browser goes before the new one comes
    browser = browserFactory ? browserFactory (options) : nullptr;
    if (browser == nullptr)
    {
        VELMO_LOG_ERROR ("Web view " << getName() << " could not make its browser");
        return;
    }
    bindPageLoad (*browser);
    bindNavigationState (*browser);
    bindNativeFunctions (*browser);
    juce::Component::SafePointer<WebView> self (this);
    browser->onPageLoadFailed = [self] (const juce::String& errorInfo) {
        if (self != nullptr)
            if (auto callback = self->onPageLoadFailed)
                callback (errorInfo);
    };
    auto& component = browser->getComponent();
    component.getProperties().set ("ownsNativeFocus", true);
    addAndMakeVisible (component);
}

void WebView::goToURL (const juce::String& url)
{
    if (browser != nullptr)
        browser->goToURL (url);
}

void WebView::loadHtml (const juce::String& html)
{
    VELMO_LOG_INFO ("Web view " << getName() << " loads HTML: " << html.substring (0, 32));
    goToURL (IWebBrowser::htmlDataUrlPrefix() + juce::URL::addEscapeChars (html, false, true));
}

void WebView::evaluateJavascript (const juce::String& script)
{
    if (browser != nullptr)
        browser->evaluateJavascript (script);
}

void WebView::setBrowserHidden (bool shouldBeHidden)
{
    browserHidden = shouldBeHidden;
    VELMO_LOG_WARN ("Web view " << getName() << (shouldBeHidden ? " hides" : " shows") << " its browser");
    if (browser != nullptr)
    {
        if (shouldBeHidden)
            browser->getComponent().setBounds (-10, 0, 0, 0);
        else
            browser->getComponent().setBounds (getLocalBounds());
    }
    repaint();
}

bool WebView::isUnobscured()
{
    const int r = getWidth() - 1, b = getHeight() - 1;
    for (const auto point : { juce::Point<int> (0, 0), juce::Point<int> (r, 0), juce::Point<int> (0, b), juce::Point<int> (r, b) })
        if (! reallyContains (point, true))
            return false;
    return true;
}

NodeComponent::SetupPropertyMap WebView::getSetupPropertyMap()
{
    return {};
}

std::shared_ptr<StylePainter> WebView::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        if (typeid (component) != typeid (WebView))
            return;
        auto& view = static_cast<WebView&> (component);
        const auto* style = view.getComponentStyle();
        g.fillAll (style != nullptr ? style->getColour ("backgroundColour") : juce::Colours::transparentBlack);
        if (view.altImage.isValid())
            g.drawImage (view.altImage, view.getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
    });
}

void WebView::styleApplied (bool)
{
    const auto* style = getComponentStyle();
    const auto name = style != nullptr ? style->getString ("altImage") : juce::String();
    if (name.isNotEmpty())
        altImage = getImage (name);
    repaint();
}

void WebView::sizeBrowser()
{
    if (browser == nullptr)
        return;
    auto& component = browser->getComponent();
    // One pixel wider first: the native view lays itself out again only on a real change.
    component.setBounds (getLocalBounds().withWidth (getWidth() + 1));
    component.setBounds (getLocalBounds());
}

void WebView::refitBrowser()
{
    if (pageLoaded)
        sizeBrowser();
}

void WebView::resized()
{
    refitBrowser();
}
} // namespace velmo::layout
