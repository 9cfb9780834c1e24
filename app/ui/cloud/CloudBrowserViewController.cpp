/*
 * Shows the cloud page in a web view that outlives this screen, and lets the page ask for the
 * current unit's access token. Loading the view builds the web view or takes up the kept one, and
 * opens the address again if the owner has changed or the last attempt failed. State that must
 * survive the controller is therefore kept as properties on the web view: the opened origin, the
 * owner and the unavailable flag. Navigation writes these, the page callbacks update the flag, and
 * the token functions compare the page's origin with the stored one before handing anything over.
 */
#include "app/ui/cloud/CloudBrowserViewController.h"

#include "app/cloud/AddressPolicy.h"
#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc_controllers/manager/PersistentComponentBuilder.h"
#include "velmo_mvc_controllers/manager/PersistentComponentManager.h"

namespace velmo::malvor::common
{
namespace
{
CloudStateController* cloudStateController()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getCloudStateController() : nullptr;
}

juce::String currentAccessToken()
{
    auto* cloud = cloudStateController();
    return cloud != nullptr ? cloud->getAccessToken() : juce::String();
}

// The returned var holds a counted reference to the object, so nobody has to delete it.
juce::var refreshTokenAnswer (const juce::String& message, int code)
{
    auto* answer = new juce::DynamicObject();
    answer->setProperty ("message", message);
    answer->setProperty ("code", code);
    return juce::var (answer);
}
} // namespace

CloudBrowserViewController::~CloudBrowserViewController() = default;

// A token a"b, for example, gives setAccessToken("a\"b"); so the quote cannot end the argument
// early.
juce::String CloudBrowserViewController::accessTokenScript (const juce::String& token)
{
    // A JSON string literal is a JavaScript one: quotes, backslashes and controls escaped.
    return "setAccessToken(" + juce::JSON::toString (juce::var (token)) + ");";
}

// False until navigate has stored an origin, and false for a page without a host, so two empty
// values never count as a match. Moving to another path on the same origin still passes.
bool CloudBrowserViewController::isOnOpenedOrigin (const velmo::layout::WebView& webView)
{
    const auto opened = webView.getProperties()[openedOriginProperty].toString();
    const auto& page = webView.getCurrentUrl();
    return opened.isNotEmpty() && cloud::AddressPolicy::hostOf (page).isNotEmpty() && cloud::AddressPolicy::originOf (page) == opened;
}

//==============================================================================
void CloudBrowserViewController::viewDidLoad()
{
    VELMO_LOG_WARN ("CloudBrowserViewController - viewDidLoad()");
    initializeCloudWebView();

    // Both callbacks capture this, so the observers must be removed before the controller goes
    // away.
    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification ("controllerHierarchyChanged").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateBrowserVisibility(); }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification ("tokenRefreshNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { passAccessTokenToPage(); }));
}

void CloudBrowserViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Once the screens around it are on the window too.
    safeCallAsync ([this] { updateBrowserVisibility(); });
}

void CloudBrowserViewController::viewDidUnload() { removeAllNotificationObservers(); }

void CloudBrowserViewController::disconnectFromModel() { removeAllNotificationObservers(); }

void CloudBrowserViewController::connectToModel()
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    // A changed address reopens the page even when its owner is the same.
    if (model != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*model, { "customMVURL" }, [this] { navigate(); }));
}

void CloudBrowserViewController::viewDidLayout()
{
    if (auto webView = findWebView())
        webView->refitBrowser();
}

// Looked up at each call instead of being stored; null while there is no view or tree, so callers
// have to check.
std::shared_ptr<velmo::layout::WebView> CloudBrowserViewController::findWebView() const
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr ? tree->getComponent<velmo::layout::WebView> (webViewId) : nullptr;
}

//==============================================================================
velmo::mvc::PersistentComponentBuilder CloudBrowserViewController::makeWebViewBuilder()
{
    velmo::mvc::PersistentComponentBuilder builder;
    builder.configure = [] (juce::Component& component) { component.getProperties().set ("bounds", webViewBounds); };
    // The bridge comes first because it also creates the browser that navigate then loads. Neither
    // function captures the controller, which the web view may outlast.
    builder.onFirstCreation = [] (velmo::layout::WebView& webView) {
        setUpPageBridge (webView);
        navigate (webView);
    };
    builder.componentId = webViewId;
    builder.styleName = webViewStyleName;
    builder.containerId = containerId;
    builder.zOrder = webViewZOrder;
    builder.visible = true;
    return builder;
}

void CloudBrowserViewController::initializeCloudWebView()
{
    auto builder = makeWebViewBuilder();
    bool created = false;
    // Wrapped to learn whether build made a new web view, which has already navigated, or returned
    // a kept one. The old function is copied into setUp before the assignment replaces it. The
    // reference to the local flag means this builder must not be used after the method returns.
    builder.onFirstCreation = [&created, setUp = builder.onFirstCreation] (velmo::layout::WebView& webView) {
        created = true;
        setUp (webView);
    };
    auto webView = builder.build (this, getManager().getPersistentComponentManager());
    if (webView == nullptr)
        return;
    // The kept page still holds the token it was opened with: one opened for another unit or
    // another signed-in user would go on showing their library.
    if (! created && webView->getProperties()[openedForProperty].toString() != pageOwner())
    {
        VELMO_LOG_INFO ("Cloud WebView: the page was opened for another unit or user; opening it again");
        navigate (*webView);
    }
    else if (! created && (bool) webView->getProperties()[pageUnavailableProperty])
    {
        VELMO_LOG_INFO ("Cloud WebView: the page could not be shown last time; opening it again");
        navigate (*webView);
    }
    // Needed for a kept page that was not navigated: this screen's messages must match the flag it
    // carries.
    showPageState (*webView);
}

void CloudBrowserViewController::showPageState (velmo::layout::WebView& webView)
{
    // A property that was never set reads as false, so a new web view starts out visible and the
    // messages hidden.
    const bool unavailable = (bool) webView.getProperties()[pageUnavailableProperty];
    webView.setVisible (! unavailable);
    if (auto* container = webView.getParentComponent())
        for (auto* child : container->getChildren())
            if (child->getName().startsWith (unavailableMessagePrefix))
                child->setVisible (unavailable);
}

// The line break keeps the two parts apart: "ab" with "c" would otherwise equal "a" with "bc".
// With neither part known the result is still a line break, which differs from the empty property
// of a page that was never opened, so such a page gets another attempt.
juce::String CloudBrowserViewController::pageOwner()
{
    auto* main = getMainStateController();
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    const auto cloud = model != nullptr ? model->getSubModel ("cloud") : nullptr;
    return (usb != nullptr ? usb->getDevicePath() : juce::String()) + "\n"
           + (cloud != nullptr ? cloud->get ("lastLoginEmail").toString() : juce::String());
}

void CloudBrowserViewController::setUpPageBridge (velmo::layout::WebView& webView)
{
    // The web view outlives this controller: its functions ask for the unit current at the call.
    juce::Component::SafePointer<velmo::layout::WebView> page (&webView);
    // Each path calls done exactly once, and a refusal answers with an empty string so that the
    // page is not left waiting.
    webView.setNativeFunction ("getToken", [page] (const juce::Array<juce::var>&, velmo::layout::WebView::NativeFunctionCompletion done) {
        if (page == nullptr || ! isOnOpenedOrigin (*page))
        {
            VELMO_LOG_WARN ("Cloud WebView: getToken refused, the page is not on the cloud page's origin");
            done (juce::String());
            return;
        }
        done (currentAccessToken());
    });
    webView.setNativeFunction ("refreshToken", [] (const juce::Array<juce::var>&, velmo::layout::WebView::NativeFunctionCompletion done) {
        auto* cloud = cloudStateController();
        if (cloud == nullptr)
        {
            VELMO_LOG_WARN ("Cloud WebView: refreshToken not sent, no unit is connected");
            done (refreshTokenAnswer ("refreshToken not sent: no unit is connected", 1));
            return;
        }
        cloud->requestCloudLoginState();
        // Code 0 says only that the request was made. The answer carries no token;
        // passAccessTokenToPage delivers one on the refresh notification.
        done (refreshTokenAnswer (refreshTokenMessage, 0));
    });

    webView.onPageLoadFailed = [page] (const juce::String&) {
        if (page == nullptr)
            return;
        page->getProperties().set (pageUnavailableProperty, true);
        showPageState (*page);
    };
    webView.onPageFinishedLoading = [page] (const juce::String&) {
        // Ordinary loads stop here; only a load that follows a failure has to bring the page back.
        if (page == nullptr || ! (bool) page->getProperties()[pageUnavailableProperty])
            return;
        page->getProperties().set (pageUnavailableProperty, false);
        showPageState (*page);
    };

    juce::WebBrowserComponent::Options options;
    // Created last, so the native functions and load callbacks are in place before the first page
    // runs.
    webView.createBrowser (options);
}

void CloudBrowserViewController::navigate()
{
    if (auto webView = findWebView())
        navigate (*webView);
}

void CloudBrowserViewController::navigate (velmo::layout::WebView& webView)
{
    auto* cloud = cloudStateController();
    // Returns before any property changes, so the page keeps the origin and owner of its last
    // opening.
    if (cloud == nullptr)
    {
        VELMO_LOG_WARN ("Cloud WebView: no unit, no cloud page to open");
        return;
    }
    const auto url = cloud->getCloudWebUrl();
    // Passing true keeps the query parameters in the text.
    const auto address = url.toString (true);
    // The address carries the token: never opened, nor logged, where the cloud client may not go.
    if (! cloud::AddressPolicy::mayOpen (url))
    {
        VELMO_LOG_WARN ("Cloud WebView: the cloud page address cannot be opened: " << cloud::AddressPolicy::forLog (url));
        // Uses the same flag as a failed load, so the next time the screen loads it tries again.
        webView.getProperties().set (pageUnavailableProperty, true);
        showPageState (webView);
        return;
    }
    VELMO_LOG_INFO ("Navigating Cloud WebView to URL: " << cloud::AddressPolicy::forLog (url));
    // Cleared before loading, so the page is visible while it loads; onPageLoadFailed sets it
    // again if that goes wrong.
    webView.getProperties().set (pageUnavailableProperty, false);
    showPageState (webView);
    // Stored before goToURL, because the page may call getToken while it is still loading and the
    // check needs the new origin by then.
    webView.getProperties().set (openedOriginProperty, cloud::AddressPolicy::originOf (address));
    webView.getProperties().set (openedForProperty, pageOwner());
    webView.goToURL (address);
}

void CloudBrowserViewController::updateBrowserVisibility()
{
    VELMO_LOG_WARN ("MV view controller - controllerHierarchyChanged");
    auto webView = findWebView();
    // Off the window nothing covers it: it is judged again when it appears.
    if (webView == nullptr || ! webView->isShowing())
        return;
    const bool covered = ! webView->isUnobscured();
    // Called only on a change, since hierarchy notifications can arrive without altering what
    // covers the page.
    if (covered != webView->isBrowserHidden())
        webView->setBrowserHidden (covered);
}

void CloudBrowserViewController::passAccessTokenToPage()
{
    auto webView = findWebView();
    if (webView == nullptr)
        return;
    if (! isOnOpenedOrigin (*webView))
    {
        VELMO_LOG_WARN ("Cloud WebView: the renewed token is kept from a page off the cloud page's origin");
        return;
    }
    // Without a unit the token is empty, and the page receives setAccessToken("").
    webView->evaluateJavascript (accessTokenScript (currentAccessToken()));
}
} // namespace velmo::malvor::common
