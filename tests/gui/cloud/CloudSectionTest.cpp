// The cloud section in the program over a booted simulated unit: signed out, the gear outline
// with the sign-in prompt, whose Login opens the account page once; signed in, the library
// page opened once with the token and kept while the section is left, hidden under a modal;
// the page's bridge (the token only on the page's own origin, a renewal through the unit, the
// renewed token handed to the page); signing out through the prompt.
#include "CloudSectionFixture.h"

#include "app/cloud/CloudProtocol.h"
#include "velmo_layout/TextLabel.h"

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;

namespace
{
bool near (juce::Colour colour, juce::uint32 argb, int tolerance = 6)
{
    const auto expected = juce::Colour (argb);
    return std::abs (colour.getRed() - expected.getRed()) <= tolerance && std::abs (colour.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (colour.getBlue() - expected.getBlue()) <= tolerance;
}

juce::String labelText (velmo::mvc::ViewController& screen, const char* name)
{
    auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (screen.getComponent (name));
    return label != nullptr ? label->getText() : juce::String ("(no label)");
}

int modalsNamed (velmo::mvc::ViewController& root, const juce::String& name)
{
    int count = 0;
    for (const auto& wrapper : root.getModalStack())
        if (wrapper->findChild (juce::Identifier (name)) != nullptr || wrapper->getIdentifier().toString() == name)
            ++count;
    return count;
}

TEST_F (CloudSectionProgram, SignedOutThePromptShowsOverTheGearAndLoginOpensTheAccountPageOnce)
{
    ASSERT_TRUE (boot());
    showSection (2);
    auto screen = cloudScreen();
    ASSERT_NE (screen, nullptr);
    ASSERT_TRUE (screen->isViewLoaded());
    EXPECT_EQ (sections()->getCurrentChild(), screen);
    auto shownPrompt = prompt();
    ASSERT_NE (shownPrompt, nullptr);
    EXPECT_TRUE (shownPrompt->isViewLoaded());
    EXPECT_TRUE (screen->getComponent ("gearBackgroundview")->isVisible());
    EXPECT_EQ (screen->getCurrentChild(), nullptr) << "no library page while nobody is signed in";
    EXPECT_TRUE (pages.empty());

    // The unit's type name in place of DEVICE_NAME.
    const auto typeName = subModel ("version")->get ("deviceTypeName").toString();
    ASSERT_TRUE (typeName.isNotEmpty());
    const auto message = "Please log in to link " + typeName + " with your Brantel account, and to access Malvor Cloud.";
    EXPECT_EQ (labelText (*shownPrompt, "settingsLoginMessage"), message);
    EXPECT_EQ (labelText (*shownPrompt, "titleLabel"), "MALVOR CLOUD");

    // Sizes and positions, then the picture: black, the gear's body, the white title, the blue button.
    EXPECT_EQ (boundsOf (*screen, "cloudView"), juce::Rectangle<int> (0, 48, 1064, 710));
    const auto gear = boundsOf (*screen, "gearOutlineImage");
    EXPECT_EQ (gear.getX(), 173);
    EXPECT_EQ (gear.getWidth(), 718);
    EXPECT_EQ (gear.getHeight(), 502);
    expectNear (boundsOf (*shownPrompt, "titleLabel"), { 319, 64, 426, 16 }, 1);
    expectNear (boundsOf (*shownPrompt, "settingsLoginMessage"), { 351, 90, 361, 64 }, 1);
    expectNear (boundsOf (*shownPrompt, "signupButton"), { 85, 644, 468, 34 }, 1);

    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "cloud-signed-out.png");
    const juce::Rectangle<int> section (0, 48, 1064, 710);
    EXPECT_TRUE (near (picture.getPixelAt (20, 100), 0xff000000)) << "black beside the gear";
    // The unit's body (#0a0a0a) and outline (#404040) between the prompt's lines and its Login
    // bar, whole above the bottom bar (which lies over the section's last 32 px): the picture's
    // box runs on under the bar, the drawing in it does not.
    const int barTop = 726;
    const juce::Rectangle<int> belowText (0, 160, 1064, barTop - 160);
    const auto body = areaIn (picture, belowText, [] (juce::Colour c) { return near (c, 0xff0a0a0a, 1) && c.getRed() > 4; });
    EXPECT_NEAR (body.getX(), gear.getX() + 34, 6) << body.toString();
    EXPECT_NEAR (body.getRight(), gear.getX() + 685, 6) << body.toString();
    EXPECT_NEAR (body.getY(), gear.getY() + 10, 4) << body.toString();
    EXPECT_NEAR (body.getBottom(), gear.getY() + 329, 4) << body.toString();
    const auto outline = areaIn (picture, belowText, [] (juce::Colour c) { return near (c, 0xff404040, 6); });
    EXPECT_LT (outline.getBottom(), 644) << "above the Login bar " << outline.toString();
    EXPECT_GT (outline.getY(), 154) << "below the message " << outline.toString();
    EXPECT_TRUE (areaIn (picture, { 0, 684, 1064, barTop - 684 }, [] (juce::Colour c) { return c.getBrightness() > 0.02f; }).isEmpty())
        << "nothing of the drawing by the bottom bar";
    const auto title = areaIn (picture, { 0, 48, 1064, 40 }, [] (juce::Colour c) { return c.getBrightness() > 0.8f; });
    EXPECT_FALSE (title.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (319, 62, 426, 20).contains (title)) << title.toString();
    const auto button = areaIn (picture, section, [] (juce::Colour c) { return near (c, 0xff1a3af8, 10); });
    expectNear (button, { 85, 644, 468, 34 }, 2);

    // Login, twice: the account page on sign-in, one settings window.
    auto root = program.getRoot();
    auto settingsBrowser = subModel ("deviceSettingsBrowser");
    settingsBrowser->set ("selectedSettingsSection", "midi");
    settingsBrowser->set ("selectedMyAccountScreen", 3);
    auto signupButton = shownPrompt->getComponent ("signupButton");
    ASSERT_NE (signupButton, nullptr);
    clickAt (centreOf (*signupButton));
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (settingsBrowser->get ("selectedSettingsSection").toString(), "myAccount");
    EXPECT_EQ ((int) settingsBrowser->get ("selectedMyAccountScreen"), 0);
    EXPECT_EQ (modalsNamed (*root, "modalSettingsViewController"), 1);
    shownPrompt->performAction ("goToSettings", {});
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (modalsNamed (*root, "modalSettingsViewController"), 1) << "the open settings are reused";

    // Signed in, the same action opens the profile.
    root->closeAllModals();
    stepTo (clock.now - start + 300.0);
    subModel ("cloud")->set ("loggedIn", true);
    shownPrompt->goToSettings();
    EXPECT_EQ ((int) settingsBrowser->get ("selectedMyAccountScreen"), 3);
    root->closeAllModals();
    subModel ("cloud")->set ("loggedIn", false);

    // A second appearance keeps the message as it is.
    showSection (0);
    showSection (2);
    ASSERT_TRUE (prompt()->isViewLoaded());
    EXPECT_EQ (labelText (*prompt(), "settingsLoginMessage"), message);
}

TEST_F (CloudSectionProgram, SignedInTheLibraryOpensOnceWithTheTokenAndIsKeptWhileTheSectionIsLeft)
{
    ASSERT_TRUE (boot());
    LogCapture log;
    signIn ("page-secret-1");
    showSection (2);
    auto screen = cloudScreen();
    ASSERT_NE (screen, nullptr);
    EXPECT_FALSE (prompt()->isViewLoaded());
    EXPECT_FALSE (screen->getComponent ("gearBackgroundview")->isVisible());
    auto view = webView();
    ASSERT_NE (view, nullptr);
    ASSERT_EQ (pages.size(), 1u);
    auto* page = pages[0];
    ASSERT_EQ (page->urls.size(), 1);
    const juce::URL opened (page->urls[0]);
    EXPECT_TRUE (page->urls[0].startsWith (juce::String (pageAddress) + "?")) << page->urls[0];
    EXPECT_EQ (opened.getParameterValues()[opened.getParameterNames().indexOf ("access_token")], "page-secret-1");
    EXPECT_EQ (opened.getParameterValues()[opened.getParameterNames().indexOf ("client_name")], velmo::malvor::cloud::protocol::clientName);
    EXPECT_EQ (log.linesWith ("Navigating Cloud WebView to URL: https://cloud.example/library").size(), 1);
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret")) << line;

    // The web view in its container, filling it: the library's 678 px below the top bar.
    const auto placed = [&] (velmo::layout::WebView& shown) {
        EXPECT_EQ (shown.getParentComponent()->getName(), "cloudBrowserView");
        EXPECT_EQ (shown.getProperties()["bounds"].toString(), "rx:0px, ry:0px, w:100%, h:100%");
        EXPECT_EQ (program.getWindow()->getLocalArea (shown.getParentComponent(), shown.getBounds()), juce::Rectangle<int> (0, 48, 1064, 678));
        EXPECT_EQ (shown.getProperties()["styleName"].toString(), "MVWebView");
        ASSERT_NE (shown.getComponentStyle(), nullptr);
        EXPECT_EQ (shown.getAltImage().getWidth(), 1064) << "the placeholder picture of the style";
    };
    placed (*view);
    EXPECT_EQ (CloudBrowserViewController::webViewZOrder, 1);

    // Until the page loads, the placeholder: N20 with the cloud picture over it.
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "cloud-library-placeholder.png");
    EXPECT_TRUE (near (picture.getPixelAt (8, 60), 0xff121212, 2));
    EXPECT_TRUE (near (picture.getPixelAt (532, 48 + 340), 0xff1e1e1e, 2));
    EXPECT_TRUE (near (picture.getPixelAt (1050, 48 + 670), 0xff121212, 2));

    // Leaving the section and coming back: the same web view, no second page load.
    showSection (0);
    EXPECT_FALSE (cloudScreen()->isViewLoaded());
    EXPECT_FALSE (view->isShowing());
    showSection (2);
    auto again = webView();
    EXPECT_EQ (again, view);
    ASSERT_NE (again, nullptr);
    placed (*again);
    EXPECT_EQ (pages.size(), 1u);
    EXPECT_EQ (page->urls.size(), 1);

    // A modal over the page hides the browser until it closes.
    page->finished (juce::String (pageAddress) + "?access_token=page-secret-1");
    stepTo (clock.now - start + 100.0);
    EXPECT_FALSE (view->isBrowserHidden());
    auto root = program.getRoot();
    auto settings = openSettings();
    ASSERT_NE (settings, nullptr);
    stepTo (clock.now - start + 100.0);
    EXPECT_TRUE (view->isBrowserHidden());
    root->closeAllModals();
    stepTo (clock.now - start + 300.0);
    EXPECT_TRUE (root->getModalStack().empty());
    EXPECT_FALSE (view->isBrowserHidden());

    // A window opened and closed while the section is off the screen leaves the browser shown.
    showSection (0);
    auto elsewhere = openSettings();
    ASSERT_NE (elsewhere, nullptr);
    stepTo (clock.now - start + 100.0);
    root->closeAllModals();
    stepTo (clock.now - start + 300.0);
    showSection (2);
    EXPECT_EQ (webView(), view);
    EXPECT_TRUE (view->isShowing());
    EXPECT_FALSE (view->isBrowserHidden());

    // A custom address takes effect at once, its token with it.
    velmo::malvor::common::getMainStateController()->getMainModel()->set ("customMVURL", "https://other.example/page");
    ASSERT_EQ (page->urls.size(), 2);
    EXPECT_TRUE (page->urls[1].startsWith ("https://other.example/page?access_token=page-secret-1")) << page->urls[1];
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret")) << line;
}

TEST_F (CloudSectionProgram, ThePageGetsTheTokenOnlyOnItsOriginAndRenewalsComeThroughTheUnit)
{
    ASSERT_TRUE (boot());
    LogCapture log;
    signIn ("bridge-secret-1");
    showSection (2);
    ASSERT_EQ (pages.size(), 1u);
    auto* page = pages[0];

    // The token only while the page is on the origin opened.
    EXPECT_EQ (page->call ("getToken"), juce::var (juce::String())) << "no page yet";
    page->finished ("https://cloud.example/library/presets?tab=mine");
    EXPECT_EQ (page->call ("getToken"), juce::var ("bridge-secret-1"));
    page->finished ("https://evil.example/library");
    EXPECT_EQ (page->call ("getToken"), juce::var (juce::String()));
    page->finished ("https://cloud.example.evil.test/");
    EXPECT_EQ (page->call ("getToken"), juce::var (juce::String()));
    page->finished ("HTTPS://CLOUD.EXAMPLE/library");
    EXPECT_EQ (page->call ("getToken"), juce::var ("bridge-secret-1"));
    EXPECT_EQ (log.linesWith ("getToken refused").size(), 3);

    // A renewal: the unit is asked; the page is told what happens next.
    const auto before = loginMessages().size();
    const auto answer = page->call ("refreshToken");
    EXPECT_EQ (answer["message"].toString(),
               "refreshToken received. If Token actually expired you'll get a new one shortly via the setAccessToken() call");
    EXPECT_EQ ((int) answer["code"], 0);
    ASSERT_TRUE (InProcessProgram::until ([&] { return loginMessages().size() == before + 1; }, 10000));
    EXPECT_EQ (loginMessages().back().action(), pb::MessageAction::READ);
    EXPECT_FALSE (loginMessages().back().has_request_id());

    // The unit's new login reaches the page as setAccessToken("..."), quotes and backslashes kept.
    const juce::String renewed ("renewed\"secret\\2");
    pb::CloudLoginMessage login;
    login.set_action (pb::MessageAction::CREATE);
    login.set_username ("ana@example.test");
    login.mutable_token()->set_access_token (renewed.toStdString());
    login.mutable_token()->set_refresh_token ("refresh-secret-3");
    login.mutable_token()->set_expires_in (3600);
    const auto scripts = page->scripts.size();
    unit->send (UnitFrame::of ((int) velmo::malvor::usb::MalvorMessageType::CloudLogin, login));
    ASSERT_GE (stepUntil ([&] { return page->scripts.size() > scripts; }, clock.now - start + 10000.0), 0.0);
    EXPECT_EQ (page->scripts[scripts], "setAccessToken(\"renewed\\\"secret\\\\2\");");
    EXPECT_EQ (page->call ("getToken"), juce::var (renewed)) << "the next request has the new token";
    EXPECT_EQ (CloudBrowserViewController::accessTokenScript ("a\nb</script>"), "setAccessToken(\"a\\nb</script>\");");

    // Off the origin, a renewal is kept from the page.
    page->finished ("https://evil.example/");
    const auto offOrigin = page->scripts.size();
    velmo::malvor::common::getMainStateController()->getMainModel(); // the unit is still here
    login.mutable_token()->set_access_token ("renewed-secret-4");
    unit->send (UnitFrame::of ((int) velmo::malvor::usb::MalvorMessageType::CloudLogin, login));
    ASSERT_GE (stepUntil ([&] { return environment()->getCredentials().getAccessToken() == "renewed-secret-4"; }, clock.now - start + 10000.0), 0.0);
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (page->scripts.size(), offOrigin);
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret")) << line;

    // Without a unit the page's calls still end: no token, nothing sent.
    page->finished (pageAddress);
    program.unplug (pathA);
    ASSERT_GE (stepUntil ([] { return velmo::malvor::common::getMainStateController() == nullptr; }, clock.now - start + 10000.0), 0.0);
    EXPECT_EQ (page->call ("getToken"), juce::var (juce::String()));
    EXPECT_EQ ((int) page->call ("refreshToken")["code"], 1);
}

TEST_F (CloudSectionProgram, WithoutAWebAddressNoPageOpensAndTheTokenStaysOutOfTheLog)
{
    ASSERT_TRUE (boot (""));
    LogCapture log;
    signIn ("nowhere-secret-1");
    showSection (2);
    ASSERT_NE (webView(), nullptr);
    ASSERT_EQ (pages.size(), 1u);
    EXPECT_TRUE (pages[0]->urls.isEmpty()) << pages[0]->urls.joinIntoString ("\n");
    EXPECT_EQ (log.linesWith ("Cloud WebView: the cloud page address cannot be opened").size(), 1);
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret")) << line;

    // The section says so in its own words, not with the bare placeholder of a page to come.
    EXPECT_FALSE (webView()->isVisible());
    EXPECT_TRUE (browser()->getComponent ("cloudPageUnavailableHeader")->isVisible());
}

TEST_F (CloudSectionProgram, APageThatCannotLoadGivesWayToTheSectionsMessageUntilItLoadsAgain)
{
    ASSERT_TRUE (boot());
    signIn ("page-secret-3");
    showSection (2);
    auto view = webView();
    ASSERT_NE (view, nullptr);
    ASSERT_EQ (pages.size(), 1u);
    auto* page = pages[0];
    auto page0 = browser();
    const auto shown = [&] (const char* name) { return page0->getComponent (name) != nullptr && page0->getComponent (name)->isVisible(); };
    EXPECT_TRUE (view->isVisible());
    EXPECT_FALSE (shown ("cloudPageUnavailableHeader"));

    // The browser finds no network: the web view gives way to the section's picture, heading
    // and advice, centred in the 678 px below the top bar.
    page->reportNetworkError ("Could not resolve host: cloud.example");
    stepTo (clock.now - start + 100.0);
    EXPECT_FALSE (view->isVisible());
    for (const char* name : { "cloudPageUnavailableImage", "cloudPageUnavailableHeader", "cloudPageUnavailableContent" })
        EXPECT_TRUE (shown (name)) << name;
    EXPECT_EQ (labelText (*page0, "cloudPageUnavailableHeader"), "Malvor Cloud cannot be shown right now");
    EXPECT_EQ (labelText (*page0, "cloudPageUnavailableContent"), "Check the computer's internet connection, then open this section again.");
    expectNear (boundsOf (*page0, "cloudPageUnavailableImage"), { 508, 48 + 258, 48, 48 }, 1);
    expectNear (boundsOf (*page0, "cloudPageUnavailableHeader"), { 232, 48 + 322, 600, 24 }, 1);

    auto picture = grab();
    keepPicture (picture, "cloud-page-unavailable.png");
    EXPECT_TRUE (near (picture.getPixelAt (532, 48 + 240), 0xff000000)) << "no placeholder picture";
    const auto heading = areaIn (picture, { 0, 48 + 318, 1064, 32 }, [] (juce::Colour c) { return c.getBrightness() > 0.8f; });
    EXPECT_NEAR (heading.getCentreX(), 532, 4) << heading.toString();
    const auto advice = areaIn (picture, { 0, 48 + 352, 1064, 24 }, [] (juce::Colour c) { return c.getBrightness() > 0.25f; });
    EXPECT_NEAR (advice.getCentreX(), 532, 4) << advice.toString();
    EXPECT_GT (advice.getWidth(), heading.getWidth());
    const auto cloud = areaIn (picture, { 480, 48 + 240, 104, 80 }, [] (juce::Colour c) { return c.getBrightness() > 0.25f; });
    EXPECT_TRUE (juce::Rectangle<int> (508, 48 + 258, 48, 48).contains (cloud)) << cloud.toString();
    EXPECT_FALSE (cloud.isEmpty());

    // Opening the section again opens the page again; once it has loaded, the page shows.
    showSection (0);
    showSection (2);
    EXPECT_EQ (page->urls.size(), 2);
    EXPECT_TRUE (webView()->isVisible());
    EXPECT_FALSE (shown ("cloudPageUnavailableHeader"));
    page->reportNetworkError ("Could not resolve host: cloud.example");
    EXPECT_FALSE (webView()->isVisible());
    page->finished (juce::String (pageAddress) + "?access_token=page-secret-3");
    EXPECT_TRUE (webView()->isVisible());
    EXPECT_FALSE (shown ("cloudPageUnavailableHeader"));
}

TEST_F (CloudSectionProgram, UnlinkingSignsOutTheUnitAndTheSectionShowsThePromptAgain)
{
    ASSERT_TRUE (boot());
    signIn ("unlink-secret-1");
    showSection (2);
    ASSERT_NE (webView(), nullptr);
    auto shownPrompt = prompt();
    ASSERT_NE (shownPrompt, nullptr);
    const auto before = loginMessages().size();
    shownPrompt->unlinkUser(); // the prompt's action, while its view is off the screen
    EXPECT_FALSE ((bool) subModel ("cloud")->get ("loggedIn"));
    EXPECT_TRUE (environment()->getCredentials().getAccessToken().isEmpty()) << "the tokens go too";
    ASSERT_TRUE (InProcessProgram::until ([&] { return loginMessages().size() == before + 1; }, 10000));
    EXPECT_EQ (loginMessages().back().action(), pb::MessageAction::DELETE);
    stepTo (clock.now - start + 100.0);
    EXPECT_TRUE (prompt()->isViewLoaded());
    EXPECT_FALSE (browser()->isViewLoaded()) << "the page goes off the screen; its web view is kept";
    EXPECT_TRUE (cloudScreen()->getComponent ("gearBackgroundview")->isVisible());

    // Another user signs in: the kept page is opened again with that user's token, not left
    // on the previous user's library.
    ASSERT_EQ (pages.size(), 1u);
    ASSERT_EQ (pages[0]->urls.size(), 1);
    subModel ("cloud")->set ("lastLoginEmail", "bo@example.test");
    signIn ("second-secret-2");
    stepTo (clock.now - start + 100.0);
    ASSERT_TRUE (browser()->isViewLoaded());
    EXPECT_EQ (pages.size(), 1u) << "the same web view";
    ASSERT_EQ (pages[0]->urls.size(), 2);
    EXPECT_TRUE (pages[0]->urls[1].contains ("access_token=second-secret-2")) << pages[0]->urls[1];
}
} // namespace
