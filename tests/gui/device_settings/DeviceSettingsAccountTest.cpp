// The "My Account" section of the device settings window over a booted simulated unit, with
// the cloud stood in by our own server on 127.0.0.1: the page the browser model names and
// sign-in after a sign-out; signing in (refused, accepted, the unit told and asked for its
// backups, offline, already signed in, no secret in the log); the sign-up page's live checks
// and its request; one password reset at a time; the profile page; the profile editor's
// picture rules and its save chain; the sign-in page's places in the window. With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "DeviceSettingsFixture.h"

#include "app/cloud/DeploymentSettings.h"
#include "app/ui/settings/DeviceSettingsMyAccountEditProfileViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountPasswordResetViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountProfileViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountSigninViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountSignupViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedFileChooser.h"
#include "velmo_layout/DragAndDropFileTarget.h"

#include <future>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
using Answer = LocalHttpServer::Answer;
using Type = velmo::malvor::usb::MalvorMessageType;

// Both tokens and the password below contain the word "secret", so one search of the log for that
// word finds a leak of any of the three.
const char* const tokens = R"({"access_token":"access-secret-1","refresh_token":"refresh-secret-2","expires_in":3600})";
// At 17 characters it stays under the field's limit of 64 and is typed in full.
const juce::String password ("Password-secret-3");

// Builds the server's answer to a profile request; profileJson (2, 3) ends in
// "followings":2,"followers":3}. It names no picture, which is why the editor offers its add
// button.
std::string profileJson (int followings, int followers)
{
    return (R"({"username":"ana","email":"ana@example.test","description":"hi","verified":false,"followings":)" + juce::String (followings)
            + R"(,"followers":)" + juce::String (followers) + "}")
        .toStdString();
}

// Runs the account section against a local server. The tests fill a table of answers with
// answer(), open the section with openAccount(), and may go on to the profile with signedIn();
// afterwards they look at the pages, the model, the toasts, the server's requests and the
// simulated unit's frames. The table is shared with the server's script and guarded by
// answersLock. The cloud addresses and the file chooser factory are settings outside the fixture,
// so the destructor puts them back.
struct DeviceSettingsAccount : DeviceSettingsProgram
{
    DeviceSettingsAccount()
    {
        server.setScript ([this] (const LocalHttpServer::Request& request) {
            const std::lock_guard<std::mutex> held (answersLock);
            // Paths are compared by their ending, so the entries need no API prefix.
            // "user/profile" does not match ".../user/profile/image", because that path ends
            // differently.
            for (const auto& [path, answer] : answers)
                if (request.path().endsWith (path) && request.method == methods[path])
                    return answer;
            // A request without a prepared answer gets a 404, and is still there to be counted in
            // the server's requests.
            return Answer::of (404);
        });
        // Stored here and run later by the base fixture. It keeps the current deployment, then
        // points both API addresses of a copy at the local server and makes that copy current.
        beforeUnitComes = [this] {
            savedDeployment = velmo::malvor::cloud::DeploymentSettings::current();
            auto deployment = savedDeployment;
            deployment.apiAddress = server.baseUrl();
            deployment.secondaryApiAddress = server.baseUrl();
            velmo::malvor::cloud::DeploymentSettings::setCurrent (deployment);
            // Set last, as the sign that savedDeployment holds real settings. A test that ends
            // before this hook runs must not have its empty copy written back by the destructor.
            deploymentSet = true;
        };
        // The folder member has just a free name so far; the directory must exist before fileOf
        // writes into it.
        folder.createDirectory();
        // Shared between the test and the choosers the factory makes: the test sets the answer
        // here and reads back what was requested.
        chooser = std::make_shared<FileChooserScript>();
        DeviceSettingsMyAccountEditProfileViewController::setFileChooserFactory ([this] { return std::make_unique<ScriptedFileChooser> (chooser); });
    }

    ~DeviceSettingsAccount() override
    {
        // The factory captures this fixture, so it has to be replaced before the fixture is gone.
        DeviceSettingsMyAccountEditProfileViewController::setFileChooserFactory ({});
        folder.deleteRecursively();
        if (deploymentSet)
            velmo::malvor::cloud::DeploymentSettings::setCurrent (savedDeployment);
    }

    // Prepares the reply for a path, also in the middle of a test. A path holds one method at a
    // time: setting PUT for "user/profile" takes the place of an earlier GET, and a GET after that
    // is answered with 404.
    void answer (const juce::String& method, const juce::String& path, const Answer& reply)
    {
        // The script may be reading both tables for a request at this moment, and the pair of
        // entries has to change together.
        const std::lock_guard<std::mutex> held (answersLock);
        answers[path] = reply;
        methods[path] = method;
    }

    /** Boots online and opens the window on "My Account". */
    bool openAccount()
    {
        // The order counts: the window first, then the connection, then the wait for a page. The
        // first step that fails ends the chain, and the caller's assertion stops the test.
        return openOn ("myAccount") && goOnline (true) && settleUntil ([&] { return accountPage() != nullptr; });
    }

    std::shared_ptr<DeviceSettingsMyAccountViewController> container() const { return page<DeviceSettingsMyAccountViewController>(); }

    template <typename Page = velmo::mvc::ViewController>
    std::shared_ptr<Page> accountPage() const
    {
        // Null has two meanings here: the section is not shown, or its current page is of another
        // type. With the default type, whichever page is current is returned.
        auto section = container();
        return section != nullptr ? std::dynamic_pointer_cast<Page> (section->getCurrentChild()) : nullptr;
    }

    template <typename Page>
    bool shows() const
    {
        // A page can be the current one before its view is attached, so both are required.
        auto shown = accountPage<Page>();
        return shown != nullptr && shown->isViewAttached();
    }

    void selectScreen (int value)
    {
        browserModel()->set ("selectedMyAccountScreen", value);
        // stepTo takes a time counted from the start, so the present time is added to make a
        // relative step: at 1200 this runs on to 1250.
        stepTo (clock.now - start + 50.0);
    }

    int selectedScreen() const { return (int) browserModel()->get ("selectedMyAccountScreen"); }

    /** Types the text at the end of the editor, as the keyboard does (the editor's limit
        applies); the editor reports the change on the next loop turn. */
    void type (velmo::mvc::ViewController& screen, const char* editor, const juce::String& text, bool replacing = false)
    {
        auto field = widgetOf<juce::TextEditor> (screen, editor);
        // A fatal assertion leaves this helper but not the test that called it; the test runs on
        // with the field unchanged.
        ASSERT_NE (field, nullptr) << editor;
        if (replacing)
            field->selectAll();
        else
            field->moveCaretToEnd();
        field->insertTextAtCaret (text);
        stepTo (clock.now - start + 30.0);
    }

    // An empty text clears the field, since the selection is replaced by nothing.
    void retype (velmo::mvc::ViewController& screen, const char* editor, const juce::String& text) { type (screen, editor, text, true); }

    void pressReturn (velmo::mvc::ViewController& screen, const char* editor)
    {
        auto field = widgetOf<juce::TextEditor> (screen, editor);
        ASSERT_NE (field, nullptr) << editor;
        // The key goes directly to the editor, so the field needs no keyboard focus.
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        stepTo (clock.now - start + 30.0);
    }

    static bool enabled (velmo::mvc::ViewController& screen, const char* name)
    {
        // A component that is not found counts as disabled, so a false result alone does not prove
        // that the control exists.
        auto component = componentOf (screen, name);
        return component != nullptr && component->isEnabled();
    }

    /** The toasts as "title: message", a warning's with " (warning)", emptying the queue. */
    juce::StringArray takeCloudToasts()
    {
        juce::StringArray texts;
        auto* toasts = program.getManager().getToastMessageManager();
        // Taking the toasts out means that each call reports just those shown since the last one.
        // Without a toast manager the list is empty.
        while (toasts != nullptr && toasts->getNumToastMessages() > 0)
        {
            auto toast = toasts->takeNextToastMessage();
            texts.add (toast->getIdentifier() + ": " + toast->getMessage() + (toast->getLevel() == 1 ? " (warning)" : ""));
        }
        return texts;
    }

    size_t requestsTo (const juce::String& method, const juce::String& path) const
    {
        size_t count = 0;
        // Counts what arrived, whatever the answer was. A "user/profile" count leaves out
        // "user/profile/image", as the path's ending decides.
        for (const auto& request : server.requests())
            count += request.method == method && request.path().endsWith (path) ? 1 : 0;
        return count;
    }

    /** The unit's frames of the type sent from the index on. */
    std::vector<SimulatedUnit::ReceivedFrame> framesFrom (size_t first, Type::Enum type) const
    {
        std::vector<SimulatedUnit::ReceivedFrame> found;
        // Works on one copy of the list, so frames that arrive meanwhile do not disturb the loop.
        // The first index is the list's size noted before the action under test, which leaves out
        // the frames from booting.
        const auto all = unit->frames();
        for (auto i = first; i < all.size(); ++i)
            if (all[i].frame.type == (int) type)
                found.push_back (all[i]);
        return found;
    }

    /** Opens the section with the sign-in page's fields filled; null when it does not show. */
    std::shared_ptr<DeviceSettingsMyAccountSigninViewController> openFilledSignIn()
    {
        // When the section does not open, the page is not asked for and null is returned.
        auto signin = openAccount() ? accountPage<DeviceSettingsMyAccountSigninViewController>() : nullptr;
        if (signin != nullptr)
        {
            type (*signin, "emailTextEditor", "ana@example.test");
            type (*signin, "passwordTextEditor", password);
        }
        return signin;
    }

    /** Signs in through the page: address, password and the login button. */
    void signInThroughThePage()
    {
        auto signin = accountPage<DeviceSettingsMyAccountSigninViewController>();
        ASSERT_NE (signin, nullptr);
        // Replaces what is in the fields, because earlier steps may have left text there that
        // would otherwise be added to.
        retype (*signin, "emailTextEditor", "ana@example.test");
        retype (*signin, "passwordTextEditor", password);
        click (*componentOf (*signin, "loginButton"));
    }

    std::shared_ptr<DeviceSettingsMyAccountEditProfileViewController> editor() const
    {
        // The editor is looked for under the root view and not in the account section. Null also
        // tells the tests that it has been closed.
        auto root = program.getRoot();
        return root != nullptr
                   ? std::dynamic_pointer_cast<DeviceSettingsMyAccountEditProfileViewController> (root->findChild ("deviceSettingsMyAccountEditProfileView"))
                   : nullptr;
    }

    /** Signed in with that profile, its page shown. */
    bool signedIn (int followings = 2, int followers = 3)
    {
        // Both answers must be ready before the login button is pressed, because the profile is
        // fetched right after the sign-in. An earlier refusal set for "user/signin" is replaced
        // here.
        answer ("POST", "user/signin", Answer::of (200, tokens));
        answer ("GET", "user/profile", Answer::of (200, profileJson (followings, followers)));
        signInThroughThePage();
        return settleUntil ([&] { return shows<DeviceSettingsMyAccountProfileViewController>(); });
    }

    juce::File fileOf (const juce::String& name, juce::int64 size) const
    {
        auto file = folder.getChildFile (name);
        // The content is zero bytes and no real picture: these tests need a name and an exact
        // size. Using a name again overwrites the file.
        juce::MemoryBlock bytes ((size_t) size, true);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    LocalHttpServer server;
    std::mutex answersLock;
    std::map<juce::String, Answer> answers;
    // The method that goes with each path in answers; the two maps are filled together.
    std::map<juce::String, juce::String> methods;
    // Holds the settings to put back, but only once deploymentSet is true.
    velmo::malvor::cloud::DeploymentSettings savedDeployment;
    bool deploymentSet = false;
    std::shared_ptr<FileChooserScript> chooser;
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("accountPictures", {});
};

TEST_F (DeviceSettingsAccount, TheSectionShowsTheNamedPageAndSignInAfterASignOut)
{
    ASSERT_TRUE (openAccount());
    EXPECT_TRUE (shows<DeviceSettingsMyAccountSigninViewController>()) << "the default";

    // The values run through the other pages before coming back to 0, so sign-in is seen to be
    // selected and not just left over from the start. The refused 9 follows 0, so the page that
    // must stay is sign-in.
    const struct
    {
        int value;
        const char* shown;
    } cases[] { { 1, "deviceSettingsMyAccountSignupViewController" }, { 2, "deviceSettingsMyAccountPasswordResetViewController" },
                { 3, "deviceSettingsMyAccountProfileViewController" }, { 0, "deviceSettingsMyAccountSigninViewController" },
                // No screen: the property refuses it, and sign-in stays.
                { 9, "deviceSettingsMyAccountSigninViewController" } };
    for (const auto& c : cases)
    {
        // A fresh capture for each case, so the refusal's line is counted once for 9 and not at
        // all for the others.
        LogCapture log;
        selectScreen (c.value);
        EXPECT_EQ (log.count ("ENUM PROPERTY SET TO UNALLOWED VALUE 9"), c.value == 9 ? 1 : 0) << c.value;
        ASSERT_NE (accountPage(), nullptr) << c.value;
        EXPECT_EQ (accountPage()->getIdentifier().toString(), juce::String (c.shown)) << c.value;
        EXPECT_TRUE (accountPage()->isViewAttached()) << c.value;
    }

    // The same value again keeps the page and its view.
    selectScreen (3);
    // Holding the pointer keeps this page alive, so a newly built page could not turn up at the
    // same address and pass for it.
    const auto profile = accountPage();
    const auto title = componentOf (*profile, "titleLabel");
    selectScreen (3);
    EXPECT_EQ (accountPage(), profile);
    EXPECT_EQ (componentOf (*profile, "titleLabel"), title);

    // Signing in changes nothing here; signing out anywhere brings back sign-in.
    subModel ("cloud")->set ("loggedIn", true);
    stepTo (clock.now - start + 50.0);
    EXPECT_EQ (accountPage(), profile);
    subModel ("cloud")->set ("loggedIn", false);
    ASSERT_TRUE (settleUntil ([&] { return shows<DeviceSettingsMyAccountSigninViewController>(); }));
    // The selection in the model has to follow too; otherwise it would still name the profile
    // while sign-in is shown.
    EXPECT_EQ (selectedScreen(), 0);
}

TEST_F (DeviceSettingsAccount, SigningInIsRefusedThenAcceptedAndTheUnitIsToldWithoutASecretInTheLog)
{
    ASSERT_TRUE (openAccount());
    // Starts before anything is typed and lasts to the end of the test, so the last loop covers
    // the refusal, the sign-in and the second attempt.
    LogCapture log;
    auto signin = accountPage<DeviceSettingsMyAccountSigninViewController>();
    ASSERT_NE (signin, nullptr);
    EXPECT_FALSE (enabled (*signin, "loginButton"));
    type (*signin, "emailTextEditor", "ana@example.test");
    EXPECT_FALSE (enabled (*signin, "loginButton")) << "no password yet";
    // 70 characters are put in and 64 remain.
    type (*signin, "passwordTextEditor", juce::String::repeatedString ("x", 70));
    EXPECT_EQ (widgetOf<juce::TextEditor> (*signin, "passwordTextEditor")->getText().length(), 64);
    EXPECT_TRUE (enabled (*signin, "loginButton"));

    // Refused: the server's message in the log and a warning toast, the button usable again.
    answer ("POST", "user/signin", Answer::of (401, R"({"message":"Wrong credentials"})"));
    signInThroughThePage();
    ASSERT_TRUE (settleUntil ([&] { return ! log.linesWith ("SIGNIN UNAUTHORIZED: ").isEmpty(); }));
    // Takes the message out of the log line, from behind the prefix to the last " {". A line
    // "SIGNIN UNAUTHORIZED: abc {x}" gives "abc". The toast must then carry the same words.
    const auto refusal = log.linesWith ("SIGNIN UNAUTHORIZED: ")[0].fromFirstOccurrenceOf ("SIGNIN UNAUTHORIZED: ", false, false).upToLastOccurrenceOf (" {", false, false);
    EXPECT_FALSE (refusal.isEmpty());
    stepTo (clock.now - start + 50.0);
    // Comparing the joined text demands exactly one toast, and a failure prints every toast there
    // was.
    EXPECT_EQ (takeCloudToasts().joinIntoString (" | "), juce::StringArray ({ "CloudAPI: " + refusal + " (warning)" }).joinIntoString (" | "));
    EXPECT_TRUE (enabled (*signin, "loginButton"));
    EXPECT_FALSE (isShown (*signin, "cloudApiCallSpinner"));
    EXPECT_EQ ((bool) subModel ("cloud")->get ("loggedIn"), false);

    // Accepted: signed in, the unit told, then asked for its cloud backups; the profile follows.
    const auto before = unit->frames().size();
    ASSERT_TRUE (signedIn());
    EXPECT_TRUE (takeCloudToasts().contains ("CloudAPI: Login successful."));
    EXPECT_EQ (subModel ("cloud")->get ("lastLoginEmail").toString(), "ana@example.test");
    // The backup request is expected last, so once it is here the login frame must be in the list
    // as well.
    ASSERT_TRUE (unit->waitUntil ([&] { return ! framesFrom (before, Type::CloudBackup).empty(); }));
    const auto logins = framesFrom (before, Type::CloudLogin);
    const auto backups = framesFrom (before, Type::CloudBackup);
    ASSERT_EQ (logins.size(), 1u);
    EXPECT_EQ (logins[0].frame.parsed<pb::CloudLoginMessage>().token().access_token(), "access-secret-1");
    ASSERT_EQ (backups.size(), 1u);
    const auto backup = backups[0].frame.parsed<pb::CloudBackupMessage>();
    EXPECT_EQ (backup.action(), pb::MessageAction::READ);
    EXPECT_EQ (backup.backups_size(), 0);
    EXPECT_FALSE (backup.has_request_id());
    // One copy serves both searches, because iterators can be compared only within the same list.
    const auto all = unit->frames();
    const auto loginAt = std::find_if (all.begin() + (long) before, all.end(), [] (const auto& f) { return f.frame.type == (int) Type::CloudLogin; });
    const auto backupAt = std::find_if (all.begin() + (long) before, all.end(), [] (const auto& f) { return f.frame.type == (int) Type::CloudBackup; });
    EXPECT_LT (loginAt, backupAt) << "the login state first";

    // Signed in already: the sign-in page sends nothing.
    selectScreen (0);
    ASSERT_TRUE (settleUntil ([&] { return shows<DeviceSettingsMyAccountSigninViewController>(); }));
    // Noted after the profile was fetched, so that a request from the second attempt would raise
    // it.
    const auto sent = server.requests().size();
    signInThroughThePage();
    // Leaves time for a request that should not be sent to reach the server before the count is
    // compared.
    stepTo (clock.now - start + 200.0);
    EXPECT_EQ (log.linesWith ("USER CANNOT SIGNIN!").size(), 1);
    EXPECT_EQ (server.requests().size(), sent);

    // Goes through every line captured since the page was opened; the tokens and the password
    // would each show up through the word "secret".
    for (const auto& line : log.lines())
        EXPECT_FALSE (line.contains ("secret")) << line;
}

TEST_F (DeviceSettingsAccount, OfflineTheSignInPageShowsTheBoxAndTakesNoInput)
{
    auto signin = openFilledSignIn();
    ASSERT_NE (signin, nullptr);
    const char* const controls[] { "emailTextEditor", "passwordTextEditor", "showHidePasswordButton", "forgotButton", "loginButton", "signupButton" };
    // Offline comes first, so the return to online also shows that the box goes away and the
    // controls come back. Both fields are filled, as an empty one would keep the login button off
    // even when online.
    for (const bool online : { false, true })
    {
        SCOPED_TRACE (online ? "online" : "offline");
        ASSERT_TRUE (goOnline (online));
        EXPECT_EQ (isShown (*signin, "connectionStatusOffView"), ! online);
        EXPECT_EQ (isShown (*signin, "settingsLoginMessage"), online);
        for (const auto* name : controls)
            EXPECT_EQ (enabled (*signin, name), online) << name;
    }
    EXPECT_EQ (textOf (*signin, "settingsLoginMessage"),
               "Please log in to link Pentar Malvor with your Brantel account, and to access Malvor Cloud.");

    // The password shown and hidden again; the links lead to their pages.
    auto show = widgetOf<juce::Button> (*signin, "showHidePasswordButton");
    click (*show);
    // Character 0 means that the text is shown as typed; 0x2022, further down, is the bullet that
    // hides it.
    EXPECT_EQ (widgetOf<juce::TextEditor> (*signin, "passwordTextEditor")->getPasswordCharacter(), 0);
    EXPECT_EQ (show->getButtonText(), "HIDE");
    click (*show);
    EXPECT_EQ (widgetOf<juce::TextEditor> (*signin, "passwordTextEditor")->getPasswordCharacter(), (juce::juce_wchar) 0x2022);
    EXPECT_EQ (show->getButtonText(), "SHOW");
    click (*componentOf (*signin, "forgotButton"));
    EXPECT_EQ (selectedScreen(), 2);
    selectScreen (0);
    // The page is asked for again, because the section went through another page in between.
    click (*componentOf (*accountPage(), "signupButton"));
    EXPECT_EQ (selectedScreen(), 1);
}

TEST_F (DeviceSettingsAccount, TheSignUpPageChecksEachFieldAsTheUserTypesAndSignsUp)
{
    ASSERT_TRUE (openAccount());
    selectScreen (1);
    auto signup = accountPage<DeviceSettingsMyAccountSignupViewController>();
    ASSERT_NE (signup, nullptr);

    // Sums up a mark in one word. Hidden is checked first, then an enabled mark counts as met and
    // a disabled one as unmet.
    const auto mark = [&] (const char* name) {
        return ! isShown (*signup, name) ? juce::String ("hidden") : enabled (*signup, name) ? juce::String ("met") : juce::String ("unmet");
    };
    // The rows sit on the limits. A user name of 3 or 34 characters fails while 4 and 33 pass; a
    // leading digit or a space fails too. The long address has 2 + 250 + 3 = 255 characters. "abc
    // defgh" has 9 characters and still fails the length mark because of its space. An empty field
    // hides its marks.
    const struct
    {
        const char* editor;
        juce::String text;
        const char* marks[3];
        const char* expected[3];
    } cases[] {
        { "usernameTextEditor", "abc", { "usernameValidCheckMarkImage" }, { "unmet" } },
        { "usernameTextEditor", "1abc", { "usernameValidCheckMarkImage" }, { "unmet" } },
        { "usernameTextEditor", "ab cd", { "usernameValidCheckMarkImage" }, { "unmet" } },
        { "usernameTextEditor", juce::String::repeatedString ("a", 34), { "usernameValidCheckMarkImage" }, { "unmet" } },
        { "usernameTextEditor", "abcd", { "usernameValidCheckMarkImage" }, { "met" } },
        { "usernameTextEditor", juce::String::repeatedString ("a", 33), { "usernameValidCheckMarkImage" }, { "met" } },
        { "usernameTextEditor", "", { "usernameValidCheckMarkImage" }, { "hidden" } },
        { "emailTextEditor", "a@b", { "emailValidCheckMarkImage" }, { "unmet" } },
        { "emailTextEditor", "a@" + juce::String::repeatedString ("b", 250) + ".de", { "emailValidCheckMarkImage" }, { "unmet" } },
        { "emailTextEditor", "ana@example.test", { "emailValidCheckMarkImage" }, { "met" } },
        { "passwordTextEditor", "abcdefgh", { "password8CharsValidCheckMarkImage", "password1CapsValidCheckMarkImage", "password1NumValidCheckMarkImage" },
          { "met", "unmet", "unmet" } },
        { "passwordTextEditor", "abc defgh", { "password8CharsValidCheckMarkImage", "password1CapsValidLabel", "password1NumValidLabel" },
          { "unmet", "unmet", "unmet" } },
        { "passwordTextEditor", "Abcdefg1", { "password8CharsValidLabel", "password1CapsValidCheckMarkImage", "password1NumValidCheckMarkImage" },
          { "met", "met", "met" } },
        { "passwordTextEditor", "", { "password8CharsValidCheckMarkImage", "password1CapsValidLabel", "password1NumValidCheckMarkImage" },
          { "hidden", "hidden", "hidden" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.editor) + " \"" + c.text + "\"");
        retype (*signup, c.editor, c.text);
        // Rows with fewer than three marks leave the rest null, which ends the loop early.
        for (int i = 0; i < 3 && c.marks[i] != nullptr; ++i)
            EXPECT_EQ (mark (c.marks[i]), juce::String (c.expected[i])) << c.marks[i];
        // In every row at least one of the three fields is empty, so the button has to stay off,
        // even where the row's own field is fine.
        EXPECT_FALSE (enabled (*signup, "signupButton"));
    }

    // Everything met: the request carries the fields, success shows sign-in.
    retype (*signup, "usernameTextEditor", "ana1");
    retype (*signup, "passwordTextEditor", "Abcdefg1");
    ASSERT_TRUE (enabled (*signup, "signupButton"));
    // The switch shows the stored opt-in and turns it over.
    const bool accepted = (bool) subModel ("cloud")->get ("signupNewsOffersAccepted");
    EXPECT_EQ (switchState (*signup, "acceptNewsOffersSwitch"), accepted);
    click (*componentOf (*signup, "acceptNewsOffersSwitch"));
    EXPECT_EQ ((bool) subModel ("cloud")->get ("signupNewsOffersAccepted"), ! accepted);
    EXPECT_EQ (switchState (*signup, "acceptNewsOffersSwitch"), ! accepted);
    answer ("POST", "user/signup", Answer::of (201, "{}"));
    click (*componentOf (*signup, "signupButton"));
    ASSERT_TRUE (settleUntil ([&] { return shows<DeviceSettingsMyAccountSigninViewController>(); }));
    EXPECT_TRUE (takeCloudToasts().contains ("CloudAPI: signup successful."));
    ASSERT_EQ (requestsTo ("POST", "user/signup"), 1u);
    // The sign-up is the latest request at this point, so its body is the last one.
    const auto body = juce::JSON::parse (server.requests().back().bodyText());
    EXPECT_EQ (body["username"].toString(), "ana1");
    EXPECT_EQ (body["email"].toString(), "ana@example.test");
    EXPECT_EQ ((bool) body["newsletter_opt_in"], ! accepted);

    // Signed in, a sign-up sends nothing and leaves no spinner running.
    subModel ("cloud")->set ("loggedIn", true);
    selectScreen (1);
    ASSERT_TRUE (settleUntil ([&] { return shows<DeviceSettingsMyAccountSignupViewController>(); }));
    LogCapture log;
    // Called directly and not through the button, so it is the method's own check that has to stop
    // the request.
    signup->signup();
    stepTo (clock.now - start + 200.0);
    EXPECT_FALSE (isShown (*signup, "cloudApiCallSpinner"));
    EXPECT_EQ (requestsTo ("POST", "user/signup"), 1u);
    EXPECT_EQ (log.linesWith ("USER CANNOT SIGN UP").size(), 1);
}

TEST_F (DeviceSettingsAccount, AResetRequestRunsOnceWhateverIsPressedMeanwhileAndALateAnswerFindsNoPage)
{
    ASSERT_TRUE (openAccount());
    selectScreen (2);
    auto reset = accountPage<DeviceSettingsMyAccountPasswordResetViewController>();
    ASSERT_NE (reset, nullptr);
    type (*reset, "emailTextEditor", "ana@example.test");

    std::promise<void> release;
    // The server keeps this answer back until the promise is fulfilled, so the request stays open
    // for as long as the test wants.
    auto held = Answer::of (200, "{}");
    held.hold = release.get_future().share();
    answer ("POST", "user/password/reset", held);
    pressReturn (*reset, "emailTextEditor");
    // The further presses must fall into the running request, so its arrival at the server is
    // awaited first.
    ASSERT_TRUE (settleUntil ([&] { return requestsTo ("POST", "user/password/reset") == 1; }));
    EXPECT_TRUE (isShown (*reset, "cloudApiCallSpinner"));
    EXPECT_FALSE (enabled (*reset, "passwordResetSubmitButton"));
    // Tries both ways in: the return key in the field and the action by its name.
    pressReturn (*reset, "emailTextEditor");
    reset->performAction ("passwordResetSubmit", {});
    release.set_value();
    ASSERT_TRUE (settleUntil ([&] { return ! isShown (*reset, "cloudApiCallSpinner"); }));
    // Gives a second request, had one been queued behind the first, time to arrive before the
    // count.
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (requestsTo ("POST", "user/password/reset"), 1u);
    // The address travels under the name "username".
    EXPECT_EQ (juce::JSON::parse (server.requests().back().bodyText())["username"].toString(), "ana@example.test");
    EXPECT_EQ (takeCloudToasts().joinIntoString (" | "), juce::StringArray ({ "CloudAPI: e-mail sent." }).joinIntoString (" | "));

    // An answer that comes after the page was left does nothing.
    std::promise<void> late;
    // A failure is used because handling it would leave a trace: a toast that the check at the end
    // would find.
    auto failure = Answer::of (500, R"({"message":"down"})");
    failure.hold = late.get_future().share();
    answer ("POST", "user/password/reset", failure);
    pressReturn (*reset, "emailTextEditor");
    ASSERT_TRUE (settleUntil ([&] { return requestsTo ("POST", "user/password/reset") == 2; }));
    selectScreen (0);
    late.set_value();
    // Asks for as many answers as there were requests, so the late one has really gone out. The
    // step after it lets the program take it in before the toasts are read.
    ASSERT_TRUE (server.waitForAnswers (server.requests().size()));
    stepTo (clock.now - start + 300.0);
    EXPECT_TRUE (takeCloudToasts().isEmpty());
}

TEST_F (DeviceSettingsAccount, TheProfilePageShowsTheCountsFollowsTheInternetAndUnlinks)
{
    ASSERT_TRUE (openAccount());
    // Zero for both counts, the case in which a label might be left empty.
    ASSERT_TRUE (signedIn (0, 0));
    auto profile = accountPage<DeviceSettingsMyAccountProfileViewController>();
    // The label is made of several pieces of text, which are joined here to be compared as one. A
    // missing label gives an empty text and fails the comparison.
    const auto runs = [&] (const char* name) {
        juce::String text;
        if (auto label = widgetOf<velmo::layout::MultiTextLabel> (*profile, name))
            for (const auto& item : label->getTextItems())
                text << item.text;
        return text;
    };
    EXPECT_EQ (runs ("followingsLabel"), "Following 0");
    EXPECT_EQ (runs ("followersLabel"), "0 Followers");
    EXPECT_EQ (textOf (*profile, "usernameLabel"), "ana");
    EXPECT_EQ (textOf (*profile, "linkedLabel"), "Device linked to ana@example.test");
    EXPECT_FALSE (isShown (*profile, "userVerifiedImage"));

    // Ends online, because the unlink button pressed next is shown only then.
    for (const bool online : { false, true })
    {
        ASSERT_TRUE (goOnline (online));
        EXPECT_EQ (isShown (*profile, "profileEditButton"), online);
        EXPECT_EQ (isShown (*profile, "profileUnlinkButton"), online);
        EXPECT_EQ (isShown (*profile, "connectionStatusOffView"), ! online);
    }

    // Unlinking, once confirmed, signs out and brings back sign-in.
    click (*componentOf (*profile, "profileUnlinkButton"));
    std::shared_ptr<velmo::mvc::ViewController> question;
    // The wait also stores the question it finds, and goes on until its view is attached, so that
    // there is a button to click.
    ASSERT_TRUE (settleUntil ([&] { return (question = program.getRoot()->findChild ("modalView")) != nullptr && question->isViewAttached(); }));
    click (*question->getComponent ("okButton"));
    ASSERT_TRUE (settleUntil ([&] { return shows<DeviceSettingsMyAccountSigninViewController>(); }));
    EXPECT_EQ ((bool) subModel ("cloud")->get ("loggedIn"), false);
}

TEST_F (DeviceSettingsAccount, TheEditorTakesOnlyAllowedPicturesAndSavesTextBeforeImage)
{
    ASSERT_TRUE (openAccount());
    ASSERT_TRUE (signedIn());
    click (*componentOf (*accountPage(), "profileEditButton"));
    ASSERT_TRUE (settleUntil ([&] { return editor() != nullptr && editor()->isViewAttached(); }));
    auto edit = editor();
    EXPECT_EQ (widgetOf<juce::TextEditor> (*edit, "userBioEditTextEditor")->getText(), "hi");
    EXPECT_EQ (widgetOf<juce::TextEditor> (*edit, "usernameEditTextEditor")->getText(), "ana");
    // Typed behind "ana", this would make 43 characters; the field stops at 33.
    type (*edit, "usernameEditTextEditor", juce::String::repeatedString ("n", 40));
    EXPECT_EQ (widgetOf<juce::TextEditor> (*edit, "usernameEditTextEditor")->getText().length(), 33);
    // Puts the name back, as the saved profile is later expected to carry "ana".
    retype (*edit, "usernameEditTextEditor", "ana");

    // The drop zone's rules, as a drag from the desktop meets them.
    auto zone = widgetOf<velmo::layout::DragAndDropFileTarget> (*edit, "dragAndDropUserAvatar");
    ASSERT_NE (zone, nullptr);
    const auto limit = DeviceSettingsMyAccountEditProfileViewController::imageSizeLimit;
    // One byte under the limit is taken and the limit itself is refused. The ending may be in
    // small or capital letters but not mixed, so "x.PNG" passes and "x.Jpg" does not. Two files at
    // once are refused though each would pass alone.
    const struct
    {
        juce::StringArray files;
        bool taken;
    } drags[] { { { fileOf ("x.PNG", limit - 1).getFullPathName() }, true },
                { { fileOf ("big.png", limit).getFullPathName() }, false },
                { { fileOf ("x.Jpg", 10).getFullPathName() }, false },
                { { fileOf ("x.gif", 10).getFullPathName() }, false },
                { { fileOf ("a.png", 10).getFullPathName(), fileOf ("b.png", 10).getFullPathName() }, false } };
    for (const auto& d : drags)
        EXPECT_EQ (zone->isInterestedInFileDrag (d.files), d.taken) << d.files.joinIntoString (", ");

    // A chosen picture obeys the same rules: the large one is refused with a warning.
    chooser->answer = { fileOf ("big.png", limit) };
    ASSERT_TRUE (isShown (*edit, "profileImageAddButton")) << "the profile has no picture";
    click (*componentOf (*edit, "profileImageAddButton"));
    ASSERT_TRUE (settleUntil ([&] { return ! chooser->requests.empty(); }));
    // The request is recorded when the chooser opens; the answer's check and its toast need a
    // little longer.
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (chooser->requests[0].title, "Select an image to upload");
    EXPECT_EQ (chooser->requests[0].patterns, "*.jpg;*.jpeg;*.JPG;*.JPEG;*.png;*.PNG");
    EXPECT_EQ (takeCloudToasts().joinIntoString (" | "), juce::StringArray ({ "CloudAPI: Choose a JPEG or PNG picture smaller than 1 MB. (warning)" }).joinIntoString (" | "));
    // The refused file must leave no trace, or a later save would try to send it.
    EXPECT_EQ (edit->getAvatarChange(), DeviceSettingsMyAccountEditProfileViewController::noAvatarChange);

    // The bio and an allowed picture: the text first, the picture after it, then the profile again.
    const auto picture = fileOf ("me.png", 100);
    chooser->answer = { picture };
    edit->performAction ("browseForImages", {});
    ASSERT_TRUE (settleUntil ([&] { return edit->getAvatarChange() == DeviceSettingsMyAccountEditProfileViewController::newAvatarChosen; }));
    EXPECT_EQ (edit->getNewAvatarImagePath(), picture.getFullPathName());
    // Added behind the loaded "hi", which makes the "hi there" expected in the request.
    type (*edit, "userBioEditTextEditor", " there");
    answer ("PUT", "user/profile", Answer::of (200, "{}"));
    answer ("POST", "user/profile/image", Answer::of (200, "{}"));
    answer ("PUT", "user/profile/image", Answer::of (200, "{}"));
    // Both marks are taken before saving: the first to recognise a new fetch of the profile, the
    // second as the index of the first request that the save sends.
    const auto fetched = requestsTo ("GET", "user/profile");
    const auto before = server.requests().size();
    click (*componentOf (*edit, "profileSaveButton"));
    // Two things have to happen: the editor leaves the root view and the profile page is shown in
    // the section.
    ASSERT_TRUE (settleUntil ([&] { return editor() == nullptr && shows<DeviceSettingsMyAccountProfileViewController>(); }));
    ASSERT_TRUE (settleUntil ([&] { return requestsTo ("GET", "user/profile") > fetched; }));
    const auto requests = server.requests();
    // Three requests at least: the text, the picture and the new fetch. Without this check the
    // indexes below could run past the end.
    ASSERT_GE (requests.size(), before + 3);
    EXPECT_EQ (requests[before].method, "PUT");
    EXPECT_TRUE (requests[before].path().endsWith ("user/profile")) << requests[before].path();
    EXPECT_TRUE (requests[before + 1].path().endsWith ("user/profile/image")) << requests[before + 1].path();
    const auto body = juce::JSON::parse (requests[before].bodyText());
    EXPECT_EQ (body["username"].toString(), "ana");
    EXPECT_EQ (body["description"].toString(), "hi there");
    // Exactly two properties, so nothing else from the profile is sent along with the name and the
    // description.
    EXPECT_TRUE (body.getDynamicObject() != nullptr && body.getDynamicObject()->getProperties().size() == 2) << requests[before].bodyText();
    // The picture's toast takes the place of the text's (one "CloudAPI" toast at a time).
    EXPECT_EQ (takeCloudToasts().joinIntoString (" | "), "CloudAPI: Profile image updated.");
}

TEST_F (DeviceSettingsAccount, ABioOnlySaveSendsOneUpdateAndShowsTheProfile)
{
    ASSERT_TRUE (openAccount());
    ASSERT_TRUE (signedIn());
    click (*componentOf (*accountPage(), "profileEditButton"));
    ASSERT_TRUE (settleUntil ([&] { return editor() != nullptr && editor()->isViewAttached(); }));
    auto edit = editor();
    // Clearing the bio counts as a change too, so an empty text must still be sent.
    retype (*edit, "userBioEditTextEditor", "");
    answer ("PUT", "user/profile", Answer::of (200, "{}"));
    const auto fetched = requestsTo ("GET", "user/profile");
    click (*componentOf (*edit, "profileSaveButton"));
    ASSERT_TRUE (settleUntil ([&] { return editor() == nullptr && shows<DeviceSettingsMyAccountProfileViewController>(); }));
    ASSERT_TRUE (settleUntil ([&] { return requestsTo ("GET", "user/profile") > fetched; }));
    EXPECT_EQ (requestsTo ("PUT", "user/profile"), 1u);
    // Both methods are counted, so a picture upload of either kind would be noticed.
    EXPECT_EQ (requestsTo ("PUT", "user/profile/image") + requestsTo ("POST", "user/profile/image"), 0u);
    EXPECT_EQ (takeCloudToasts().joinIntoString (" | "), juce::StringArray ({ "CloudAPI: Profile updated." }).joinIntoString (" | "));
    // 3 is the profile page's value, so the model agrees with what is shown.
    EXPECT_EQ (selectedScreen(), 3);
}

TEST_F (DeviceSettingsAccount, TheSignInPageInTheWindowsPlaces)
{
    auto signin = openFilledSignIn();
    ASSERT_NE (signin, nullptr);
    pointAt (nullptr);
    stepTo (clock.now - start + 300.0);

    const auto area = componentOf (*window(), "rightPanelContainer");
    ASSERT_NE (area, nullptr);
    // A component's bounds are relative to its parent, so they are converted from there to the
    // right panel. A missing component gives an empty rectangle, which fails the comparison.
    const auto inArea = [&] (const char* name) {
        auto component = componentOf (*signin, name);
        return component != nullptr ? area->getLocalArea (component->getParentComponent(), component->getBounds()) : juce::Rectangle<int>();
    };
    EXPECT_EQ (inArea ("loginButton"), juce::Rectangle<int> (16, 329, 120, 32));
    EXPECT_EQ (inArea ("emailTextEditor"), juce::Rectangle<int> (16, 130, 256, 34));
    EXPECT_EQ (inArea ("passwordContainer"), juce::Rectangle<int> (16, 207, 256, 34));

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsSignIn.png");
    // The same conversion, but to the window, whose coordinates are those of the picture.
    const auto inWindow = [&] (const char* name) {
        auto component = componentOf (*signin, name);
        return program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds());
    };
    // The enabled login button in the call-to-action blue, the field on its N20 with the text in white.
    const auto login = inWindow ("loginButton");
    EXPECT_TRUE (isColourNear (picture.getPixelAt (login.getX() + 8, login.getCentreY()), 0xff1a3af8))
        << picture.getPixelAt (login.getX() + 8, login.getCentreY()).toString();
    const auto email = inWindow ("emailTextEditor");
    // Sampled 8 from the right end, because the typed address starts at the left and would cover
    // the background there.
    EXPECT_TRUE (isColourNear (picture.getPixelAt (email.getRight() - 8, email.getCentreY()), 0xff121212))
        << picture.getPixelAt (email.getRight() - 8, email.getCentreY()).toString();
    // The background has a brightness of about 18 / 255 = 0.07, so pixels above 0.9 can only come
    // from something drawn on it, here the address.
    EXPECT_FALSE (areaWhere (picture.getClippedImage (email), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty());
}
} // namespace
