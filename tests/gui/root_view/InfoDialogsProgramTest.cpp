// The about, help and developer-options dialogs in the program over a booted simulated unit:
// the about dialog's version line, clipboard, toast and user manual; the help dialog's tree,
// pages and kept section; the developer dialog's cloud tab address; and the about and help
// dialogs as the window shows them under Xvfb (with MALVOR_SCREENSHOT_DIR set, the pictures
// are kept there).
#include "ProgramScreenshot.h"

#include "app/cloud/CloudService.h"
#include "app/cloud/Endpoint.h"
#include "app/core/ServiceEnvironment.h"
#include "app/services/ServiceProvider.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/shell/AboutViewController.h"
#include "app/ui/shell/BottomBarViewController.h"
#include "app/ui/shell/ClipboardWriter.h"
#include "app/ui/shell/DeveloperOptionsViewController.h"
#include "app/ui/shell/HelpViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/UrlOpener.h"
#include "support/LogCapture.h"
#include "velmo_application/VersionText.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;

// The greys the screenshot tests search for: n30 the about box's body, n25 the dialog headers, n40
// the selected help row, sheetPanel the shortcut sheet and tile the square behind the logo.
const juce::Colour n30 (0xff1e1e1e), n25 (0xff161616), n40 (0xff2e2e2e), sheetPanel (0xff252525), tile (0xff1a1a1a);

// Compares red, green and blue alone: the pixel's alpha is replaced by 255 first, so 0x801e1e1e
// also matches n30. The wanted colour has to be opaque, or nothing matches it.
bool is (juce::Colour wanted, juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; }
// Makes a pixel test for areaIn without any tolerance, so the blended pixels at a smoothed edge do
// not count.
std::function<bool (juce::Colour)> exactly (juce::Colour wanted)
{
    // Captured by value, since the returned function outlives the parameter.
    return [wanted] (juce::Colour c) { return is (wanted, c); };
}


// Boots the program with a simulated unit and puts recorders in place of the clipboard and the
// browser, so that the tests can read what a dialog copied or opened. The dialogs are opened on
// the program's root and looked up there again by name.
struct InfoDialogsProgram : ProgramScreenshot
{
    void SetUp() override
    {
        // A skip in the base class ends only the base's own SetUp, so it has to be asked for here
        // before the program is started.
        ProgramScreenshot::SetUp();
        if (IsSkipped())
            return;
        // Both recorders hold a pointer to this fixture and are installed through static
        // functions, so TearDown has to take them out again.
        ClipboardWriter::setWriter ([this] (const juce::String& text) { clipboard.add (text); });
        // With true the address is recorded with its query part, which the manual's address has.
        // Returning true reports the address as opened, whatever it is, so a refusal has to happen
        // before this point.
        UrlOpener::setOpener ([this] (const juce::URL& url) { opened.add (url.toString (true)); return true; });
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        // stepUntil gives a negative number when the condition does not come true within the
        // limit. The dialogs need the main view, so a boot that stalls fails here.
        ASSERT_GE (stepUntil ([&] { return mainView() != nullptr && mainView()->isViewLoaded(); }, 30000), 0.0);
        stepTo (clock.now - start + 200.0);
    }

    void TearDown() override
    {
        // An empty function replaces each recorder; otherwise a later call would write into a
        // destroyed fixture.
        ClipboardWriter::setWriter ({});
        UrlOpener::setOpener ({});
    }

    std::shared_ptr<MainViewController> mainView() const { return screenOf<MainViewController> ("mainViewController"); }
    static velmo::mvc::ModelNode* main() { return getMainStateController()->getMainModel(); }

    /** The dialog of that name among the root's children, inside its modal wrapper or not. */
    template <typename T>
    std::shared_ptr<T> dialog (const char* name) const
    {
        // No root means no dialog: the caller gets null.
        auto root = program.getRoot();
        if (root == nullptr)
            return nullptr;
        // A direct child of the root wins over one in a modal wrapper.
        if (auto direct = std::dynamic_pointer_cast<T> (root->findChild (name)))
            return direct;
        for (const auto& wrapper : root->getModalStack())
        {
            // An entry of the modal stack can itself be the dialog. This match goes by type alone
            // and does not look at the name.
            if (auto found = std::dynamic_pointer_cast<T> (wrapper))
                return found;
            // Otherwise the dialog is a child of the wrapper, where both name and type have to
            // fit.
            if (auto found = std::dynamic_pointer_cast<T> (wrapper->findChild (name)))
                return found;
        }
        // Null also tells a test that the dialog has closed, which the developer options test
        // waits for.
        return nullptr;
    }

    /** Opens the dialog as the main menu does: a modal child of the root from its definition. */
    template <typename T>
    std::shared_ptr<T> open (const char* definition, const char* name)
    {
        // The queue is run before the lookup, so work posted while the dialog opens is done by
        // then. The result comes from the lookup, not from the creation: it is null when the
        // dialog is not under the root or has another type.
        program.getRoot()->getOrCreateChild (Options().attachedToRoot().withDefinition (definition).withName (name).asModal());
        drainMessageQueue();
        return dialog<T> (name);
    }

    template <typename T>
    static std::shared_ptr<T> widget (velmo::mvc::ViewController& controller, const char* name)
    {
        // The view is asked for only once it is loaded; a controller without a loaded view, or a
        // view without a tree, gives null.
        auto* tree = controller.isViewLoaded() ? controller.getView()->getTree() : nullptr;
        return tree != nullptr ? tree->getComponent<T> (name) : nullptr;
    }

    void closeAll()
    {
        // The stack is waited for, since a dialog still on it could be found again by the next
        // open. A failed assertion here leaves only this helper, and the test goes on.
        program.getRoot()->closeAllModals();
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.getRoot()->getModalStack().empty(); }));
    }

    static void putUnitOnCloud (std::uint16_t kind)
    {
        auto* cloud = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        // The old entry for the unit's path goes first, so that the path ends up with the new
        // endpoint alone.
        cloud->removeEnvironment (pathA);
        cloud->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (kind));
    }

    std::shared_ptr<SimulatedUnit> unit;
    // In the order of the calls. The tests empty them between cases to see what one call adds.
    juce::StringArray clipboard, opened;
};

// Follows the version line from the label to the clipboard and the toast, then changes the unit's
// cloud under the open dialog. The last part builds the line from an identity directly, without
// the dialog.
TEST_F (InfoDialogsProgram, AboutShowsTheVersionLineCopiesItWithAToastAndNamesTheCloud)
{
    juce::StringArray toasts;
    velmo::mvc::NotificationObserver toastObserver (nullptr);
    // The callback writes to a local array by reference, so the observer has to be removed before
    // the test ends.
    toastObserver.forNotification ("showToastMessageNotification")
        .setCallback ([&] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
            // A payload of another type is passed over, not counted as a toast.
            if (auto* data = dynamic_cast<ToastMessageData*> (payload.getObject()))
                toasts.add (data->toast.getTitle() + ": " + data->toast.getMessage());
        });
    auto notifications = program.getManager().getNotificationManager();
    notifications->addObserver (toastObserver);

    auto about = open<AboutViewController> ("aboutViewController.xml", "aboutViewController");
    ASSERT_NE (about, nullptr);
    auto line = widget<velmo::layout::MultiTextLabel> (*about, "controlInfo");
    ASSERT_NE (line, nullptr);
    // Three spaces stand before "version"; the first run, checked below, brings one of them.
    EXPECT_EQ (line->getText(), "Pentar Malvor Control   version 4.2.0 - fd83376");
    ASSERT_FALSE (line->getTextItems().empty());
    EXPECT_EQ (line->getTextItems().front().text, "Pentar Malvor Control ");
    EXPECT_EQ (line->getTextItems().front().colour, juce::Colour (0xffffffff));
    // From the second run on: the first is the white name.
    for (size_t i = 1; i < line->getTextItems().size(); ++i)
        EXPECT_EQ (line->getTextItems()[i].colour, juce::Colour (0xff959595)) << i;
    EXPECT_EQ (widget<velmo::layout::TextLabel> (*about, "titleLabel")->getText(), "PENTAR MALVOR CONTROL");
    EXPECT_FALSE (widget<juce::Component> (*about, "marketingWarningLabel")->isVisible());

    // Each press copies the line and shows the confirmation again.
    EXPECT_TRUE (about->performAction ("copyVersionInfo", {}));
    EXPECT_TRUE (about->performAction ("copyVersionInfo", {}));
    // Run before counting, so that a toast still waiting in the queue is not missed.
    drainMessageQueue();
    // Two copies give exactly one bar between two equal lines, so this checks the number of copies
    // as well as their text.
    EXPECT_EQ (clipboard.joinIntoString ("|"), line->getText() + "|" + line->getText());
    EXPECT_EQ (toasts, juce::StringArray ({ "GenericApplication: Application version info copied to clipboard.",
                                            "GenericApplication: Application version info copied to clipboard." }));

    // A unit on the development or staging cloud is named after the revision; production is not.
    const struct { std::uint16_t kind; const char* line; } clouds[] {
        { 0, "Pentar Malvor Control   version 4.2.0 - fd83376 CLOUD_DEV" },
        { 1, "Pentar Malvor Control   version 4.2.0 - fd83376 CLOUD_STG" },
        { 2, "Pentar Malvor Control   version 4.2.0 - fd83376" },
    };
    // Production comes last, after staging, so its case also shows that a suffix already on the
    // line goes away again.
    for (const auto& cloud : clouds)
    {
        putUnitOnCloud (cloud.kind);
        // Called by hand after the endpoint has changed, so that the line is built again from the
        // new one.
        about->setupVersionInfo();
        EXPECT_EQ (line->getText(), cloud.line) << cloud.kind;
        // Emptied, so that the comparison below holds for exactly one copy.
        clipboard.clear();
        about->copyVersionInfo();
        EXPECT_EQ (clipboard, juce::StringArray (cloud.line)) << cloud.kind;
    }
    // Has to come before the toast array goes out of scope.
    notifications->removeObserver (toastObserver);

    // A fourth version component (a build number) is not part of the line.
    auto identity = velmo::malvor::serviceEnvironment::getApplicationIdentity();
    identity.version = "4.2.0.17";
    EXPECT_EQ (velmo::application::VersionText::makeAboutInfoRuns (identity).joinIntoString (""),
               "Pentar Malvor Control   version 4.2.0 - fd83376");
}

// Presses the button once with the address the program starts with, then puts refused addresses
// into the model one by one. A refusal shows in three places: the result is false, the opener is
// not called and one warning is logged.
TEST_F (InfoDialogsProgram, TheUserManualOpensOnlyAnHttpsAddress)
{
    auto about = open<AboutViewController> ("aboutViewController.xml", "aboutViewController");
    ASSERT_NE (about, nullptr);
    // Checked before the press, because the cases below overwrite it.
    EXPECT_EQ (main()->get ("manualURL").toString(), "https://www.brantel.com/manuals/pentar-malvor?referrer=PentarMalvorControl");
    EXPECT_TRUE (about->performAction ("showUserManual", {}));
    EXPECT_EQ (opened, juce::StringArray ("https://www.brantel.com/manuals/pentar-malvor?referrer=PentarMalvorControl"));

    // No address, three schemes other than https, https without a host, and a space in front of or
    // inside an otherwise good address.
    const char* refused[] = { "", "http://www.brantel.com/manual", "file:///etc/passwd", "javascript:alert(1)",
                              "https://", " https://www.brantel.com/manual", "https://www.brantel.com/a b" };
    for (auto* address : refused)
    {
        SCOPED_TRACE (address);
        // Made anew for each address, so the count of one below is per case and not a running
        // total.
        LogCapture log;
        opened.clear();
        main()->set ("manualURL", juce::String (address));
        // The recorder would accept any address, so an empty list after this call means the check
        // came before the opener.
        EXPECT_FALSE (about->openUserManual());
        EXPECT_TRUE (opened.isEmpty());
        const auto warnings = log.linesWith ("User manual not opened");
        ASSERT_EQ (warnings.size(), 1);
        EXPECT_TRUE (warnings[0].contains ("[WARN"));
    }
}

// The bar belongs to the main view while the dialog is looked up from the root, so this covers the
// way from one to the other.
TEST_F (InfoDialogsProgram, TheBottomBarsCreditOpensTheAboutDialogOnce)
{
    auto bar = std::dynamic_pointer_cast<BottomBarViewController> (mainView()->findChild ("bottomBarViewController"));
    ASSERT_NE (bar, nullptr);
    EXPECT_TRUE (bar->performAction ("showAboutModal", {}));
    drainMessageQueue();
    auto about = dialog<AboutViewController> ("aboutViewController");
    ASSERT_NE (about, nullptr);
    EXPECT_TRUE (about->isViewLoaded());
    EXPECT_TRUE (bar->performAction ("showAboutModal", {}));
    // Compares the objects, not their names: a dialog replaced by the second press would be a
    // different one.
    EXPECT_EQ (dialog<AboutViewController> ("aboutViewController"), about);
}

// Goes both ways between tree and model: a chosen row writes selectedHelpSection, and a written
// section moves the row and the page. The section lives in the main model, so it outlasts the
// dialog. The item pointers do not: they have to be fetched again after each reopening.
TEST_F (InfoDialogsProgram, HelpListsItsSectionsShowsTheirPagesAndKeepsTheSection)
{
    auto help = open<HelpViewController> ("helpViewController.xml", "helpViewController");
    ASSERT_NE (help, nullptr);
    auto browser = widget<velmo::layout::TreeView> (*help, "helpBrowser");
    ASSERT_NE (browser, nullptr);
    auto* root = browser->getTreeView().getRootItem();
    ASSERT_NE (root, nullptr);
    juce::StringArray texts;
    // Takes root by reference, so it reads whichever tree root points to when called. The names
    // are the rows' identifiers, not the text they show.
    const auto rowTexts = [&] {
        juce::StringArray names;
        for (int i = 0; i < root->getNumSubItems(); ++i)
            names.add (root->getSubItem (i)->getUniqueName());
        return names;
    };
    // The order matters to the rest of the test, which picks rows by index: 1 is
    // splittersAndMixers, 2 the global MIDI page and 3 the looper page.
    EXPECT_EQ (rowTexts(), juce::StringArray ({ "keyboardShortcuts", "splittersAndMixers", "globalmidiReserved", "loopermidiReserved" }));
    // The dialog's title label goes by the name tunerLabel.
    EXPECT_EQ (widget<velmo::layout::TextLabel> (*help, "tunerLabel")->getText(), "Help");

    // The shortcuts page shows the sheet of the unit's type.
    const auto type = main()->getSubModel ("version")->get ("deviceType").toString();
    ASSERT_NE (help->getCurrentChild(), nullptr);
    EXPECT_EQ (help->getCurrentChild()->getIdentifier().toString(), "keyboardShortcutsHelpViewController");
    auto sheet = widget<velmo::layout::DrawableImage> (*help->getCurrentChild(), "shortcuts");
    ASSERT_NE (sheet, nullptr);
    EXPECT_TRUE (sheet->isVisible());
    ASSERT_NE (sheet->getComponentStyle(), nullptr);
    // The type is appended unchanged: UDRA gives the style shortcutsWinUDRA, while that style's
    // picture is spelled shortcutsWinUdra.svg. For any other type the test expects the PM sheet.
    EXPECT_EQ (HelpViewController::shortcutsStyleName (type), "shortcutsWin" + type);
    EXPECT_EQ (sheet->getComponentStyle()->getStringProperty ("backgroundImage", {}),
               type == "UDRA" ? "shortcutsWinUdra.svg" : "shortcutsWinPM.svg");
    EXPECT_EQ (widget<velmo::layout::TextLabel> (*help->getCurrentChild(), "shortCutsTitle")->getText(), "SHORTCUTS");
    // The row of the page shown at opening is selected without a click.
    EXPECT_TRUE (root->getSubItem (0)->isSelected());

    // Choosing a row writes the section, which shows its page; writing the section selects the row.
    root->getSubItem (1)->setSelected (true, true);
    auto helpModel = main()->getSubModel ("help");
    // Checked without running the queue: the selection has to reach the model, and the model the
    // page, within the call.
    EXPECT_EQ (helpModel->get ("selectedHelpSection").toString(), "splittersAndMixers");
    EXPECT_EQ (help->getCurrentChild()->getIdentifier().toString(), "splittersAndMixersHelpViewController");
    // The other direction: the model is written and the tree has to follow.
    helpModel->set ("selectedHelpSection", "loopermidiReserved");
    EXPECT_EQ (help->getCurrentChild()->getIdentifier().toString(), "looperMidiReservedHelpViewController");
    EXPECT_TRUE (root->getSubItem (3)->isSelected());
    // The row chosen before has to lose its selection, or two would be marked.
    EXPECT_FALSE (root->getSubItem (1)->isSelected());

    // Reopened, the tree is rebuilt and the last section is shown.
    closeAll();
    // The test's own pointer keeps the tree widget alive after its dialog has closed. The view
    // does not own its root item, so it must have been cleared; the test's root pointer is stale
    // until it is read again below.
    EXPECT_EQ (browser->getTreeView().getRootItem(), nullptr) << "the closed dialog's tree keeps no item its controller deletes";
    help = open<HelpViewController> ("helpViewController.xml", "helpViewController");
    ASSERT_NE (help, nullptr);
    browser = widget<velmo::layout::TreeView> (*help, "helpBrowser");
    root = browser->getTreeView().getRootItem();
    ASSERT_NE (root, nullptr);
    // Four again, not eight: reopening does not add the sections a second time.
    EXPECT_EQ (root->getNumSubItems(), 4);
    EXPECT_EQ (help->getCurrentChild()->getIdentifier().toString(), "looperMidiReservedHelpViewController");
    EXPECT_TRUE (root->getSubItem (3)->isSelected());

    // As the MIDI settings open it: the section first, then the dialog.
    closeAll();
    // Written while no help dialog is open, so the next one has to read it as it opens.
    helpModel->set ("selectedHelpSection", "globalmidiReserved");
    help = open<HelpViewController> ("helpViewController.xml", "helpViewController");
    ASSERT_NE (help, nullptr);
    EXPECT_EQ (help->getCurrentChild()->getIdentifier().toString(), "globalMidiReservedHelpViewController");
    root = widget<velmo::layout::TreeView> (*help, "helpBrowser")->getTreeView().getRootItem();
    // The row has to match the section too, not just the page.
    EXPECT_TRUE (root->getSubItem (2)->isSelected());
    auto list = widget<velmo::layout::DrawableImage> (*help->getCurrentChild(), "globalReservedMidiCClist");
    ASSERT_NE (list, nullptr);
    // Checked first, since the next line reads through the pointer.
    ASSERT_NE (list->getComponentStyle(), nullptr);
    // This picture's name has UDRA in capitals, unlike the shortcut sheet's.
    EXPECT_EQ (list->getComponentStyle()->getStringProperty ("backgroundImage", {}),
               type == "UDRA" ? "helpGlobalReservedMidiListUDRA.svg" : "helpGlobalReservedMidiList.svg");
}

// Types addresses into the editor and runs its action by hand, then compares the stored
// customMLURL. Refused addresses come after the last accepted one, so each has a stored value it
// must leave alone.
TEST_F (InfoDialogsProgram, DeveloperOptionsStoreOnlyAnEmptyOrHttpsAddressAndCloseWithTheSettings)
{
    auto developer = open<DeveloperOptionsViewController> ("developerOptionsViewController.xml", "developerOptionsViewController");
    ASSERT_NE (developer, nullptr);
    auto editor = widget<velmo::layout::TextEditor> (*developer, "cloudTabURLEditor");
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "");
    EXPECT_EQ (main()->get ("renderEngine").toString(), "Software Renderer");

    // The empty text comes second, after a stored address, so it has to clear that one. The third
    // address is then the one that stays through the four refusals.
    const struct { const char* text; bool stored; } cases[] {
        { "https://cloud.example.test/page", true }, { "", true }, { "https://cloud.example.test/tab?x=1", true },
        { "http://cloud.example.test/page", false }, { "javascript:alert(1)", false }, { "file:///tmp/page.html", false },
        { "cloud.example.test", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        LogCapture log;
        // Read before the action, as the value a refused address has to leave in place.
        const auto before = main()->get ("customMLURL").toString();
        // Sent without a notification, so the change of text does not run the action itself and
        // the call below is the one being tested.
        editor->setText (c.text, juce::dontSendNotification);
        // True for refused addresses too: the result says that the action was handled, not that
        // the address was stored.
        EXPECT_TRUE (developer->performAction ("updateCTURLModel", { editor.get(), juce::var (c.text) }));
        EXPECT_EQ (main()->get ("customMLURL").toString(), c.stored ? juce::String (c.text) : before);
        if (! c.stored)
        {
            const auto warnings = log.linesWith ("Cloud tab address refused");
            ASSERT_EQ (warnings.size(), 1);
            EXPECT_TRUE (warnings[0].contains ("[WARN"));
            // Reached for refused texts only. The empty text, which every string contains, would
            // fail here, but it is one of the stored cases.
            EXPECT_FALSE (warnings[0].contains (c.text)) << "the refused text stays out of the log";
        }
    }
    // Another component running the action stores nothing.
    EXPECT_TRUE (developer->performAction ("updateCTURLModel", { nullptr, juce::var ("https://other.example.test") }));
    // Still the third address of the table, after four refusals and the call without the editor.
    EXPECT_EQ (main()->get ("customMLURL").toString(), "https://cloud.example.test/tab?x=1");

    // Reopened, the editor shows the stored address.
    closeAll();
    developer = open<DeveloperOptionsViewController> ("developerOptionsViewController.xml", "developerOptionsViewController");
    ASSERT_NE (developer, nullptr);
    EXPECT_EQ (widget<velmo::layout::TextEditor> (*developer, "cloudTabURLEditor")->getText(), "https://cloud.example.test/tab?x=1");

    // Closing the device settings closes it too.
    program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("closeDeviceSettingsNotification"));
    // Waited for, as the dialog need not be gone when the notification has been sent.
    ASSERT_TRUE (InProcessProgram::until ([&] { return dialog<DeveloperOptionsViewController> ("developerOptionsViewController") == nullptr; }));
}
// Finds each part of the dialog by its colour in a picture of the window and compares the area
// with the expected place. Each search area is larger than the part or cut to keep other things of
// that colour out.
TEST_F (InfoDialogsProgram, ScreenshotAboutIsA553By184BoxWithItsTitleLogoAndTwoColouredVersionLine)
{
    ASSERT_NE ((open<AboutViewController> ("aboutViewController.xml", "aboutViewController")), nullptr);
    // Gives the program time to paint the dialog before the picture is taken.
    stepTo (clock.now - start + 100.0);
    const auto picture = grab();
    keepPicture (picture, "about.png");
    // All the coordinates below hold for a window of this size, so another size stops the test
    // here.
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);

    // The box at (255, 287), its dark header across the top 53 px.
    const juce::Rectangle<int> box (255, 287, 553, 184);
    // 20 px more on each side, so a box that is too large or has moved shows up as such and is not
    // cut to the expected area.
    const auto around = box.expanded (20);
    const auto body = areaIn (picture, around, exactly (n30));
    // One pixel comes off each side: 553 x 184 at (255, 287) becomes 551 x 182 at (256, 288), with
    // 2 px allowed.
    expectNear (body, box.reduced (1), 2);
    const auto header = areaIn (picture, around, exactly (n25));
    expectNear (header, { 256, 288, 551, 53 }, 2);

    // "PENTAR MALVOR CONTROL" in white from x 271 in the header.
    const auto title = areaIn (picture, { 256, 288, 300, 53 }, exactly (juce::Colours::white));
    ASSERT_FALSE (title.isEmpty());
    EXPECT_NEAR (title.getX(), 273, 3) << title.toString();
    // The header runs from y 288 to 341, so its middle is at about 314: the title is centred in
    // it.
    EXPECT_NEAR (title.getCentreY(), 314, 3) << title.toString();
    // Keeps a title of which only a few letters were drawn from passing.
    EXPECT_GT (title.getWidth(), 150) << title.toString();

    // The 60-px logo tile at (271, 356) with its white mark inside.
    expectNear (areaIn (picture, { 260, 345, 90, 90 }, exactly (tile)), { 271, 356, 60, 60 }, 1);
    // The mark has to stay clear of the tile's edges: 10 px at the left and right, 7 at the top
    // and 6 at the bottom.
    const auto mark = areaIn (picture, { 271, 356, 60, 60 }, exactly (juce::Colours::white));
    EXPECT_TRUE (juce::Rectangle<int> (281, 363, 40, 47).contains (mark)) << mark.toString();

    // The version line at (303, 432): the name in white, then the rest in grey to its right
    // (its glyphs are smoothed: their cores are a neutral grey near FF959595).
    const juce::Rectangle<int> line (303, 432, 410, 32);
    // Nearly white is enough, since smoothed glyphs have few pixels of pure white.
    const auto name = areaIn (picture, line, [] (juce::Colour c) { return c.getRed() >= 0xf0 && c.getGreen() >= 0xf0 && c.getBlue() >= 0xf0; });
    ASSERT_FALSE (name.isEmpty());
    EXPECT_NEAR (name.getX(), 305, 3) << name.toString();
    // Moves the left edge and keeps the right one at x 713, so the white name is out of the search
    // for grey.
    const auto afterName = line.withLeft (name.getRight() + 1);
    // Equal channels leave out coloured pixels. The range holds 0x95, the colour of these runs,
    // and lies well above the box's 0x1e.
    const auto rest = areaIn (picture, afterName, [] (juce::Colour c) {
        return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue() && c.getRed() >= 0x80 && c.getRed() <= 0x9a;
    });
    EXPECT_GT (rest.getWidth(), 80) << rest.toString();
    // 0xb0 lies above the grey's 0x95, so a later run drawn in white by mistake would be found.
    EXPECT_TRUE (areaIn (picture, afterName, [] (juce::Colour c) { return c.getRed() > 0xb0; }).isEmpty()) << "nothing after the name is lighter than grey";
}

// Measures the help dialog as it first opens, with the shortcuts section selected: header,
// selected row, separator, page title and sheet.
TEST_F (InfoDialogsProgram, ScreenshotHelpIsA738By577BoxWithThe187PixelTreeAndTheShortcutSheet)
{
    ASSERT_NE ((open<HelpViewController> ("helpViewController.xml", "helpViewController")), nullptr);
    stepTo (clock.now - start + 100.0);
    // The box is found by its greys: the main view under the mask (the grid's bar holds them
    // too) is not drawn.
    program.hideScreensUnderModals();
    // Taken once the screens under the dialog are hidden; their greys would otherwise be counted
    // as the dialog's.
    const auto picture = grab();
    keepPicture (picture, "help.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);

    // With 20 px added the search would start at x 143; its left edge is put back to 163, while
    // the right one stays at 921.
    const juce::Rectangle<int> box (163, 90, 738, 577);
    // (from the box's left edge: the dimmed model browser beside the grid holds that grey too)
    expectNear (areaIn (picture, box.expanded (20).withLeft (box.getX()), exactly (n25)), { 164, 91, 736, 53 }, 2);
    // The selected row, "Keyboard Shortcuts", across the tree's 187 px from x 164 less its 8-px margins.
    const auto selectedRow = areaIn (picture, { 164, 152, 187, 100 }, exactly (n40));
    ASSERT_FALSE (selectedRow.isEmpty());
    // The tree starts at x 164, so the row starts at 172 and, 8 px short of the tree's right edge
    // at 351, ends at 343.
    EXPECT_NEAR (selectedRow.getX(), 164 + 8, 1) << selectedRow.toString();
    EXPECT_NEAR (selectedRow.getRight(), 164 + 187 - 8, 1) << selectedRow.toString();
    // The black separator at x 349 from below the header.
    const auto separator = areaIn (picture, { 340, 150, 20, 480 }, exactly (juce::Colours::black));
    // The line lies 2 px inside the tree's right edge at 351. The 20-px strip searched has room
    // for a line that is off by some pixels.
    EXPECT_NEAR (separator.getX(), 349, 1) << separator.toString();
    // One pixel wide also means that no other black is in the strip.
    EXPECT_EQ (separator.getWidth(), 1) << separator.toString();

    // "SHORTCUTS" in white at (364, 161); the unit type's sheet, 516x424, at (366, 192).
    const auto title = areaIn (picture, { 360, 155, 250, 25 }, exactly (juce::Colours::white));
    // An empty area has no meaningful position, so a missing title stops the test before its x is
    // compared.
    ASSERT_FALSE (title.isEmpty());
    EXPECT_NEAR (title.getX(), 365, 2) << title.toString();
    // The search starts at x 352, right of the separator, and ends at 897. The sheet has to fill x
    // 366 to 882 and y 192 to 616 of it.
    expectNear (areaIn (picture, { 352, 180, 545, 480 }, exactly (sheetPanel)), { 366, 192, 516, 424 }, 2);
}
} // namespace
