// The account popup under the top bar's avatar over a booted simulated unit: the log-in prompt
// when signed out, the profile with its cut description and counts when signed in, the buttons
// leading to the account settings, Unlink following the internet and the unlink question.
// With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "TopBarProgram.h"

#include "app/cloud/Environment.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/UserProfileViewController.h"
#include "velmo_layout/MultiTextLabel.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Drives the avatar popup through the state it reads and writes: the "cloud" model and the stored
// credentials, the main model's "internetAvailable", and the settings browser model that its
// buttons change. A test boots to the top bar, sets that state, opens the popup by the avatar's
// action, then reads labels or performs actions. Opening and closing take effect through the
// message loop, so the helpers poll with InProcessProgram::until. The popup is looked up afresh on
// each call, which lets a null result mean closed. text, items and shown use that result unchecked
// and need an open popup.
struct UserProfileProgram : TopBarProgram
{
    // Null when there is no root or no such child. The same name also belongs to a component
    // inside the popup, the signed-in profile, which shown ("userProfileWindow") asks about.
    std::shared_ptr<UserProfileViewController> popup() const
    {
        auto root = program.getRoot();
        return root != nullptr ? std::dynamic_pointer_cast<UserProfileViewController> (root->findChild ("userProfileWindow")) : nullptr;
    }

    // Null when the avatar is missing or the top bar refuses the action. The outcome of the wait
    // is not reported here, so callers assert on the returned pointer before using it.
    std::shared_ptr<UserProfileViewController> openPopup()
    {
        auto avatar = topBar()->getComponent ("avatarButton");
        if (avatar == nullptr || ! topBar()->performAction ("selectSection", { avatar.get(), {} }))
            return nullptr;
        InProcessProgram::until ([&] { return popup() != nullptr && popup()->isViewAttached(); });
        drainMessageQueue();
        return popup();
    }

    // Does nothing but a first, immediately true check when no popup is open, so it can end a test
    // in either state.
    void closePopup()
    {
        if (auto shown = popup())
            shown->closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
        InProcessProgram::until ([&] { return popup() == nullptr; });
    }

    // Stores the profile first and raises "loggedIn" last, so whatever reacts to the flag already
    // finds the new data. The ASSERT leaves only this helper: the calling test goes on after a
    // failure. Calling it again while signed in replaces the data, but the flag keeps its value.
    void signIn (const juce::String& description, int followings = 0, int followers = 0)
    {
        auto* cloud = getMainStateController()->getCloudStateController();
        auto* environment = cloud != nullptr ? cloud->getEnvironment() : nullptr;
        ASSERT_NE (environment, nullptr);
        auto profile = std::make_unique<juce::DynamicObject>();
        profile->setProperty ("username", "ana");
        profile->setProperty ("description", description);
        profile->setProperty ("followings", followings);
        profile->setProperty ("followers", followers);
        profile->setProperty ("verified", true);
        // The var takes over the reference-counted object, which is why the unique_ptr releases it
        // instead of keeping it.
        environment->getCredentials().setUserDataFromJson (juce::var (profile.release()));
        subModel ("cloud")->set ("loggedIn", true);
    }

    // "(none)" tells a missing component, or one that is not a TextLabel, from a label whose text
    // is empty.
    juce::String text (const char* name) const
    {
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (popup()->getComponent (name));
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    // Joins the label's items with nothing between them, so a blank in the expected text has to
    // come from an item itself. A wrong name or type gives an empty string, not "(none)".
    juce::String items (const char* name) const
    {
        auto label = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (popup()->getComponent (name));
        juce::String joined;
        if (label != nullptr)
            for (const auto& item : label->getTextItems())
                joined << item.text;
        return joined;
    }

    // Reads the component's own visible flag; a hidden parent does not make this false.
    bool shown (const char* name) const
    {
        auto component = popup()->getComponent (name);
        return component != nullptr && component->isVisible();
    }

    // Reads the model and not the popup, so it still works once the popup has closed.
    juce::var settings (const char* property) const { return subModel ("deviceSettingsBrowser")->get (property); }
};

TEST (UserProfileBio, LineBreaksBecomeBlanksAndOnly129AndMoreCharactersAreCut)
{
    const juce::String a128 = juce::String::repeatedString ("a", 128);
    // Each line break becomes one blank and runs are not merged: the two breaks before "three"
    // leave two blanks.
    const struct { juce::String description, shown; } cases[] {
        { a128, a128 },
        { a128 + "b", juce::String::repeatedString ("a", 127) + "..." },
        { "one\ntwo\n\nthree", "one two  three" },
        { {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (UserProfileViewController::bioText (c.description), c.shown) << c.description.length();
    // The cut keeps 127 characters and adds three dots, so 129 characters come out as 130, longer
    // than the 128 that pass uncut.
    EXPECT_EQ (UserProfileViewController::bioText (a128 + "b").length(), 130);
}

TEST_F (UserProfileProgram, SignedOutThePromptNamesTheUnitAndLoginSelectsTheSignInScreen)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    subModel ("cloud")->set ("loggedIn", false);
    subModel ("version")->set ("deviceTypeName", "Malvor Stage");
    auto profile = openPopup();
    ASSERT_NE (profile, nullptr);

    EXPECT_TRUE (shown ("userProfilePlaceholder"));
    EXPECT_FALSE (shown ("userProfileWindow"));
    EXPECT_EQ (text ("needAnAccountLabel"), "Please log in to link Malvor Stage with your Brantel account.");
    EXPECT_EQ (text ("profileLoginButton"), "(none)") << "a button, not a label";
    // The cast to Button proves the component exists; text() above gives "(none)" for a missing
    // one as well.
    auto login = std::dynamic_pointer_cast<juce::Button> (profile->getComponent ("profileLoginButton"));
    ASSERT_NE (login, nullptr);
    EXPECT_EQ (login->getButtonText(), "Login");

    const auto placeholder = profile->getComponent ("userProfilePlaceholder");
    // The bounds are relative to the parent, so they are converted to window coordinates. The
    // right edge is 826 + 222 = 1048, and the top touches the 48 px top bar.
    EXPECT_EQ (program.getWindow()->getLocalArea (placeholder->getParentComponent(), placeholder->getBounds()),
               juce::Rectangle<int> (826, 48, 222, 288));

    // Both properties start at values other than the expected ones, so the checks below can pass
    // only if the action wrote them: "about" becomes "myAccount" and 3 becomes 0.
    subModel ("deviceSettingsBrowser")->set ("selectedSettingsSection", "about");
    subModel ("deviceSettingsBrowser")->set ("selectedMyAccountScreen", 3);
    EXPECT_TRUE (profile->performAction ("goToSettings", {}));
    ASSERT_TRUE (InProcessProgram::until ([&] { return popup() == nullptr; })) << "the popup closes at once";
    EXPECT_EQ (settings ("selectedSettingsSection").toString(), "myAccount");
    EXPECT_EQ ((int) settings ("selectedMyAccountScreen"), 0) << "SignIn";
}

TEST_F (UserProfileProgram, SignedInTheProfileShowsItsDetailsUnlinkFollowsTheInternetAndSigningOutClosesIt)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    // Offline before the popup opens, so the button's first state is tested here and its reaction
    // to a change further down.
    getMainStateController()->getMainModel()->set ("internetAvailable", false);
    signIn ("line one\nline two");
    auto profile = openPopup();
    ASSERT_NE (profile, nullptr);

    EXPECT_TRUE (shown ("userProfileWindow"));
    EXPECT_FALSE (shown ("userProfilePlaceholder"));
    EXPECT_TRUE (shown ("userVerifiedImage"));
    EXPECT_EQ (text ("usernameLabel"), "ana");
    EXPECT_EQ (text ("userBioLabel"), "line one line two");
    EXPECT_EQ (items ("followingsLabel"), "Following 0");
    EXPECT_EQ (items ("followersLabel"), "0 Followers");

    auto unlink = profile->getComponent ("profileUnlinkButton");
    ASSERT_NE (unlink, nullptr);
    EXPECT_FALSE (unlink->isEnabled()) << "offline";
    getMainStateController()->getMainModel()->set ("internetAvailable", true);
    // Checked with no message loop run in between: the button has to follow the model within the
    // set call.
    EXPECT_TRUE (unlink->isEnabled());

    // A fetched profile refreshes the popup.
    signIn (juce::String::repeatedString ("x", 129), 7, 12);
    // "loggedIn" was already true in the second signIn, so this notification is what makes the
    // open popup read the credentials again.
    program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("cloudUserProfileLoadedNotification"));
    drainMessageQueue();
    EXPECT_EQ (text ("userBioLabel"), juce::String::repeatedString ("x", 127) + "...");
    EXPECT_EQ (items ("followingsLabel"), "Following 7");
    EXPECT_EQ (items ("followersLabel"), "12 Followers");

    // Signing out while it is shown closes it.
    subModel ("cloud")->set ("loggedIn", false);
    ASSERT_TRUE (InProcessProgram::until ([&] { return popup() == nullptr; }));
}

TEST_F (UserProfileProgram, SettingsSelectsTheProfileScreenAndUnlinkAsksFirstThenSignsOut)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    getMainStateController()->getMainModel()->set ("internetAvailable", true);
    signIn ("bio");
    auto profile = openPopup();
    ASSERT_NE (profile, nullptr);
    // The same action as in the signed-out test, but here it must pick screen 3 instead of 0.
    EXPECT_TRUE (profile->performAction ("goToSettings", {}));
    ASSERT_TRUE (InProcessProgram::until ([&] { return popup() == nullptr; }));
    EXPECT_EQ ((int) settings ("selectedMyAccountScreen"), 3) << "ViewProfile";

    // Unlink: Cancel keeps the account, "Yes, I'm sure." signs it out and closes both.
    profile = openPopup();
    ASSERT_NE (profile, nullptr);
    // Looks the dialog up on each call, as popup() does, so null means that the question is gone.
    const auto question = [&] {
        auto root = program.getRoot();
        return root != nullptr ? std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (root->findChild ("modalView")) : nullptr;
    };
    EXPECT_TRUE (profile->performAction ("unlinkUser", {}));
    ASSERT_TRUE (InProcessProgram::until ([&] { return question() != nullptr && question()->isViewAttached(); }));
    auto cancel = std::dynamic_pointer_cast<juce::Button> (question()->getComponent ("cancelButton"));
    ASSERT_NE (cancel, nullptr);
    // triggerClick posts a message instead of clicking at once, hence the wait that follows.
    cancel->triggerClick();
    ASSERT_TRUE (InProcessProgram::until ([&] { return question() == nullptr; }));
    EXPECT_TRUE ((bool) subModel ("cloud")->get ("loggedIn"));

    // Cancel closes only the question, so the same popup is used to ask again.
    EXPECT_TRUE (profile->performAction ("unlinkUser", {}));
    ASSERT_TRUE (InProcessProgram::until ([&] { return question() != nullptr && question()->isViewAttached(); }));
    auto ok = std::dynamic_pointer_cast<juce::Button> (question()->getComponent ("okButton"));
    ASSERT_NE (ok, nullptr);
    EXPECT_EQ (ok->getButtonText(), "Yes, I'm sure.");
    ok->triggerClick();
    // Waits for both to go, because the question may close before the popup does; the flag is read
    // after that.
    ASSERT_TRUE (InProcessProgram::until ([&] { return question() == nullptr && popup() == nullptr; }));
    EXPECT_FALSE ((bool) subModel ("cloud")->get ("loggedIn"));
}

TEST_F (UserProfileProgram, TheScreenShowsTheSignedOutPopupUnderTheAvatar)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    subModel ("cloud")->set ("loggedIn", false);
    ASSERT_NE (openPopup(), nullptr);
    // The panel is found by its N30 fill: the grid section under it (whose bar is N30 too) is
    // not drawn; the top bar with the avatar is.
    if (auto main = screenOf<velmo::malvor::common::MainViewController> ("mainViewController"))
        if (auto sectionsArea = main->getComponent ("sectionsContainerView"))
            sectionsArea->setVisible (false);
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "userProfilePopup.png");
    // The searched area is larger than the panel on every side, so a panel too big or out of place
    // shows up as well. Only the exact fill colour counts, and the comparison allows 2 px for
    // blended edges.
    const auto panel = areaIn (picture, { 700, 40, 364, 320 }, [] (juce::Colour c) {
        return c.getRed() == 0x1e && c.getGreen() == 0x1e && c.getBlue() == 0x1e;
    });
    expectNear (panel, { 826, 48, 222, 288 }, 2);
    // The limit of 230 lets in slightly blended text pixels while leaving out the dark fill.
    const auto white = areaIn (picture, { 826, 150, 222, 120 }, [] (juce::Colour c) { return c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230; });
    EXPECT_FALSE (white.isEmpty()) << "the prompt and Login in white";
    closePopup();
}
} // namespace
