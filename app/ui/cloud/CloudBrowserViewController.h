#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/WebView.h"

namespace velmo::mvc
{
struct PersistentComponentBuilder;
}

namespace velmo::malvor::common
{
/** The cloud library page: one web view, made once and kept by the interface's persistent
    components, so that the loaded page survives leaving the cloud screen. The page is opened
    at the unit's cloud web address with the user's access token; it may ask for the token
    ("getToken", answered only while it is on the origin opened) and for a renewal through the
    unit ("refreshToken"); a renewed token reaches it through its setAccessToken. The web
    view's browser hides while another view covers part of it. A page that cannot be shown
    gives way to the section's own message, and is opened again when the section shows next.
    Message thread. */
class CloudBrowserViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "cloudBrowserViewController";
    static constexpr const char* defaultChildDefinition = "cloudBrowserViewController.xml";

    static constexpr const char* webViewId = "webView";
    static constexpr const char* webViewStyleName = "MVWebView";
    static constexpr const char* containerId = "cloudBrowserView";
    static constexpr const char* webViewBounds = "rx:0px, ry:0px, w:100%, h:100%";
    static constexpr int webViewZOrder = 1;
    static constexpr const char* refreshTokenMessage =
        "refreshToken received. If Token actually expired you'll get a new one shortly via the setAccessToken() call";
    /** The web view's property that holds the origin of the page opened last. */
    static constexpr const char* openedOriginProperty = "cloudOpenedOrigin";
    /** The web view's property that names the unit and user the page was opened for. */
    static constexpr const char* openedForProperty = "cloudOpenedFor";
    /** The web view's property set while the page cannot be shown: its address may not be
        opened, or it failed to load over the network. */
    static constexpr const char* pageUnavailableProperty = "cloudPageUnavailable";
    /** What the names of the section's own message's parts (picture, heading, text) start
        with: they show in place of the web view while the page cannot be shown. */
    static constexpr const char* unavailableMessagePrefix = "cloudPageUnavailable";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~CloudBrowserViewController() override;

    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidUnload() override;
    void viewDidLayout() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    /** Puts the kept web view into the view, making it (and opening the page) the first time;
        a page opened for another unit or user is opened again. */
    void initializeCloudWebView();
    /** The description of the web view the cloud page lives in. */
    velmo::mvc::PersistentComponentBuilder makeWebViewBuilder();

    /** The page's call that hands it a token: setAccessToken with the token as a JavaScript
        string literal. */
    static juce::String accessTokenScript (const juce::String& token);
    /** Whether the web view's page is on the origin the controller opened. */
    static bool isOnOpenedOrigin (const velmo::layout::WebView& webView);

private:
    std::shared_ptr<velmo::layout::WebView> findWebView() const;
    void navigate();
    void updateBrowserVisibility();
    void passAccessTokenToPage();

    static void setUpPageBridge (velmo::layout::WebView& webView);
    static void navigate (velmo::layout::WebView& webView);
    /** Shows the web view, or the section's message in its place while the page cannot be
        shown. */
    static void showPageState (velmo::layout::WebView& webView);
    /** The unit and the user signed in there, as the page's owner. */
    static juce::String pageOwner();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudBrowserViewController)
};
} // namespace velmo::malvor::common
