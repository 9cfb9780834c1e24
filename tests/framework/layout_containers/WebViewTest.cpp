// The web view over a fake browser: the data URL of loadHtml, the hidden browser, the
// page-finished and navigation-state events, which pages load, network errors; the two
// page scripts under node against a stub of the browser's bridge.
#include "ContainersFixture.h"

#include "velmo_layout/WebView.h"

using namespace malvor::test;
using velmo::layout::IWebBrowser;
using velmo::layout::WebView;

namespace
{
// Stands in for the real browser. Calls from the view are only recorded in the three string
// arrays, and the tests play the page by calling the members it takes from IWebBrowser, such as
// emitEvent, decidePageLoad and reportNetworkError. It is itself the component the view adds as a
// child, so its bounds and parent can be checked directly.
struct FakeBrowser : juce::Component, IWebBrowser
{
    // The count lives outside the object, because a test can't ask a destroyed browser whether it
    // is gone. Construction adds one and destruction takes one away, so after a replacement the
    // count tells whether the old browser was really deleted.
    explicit FakeBrowser (int& alive) : alive (alive) { ++alive; }
    ~FakeBrowser() override { --alive; }

    juce::Component& getComponent() override { return *this; }
    void goToURL (const juce::String& url) override { urls.add (url); }
    void evaluateJavascript (const juce::String& script) override { scripts.add (script); }
    void addUserScript (const juce::String& script) override { userScripts.add (script); }

    int& alive;
    juce::StringArray urls, scripts, userScripts;
};

juce::var object (std::initializer_list<std::pair<const char*, juce::var>> fields)
{
    // DynamicObject is reference counted: the var made at the end takes it over, and it is deleted
    // with the last var that refers to it.
    auto* made = new juce::DynamicObject();
    for (const auto& [name, value] : fields)
        made->setProperty (name, value);
    return juce::var (made);
}

struct WebViewFixture : ContainersFixture
{
    // The order matters: the layout has to exist before the view can be fetched by name, and the
    // factory has to be set before createBrowser, which calls it. Each test therefore starts with
    // one fake browser already in a 200 x 100 view.
    WebViewFixture()
    {
        load (R"(<webView name="web" styleName="plain" bounds="rx:0px, ry:0px, w:200px, h:100px"/>)");
        view = get<WebView> ("web");
        view->setBrowserFactory ([this] (const juce::WebBrowserComponent::Options&) {
            ++madeBrowsers;
            auto made = std::make_unique<FakeBrowser> (aliveBrowsers);
            // A plain pointer that owns nothing, taken before the unique_ptr is handed over. It
            // follows the newest browser: once createBrowser runs again it points at the second
            // one, and the first must no longer be reached through it.
            last = made.get();
            return made;
        });
        juce::WebBrowserComponent::Options options;
        view->createBrowser (options);
    }

    std::shared_ptr<WebView> view;
    FakeBrowser* last = nullptr;
    int aliveBrowsers = 0;
    int madeBrowsers = 0;
};
} // namespace

// In the data URL the text's own % becomes %25 and its # becomes %23. A bare # would start the
// fragment and cut the page off there, and a bare % could be read as the start of an escape. The
// log line keeps the HTML unescaped.
TEST_F (WebViewFixture, LoadHtmlEscapesIntoADataUrl)
{
    LogCapture log;
    view->loadHtml ("<p>50% #1 ok</p>");
    ASSERT_EQ (last->urls.size(), 1);
    EXPECT_EQ (last->urls[0], "data:text/html;charset=utf-8,%3Cp%3E50%25%20%231%20ok%3C%2Fp%3E");
    EXPECT_TRUE (last->decidePageLoad (last->urls[0])) << "the view's own HTML loads";
    EXPECT_EQ (log.linesWith ("[INFO").size(), 1);
    EXPECT_TRUE (log.linesWith ("[INFO")[0].contains ("<p>50% #1 ok</p>"));
}

// Follows the bounds through a fixed sequence, where each step relies on the state left by the one
// before: no page yet, shown, hidden, first page finished, hidden again and resized.
TEST_F (WebViewFixture, TheBrowserKeepsNoSizeUntilThePageLoadsAndHidesOffTheView)
{
    auto& browser = last->getComponent();
    EXPECT_EQ (browser.getParentComponent(), view.get());
    EXPECT_TRUE (static_cast<bool> (browser.getProperties()["ownsNativeFocus"]));
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int>()) << "the placeholder shows until the first page";
    // The width has to differ from the 200 of the layout, since JUCE calls resized only when the
    // size changes. Even then the browser stays empty while no page has loaded.
    view->setSize (220, 100);
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int>());

    view->setBrowserHidden (false);
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 0, 220, 100)) << "showing gives the bounds even before a page";
    view->setBrowserHidden (true);
    // Hiding moves the browser left of the view and shrinks it to nothing.
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (-10, 0, 0, 0));

    juce::StringArray finished;
    view->onPageFinishedLoading = [&finished] (const juce::String& url) { finished.add (url); };
    // The browser is still hidden from the step above when this event arrives, so the full bounds
    // checked below show that the first finished page overrides the hiding.
    last->emitEvent (WebView::pageFinishedEvent, object ({ { "url", "https://a.example/" } }));
    EXPECT_TRUE (view->isPageLoaded());
    EXPECT_EQ (view->getCurrentUrl(), "https://a.example/");
    EXPECT_EQ (finished, juce::StringArray ("https://a.example/"));
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 0, 220, 100)) << "the first page sizes the browser";
    last->emitEvent (WebView::pageFinishedEvent, object ({ { "other", 1 } }));
    EXPECT_EQ (view->getCurrentUrl(), "https://a.example/") << "an event without url changes nothing";
    EXPECT_EQ (finished.size(), 1);

    view->setBrowserHidden (true);
    view->setSize (240, 100);
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 0, 240, 100)) << "resizing ignores the hidden flag";
}

// The second event carries only canGoForward. The view fills in canGoBack from the first event, so
// the owner hears (true, false) and then (true, true), not (false, true).
TEST_F (WebViewFixture, TheNavigationStateKeepsWhatAnEventLeavesOut)
{
    std::vector<std::pair<bool, bool>> states;
    view->onNavigationStateChanged = [&states] (bool back, bool forward) { states.emplace_back (back, forward); };
    last->emitEvent (WebView::navigationStateEvent, object ({ { "canGoBack", true }, { "canGoForward", false } }));
    last->emitEvent (WebView::navigationStateEvent, object ({ { "canGoForward", true } }));
    ASSERT_EQ (states.size(), 2u);
    EXPECT_EQ (states[1], std::make_pair (true, true));
    // Both page scripts are handed over once per browser, the load script first; the events above
    // add no further ones.
    ASSERT_EQ (last->userScripts.size(), 2);
    EXPECT_EQ (last->userScripts[0], WebView::getPageLoadScript());
    EXPECT_EQ (last->userScripts[1], WebView::getNavigationStateScript());
}

// The scheme is compared without regard to case, and a data URL loads only as text/html: the
// text/plain one is refused. Three of the seven cases load.
TEST_F (WebViewFixture, WithoutAnOwnersDecisionOnlyHttpsAndTheViewsHtmlLoad)
{
    LogCapture log;
    struct Case
    {
        const char* url;
        bool loads;
    };
    const Case cases[] = { { "https://cloud.example/library", true },
                           { "HTTPS://cloud.example/", true },
                           { "data:text/html;charset=utf-8,%3cp%3e", true },
                           { "http://cloud.example/", false },
                           { "file:///etc/passwd", false },
                           { "javascript:alert(1)", false },
                           { "data:text/plain,x", false } };
    for (const auto& c : cases)
        EXPECT_EQ (last->decidePageLoad (c.url), c.loads) << c.url;
    // One warning for each of the four refused addresses, and none for those that load.
    EXPECT_EQ (log.linesWith ("[WARN").size(), 4);

    // The owner's answer replaces the built-in rule in both directions: this one accepts the http
    // address refused above and refuses an https address that would otherwise load.
    last->onPageAboutToLoad = [] (const juce::String& url) { return url.startsWith ("http://"); };
    EXPECT_TRUE (last->decidePageLoad ("http://cloud.example/")) << "the owner decides when it wants to";
    EXPECT_FALSE (last->decidePageLoad ("https://cloud.example/"));

    juce::StringArray failures;
    view->onPageLoadFailed = [&failures] (const juce::String& error) { failures.add (error); };
    log.clear();
    last->reportNetworkError ("Could not resolve host");
    EXPECT_EQ (failures, juce::StringArray ("Could not resolve host"));
    EXPECT_EQ (log.linesWith ("Web page failed to load: Could not resolve host").size(), 1);
}

// Two browsers made but one alive means the first was destroyed, and the child count shows that it
// also left the view.
TEST_F (WebViewFixture, ASecondBrowserReplacesTheFirst)
{
    ASSERT_EQ (aliveBrowsers, 1);
    juce::WebBrowserComponent::Options options;
    view->createBrowser (options);
    EXPECT_EQ (aliveBrowsers, 1) << "the first browser is gone";
    EXPECT_EQ (madeBrowsers, 2);
    EXPECT_EQ (view->getNumChildComponents(), 1);
    // JUCE leaves this option off by default. It is read from the caller's own object, so
    // createBrowser changes the options it is given.
    EXPECT_TRUE (options.keepsPageLoadedWhenBrowserIsHidden());
}

TEST_F (WebViewFixture, TheViewIsUnobscuredUntilAnotherComponentCoversACorner)
{
    parent.setBounds (0, 0, 400, 300);
    // The parent goes on the desktop and is made visible so that the view is really showing when
    // its corners are tested.
    parent.addToDesktop (0);
    parent.setVisible (true);
    EXPECT_TRUE (view->isUnobscured());
    juce::Component cover;
    // The cover spans 190 to 210 across and 90 to 110 down, so it overlaps just the bottom right
    // corner of the 200 x 100 view. One covered corner is enough.
    cover.setBounds (190, 90, 20, 20);
    tree->getRootComponent()->addAndMakeVisible (cover);
    EXPECT_FALSE (view->isUnobscured());
    tree->getRootComponent()->removeChildComponent (&cover);
    parent.removeFromDesktop();
}

// ---- the page scripts under node ----

namespace
{
/** Runs the script after a stub of the page (window, history, location, the bridge) and
    the driver, under node; returns what the driver prints. */
juce::String runUnderNode (const juce::String& script, bool navigationApi, const juce::String& driver)
{
    // window is the global object, so the script finds the same things with or without the prefix.
    // pushState drops the entries after the current one, as a browser does, while back and forward
    // fire popstate at once, so a driver needs no waiting.
    const auto stub = juce::String (R"JS(
var emitted = [];
var listeners = {};
var window = globalThis;
window.addEventListener = function (name, f) { (listeners[name] = listeners[name] || []).push(f); };
window.fire = function (name, event) { (listeners[name] || []).forEach(function (f) { f(event || {}); }); };
window.location = { href: "https://page.example/start" };
window.__JUCE__ = { backend: { emitEvent: function (name, payload) { emitted.push([name, payload]); } } };
var entries = [{ state: null }];
var index = 0;
var history = window.history = {
  get state() { return entries[index].state; },
  pushState: function (state) { entries = entries.slice(0, index + 1); entries.push({ state: state }); index++; },
  replaceState: function (state) { entries[index].state = state; },
  back: function () { index--; window.fire("popstate", { state: entries[index].state }); },
  forward: function () { index++; window.fire("popstate", { state: entries[index].state }); }
};
)JS") + (navigationApi ? R"JS(
var navListeners = [];
window.navigation = { canGoBack: false, canGoForward: false,
  addEventListener: function (name, f) { if (name === "currententrychange") navListeners.push(f); } };
)JS" : "");
    const auto file = juce::File::createTempFile (".js");
    // The stub has to come first because the script registers its listeners while it runs; the
    // driver then fires them, and the last line prints the collected events as one JSON array.
    file.replaceWithText (stub + script + "\n" + driver + "\nconsole.log(JSON.stringify(emitted));\n");
    juce::ChildProcess node;
    juce::String output;
    if (node.start (juce::StringArray { "node", file.getFullPathName() }))
    {
        // Reading lasts until node closes its output, so the ten seconds below only cover its
        // exit. JUCE captures the error stream too, so a script that throws shows its message in
        // the failed comparison.
        output = node.readAllProcessOutput().trim();
        node.waitForProcessToFinish (10000);
    }
    file.deleteFile();
    return output;
}

bool nodeIsAvailable()
{
    // A started process alone doesn't count; its output must also look like a version, such as
    // v20.
    juce::ChildProcess probe;
    return probe.start (juce::StringArray { "node", "--version" }) && probe.readAllProcessOutput().startsWith ("v");
}
} // namespace

TEST (WebViewScripts, ThePageLoadScriptReportsTheLoadedUrl)
{
    if (! nodeIsAvailable())
        GTEST_SKIP() << "node is not installed: the page scripts are not run";
    EXPECT_EQ (runUnderNode (WebView::getPageLoadScript(), false, "window.fire('load');"),
               R"([["__velmo__pageFinishedLoading",{"url":"https://page.example/start"}]])");
}

// Without the API, eight steps give eight reports. After two pushes the page is on entry 2 of 0 to
// 2; back leads to 1, where both directions are open. replaceState overwrites the state of entry 1
// but must not lose its number, or the back to 0 and the two forwards after it would be misjudged.
// The pushed 'b' shows that a state needn't be an object.
TEST (WebViewScripts, TheNavigationStateScriptReportsBackAndForward)
{
    if (! nodeIsAvailable())
        GTEST_SKIP() << "node is not installed: the page scripts are not run";
    const char* event = "__velmo__navigationStateChanged";
    // Spells one event exactly as JSON.stringify prints it. The results are compared as text, so
    // the order of the two keys counts.
    const auto state = [event] (bool back, bool forward) {
        return juce::String ("[\"") + event + "\",{\"canGoBack\":" + (back ? "true" : "false") + ",\"canGoForward\":"
               + (forward ? "true" : "false") + "}]";
    };
    // Without the Navigation API the script numbers the entries itself.
    EXPECT_EQ (runUnderNode (WebView::getNavigationStateScript(), false,
                             "window.fire('load'); history.pushState({a:1}); history.pushState('b'); history.back();"
                             "history.replaceState({c:1}); history.back(); history.forward(); history.forward();"),
               "[" + state (false, false) + "," + state (true, false) + "," + state (true, false) + "," + state (true, true) + ","
                   + state (true, true) + "," + state (false, true) + "," + state (true, true) + "," + state (true, false) + "]");
    // With it, the API's own answers on every entry change and on load.
    EXPECT_EQ (runUnderNode (WebView::getNavigationStateScript(), true,
                             "window.navigation.canGoBack = true; navListeners.forEach(function (f) { f(); });"
                             "window.navigation.canGoForward = true; window.fire('load');"),
               "[" + state (true, false) + "," + state (true, true) + "]");
    // Without the bridge nothing is sent and nothing breaks.
    EXPECT_EQ (runUnderNode (WebView::getNavigationStateScript(), false, "delete window.__JUCE__; window.fire('load');"), "[]");
}

TEST_F (WebViewFixture, ThePageCallsNativeFunctionsByNameAndEachCallIsAnsweredOnce)
{
    LogCapture log;
    juce::Array<juce::var> received;
    view->setNativeFunction ("echo", [&received] (const juce::Array<juce::var>& arguments, WebView::NativeFunctionCompletion done) {
        received = arguments;
        done (juce::var ("it's \"quoted\" \\ </script>"));
        // The completion is called twice on purpose: only the first answer may reach the page.
        done (juce::var ("a second answer"));
    });
    juce::Array<juce::var> params { 1, "a" };
    last->emitEvent (WebView::invokeEvent, object ({ { "name", "echo" }, { "params", params }, { "resultId", 7 } }));
    EXPECT_EQ (received, params);
    ASSERT_EQ (last->scripts.size(), 1) << "one answer per call";
    const auto& script = last->scripts[0];
    EXPECT_TRUE (script.startsWith ("window.__JUCE__.backend.emitByBackend(\"__juce__complete\", \"")) << script;
    EXPECT_TRUE (script.endsWith ("\");")) << script;
    // The page reads the payload from a JSON text.
    const auto argument = script.fromFirstOccurrenceOf ("\"__juce__complete\", ", false, false).upToLastOccurrenceOf (");", false, false);
    // The answer is quoted twice: the payload is JSON text inside a JavaScript string. fromString
    // undoes the outer string, which parse would reject because it accepts only objects and
    // arrays, and parse then reads the object. The quotes, backslash and closing tag must survive
    // both layers.
    const auto payload = juce::JSON::parse (juce::JSON::fromString (argument).toString());
    // The resultId of the call comes back as promiseId, which ties the answer to its call.
    EXPECT_EQ ((int) payload["promiseId"], 7);
    EXPECT_EQ (payload["result"].toString(), "it's \"quoted\" \\ </script>");

    last->emitEvent (WebView::invokeEvent, object ({ { "name", "nowhere" }, { "resultId", 8 } }));
    EXPECT_EQ (last->scripts.size(), 1) << "an unknown function gets no answer";
    EXPECT_EQ (log.linesWith ("the page called an unknown native function nowhere").size(), 1);

    // A refused address is logged without its query: it may carry a token.
    EXPECT_FALSE (last->decidePageLoad ("http://cloud.example/page?access_token=secret-1#frag"));
    EXPECT_EQ (log.linesWith ("Web page refused, only https pages load here: http://cloud.example/page").size(), 1);
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret")) << line;
}
