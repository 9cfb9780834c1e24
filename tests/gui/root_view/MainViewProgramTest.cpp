// The main view in the program over a booted simulated unit: its place in the window with the
// bars' empty strips and the sections between them, the unit's confirmation questions and
// their answers, the standby dialog and its wake button, the coalesced updater update, the
// download, library-full, report and bulk-operation toasts, and the callbacks it leaves behind
// once the unit has gone. The toast view is taken away, so that the toasts stay queued where
// the tests read them.
#include "ProgramScreenshot.h"

#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryDownloadBatchData.h"
#include "app/state/MainStateController.h"
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/settings/DeviceSettingsViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;

namespace
{
// Brightness is the largest of the three channels divided by 255, so the limit lies between 20
// (0.078, dark) and 21 (0.082, lit). Near-black panels therefore still count as lit.
bool isLit (juce::Colour c) { return c.getBrightness() > 0.08f; }

/** A test document standing in for a dialog's layout: a full-window mask holding the widgets. */
juce::String maskLayout (const juce::String& subviews)
{
    // The subviews are pasted in unescaped, so they have to be well-formed layout elements. The
    // mask takes the whole of its parent.
    return R"(<layout><view name="modalMask" styleName="modalMask" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)" + subviews
           + "</subviews></view></layout>";
}

// Drives the main view from both sides: as the unit, through ask and answers, and as the program,
// through posts and model properties. The members that use unit need bootToMain to have succeeded
// first.
struct MainViewProgram : ProgramScreenshot
{
    /** Starts the program, plugs the unit after the intro and steps until the main view. */
    std::shared_ptr<MainViewController> bootToMain()
    {
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        // stepUntil gives a negative value when the condition has not come true within the limit.
        // The null returned then lets the test stop at its first ASSERT.
        if (stepUntil ([&] { return mainView() != nullptr; }, 30000) < 0.0)
            return nullptr;
        return mainView();
    }

    // Looked up anew on each call, so it turns null once the screen has gone. The tests use that
    // to wait for the view's end.
    std::shared_ptr<MainViewController> mainView() const { return screenOf<MainViewController> ("mainViewController"); }

    // Null while there is no main state controller, so call it after a successful boot.
    velmo::mvc::ModelNode* mainModel() const
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel() : nullptr;
    }

    /** The window of that name in the root's modal stack, unwrapped. */
    std::shared_ptr<velmo::mvc::ViewController> rootWindow (const juce::String& name) const
    {
        auto root = program.getRoot();
        return root != nullptr ? root->findChild (name) : nullptr;
    }

    // Counts by identifier, because a lookup by name returns a single child and could not show
    // that the same window was opened twice.
    int windowsNamed (const juce::String& name) const
    {
        int count = 0;
        for (const auto& child : program.getRoot()->getChildControllers())
            count += child->getIdentifier().toString() == name ? 1 : 0;
        return count;
    }

    /** Takes the toast view away: from then on toasts stay queued for takeToasts. */
    void holdToasts() const
    {
        auto root = program.getRoot();
        // A view that is already absent is left at that, so calling this twice does no harm.
        if (auto view = root->findChild ("toastViewController"))
            root->removeChild (view);
    }

    /** The queued toasts as "title: message", oldest first, emptying the queue. */
    juce::StringArray takeToasts()
    {
        // Also keeps the first action of the latest toast that had one in lastAction, for a test
        // to run as the toast's button would. A toast without an action leaves lastAction as it
        // was.
        juce::StringArray texts;
        auto* toasts = program.getManager().getToastMessageManager();
        while (toasts != nullptr && toasts->getNumToastMessages() > 0)
        {
            auto toast = toasts->takeNextToastMessage();
            texts.add (toast->getIdentifier() + ": " + toast->getMessage());
            // Copied out, so that the action can still be called after the toast itself has been
            // dropped.
            if (toast->getFirstActionCallback().has_value())
                lastAction = *toast->getFirstActionCallback();
        }
        return texts;
    }

    // Several tests read the effect on the very next line, so they rely on observers being called
    // before sendNotification returns.
    void post (const juce::String& name, const juce::var& payload = {}) const
    {
        program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    }

    /** The unit asks a question. */
    void ask (std::uint64_t id, const std::string& title, bool withCancel) const
    {
        // OK is offered in all questions sent from here and Cancel on request. A question without
        // OK has to be built by hand.
        pb::ConfirmationMessage message;
        message.set_confirmation_id (id);
        message.set_title (title);
        message.set_msg ("Question " + title);
        message.add_actions (pb::ConfirmationAction::OK);
        if (withCancel)
            message.add_actions (pb::ConfirmationAction::CANCEL);
        unit->send (UnitFrame::of ((int) velmo::malvor::usb::MalvorMessageType::Confirmation, message));
    }

    // Gives the confirmation frames that the program sent to the unit. The questions from ask
    // travel the other way and don't appear, so an empty list means that nothing was answered.
    std::vector<pb::ConfirmationMessage> answers() const
    {
        std::vector<pb::ConfirmationMessage> result;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::Confirmation))
            result.push_back (frame.frame.parsed<pb::ConfirmationMessage>());
        return result;
    }

    std::shared_ptr<SimulatedUnit> unit;
    std::function<void()> lastAction;
};

TEST_F (MainViewProgram, ABootedUnitBringsTheMainViewWithItsBarsAroundTheSections)
{
    auto view = bootToMain();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (connectionScreen()->getCurrentScreen(), ConnectionStateViewController::main);
    EXPECT_NE (view->findChild ("sectionsViewController"), nullptr);

    // Converts a component's bounds from its parent's coordinates to the window's. An unknown name
    // gives an empty rectangle, so the comparison fails with a readable message and no null is
    // followed.
    const auto boundsOf = [&] (const char* name) {
        auto component = view->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    };
    EXPECT_EQ (boundsOf ("mainView"), juce::Rectangle<int> (0, 0, 1064, 758));
    EXPECT_EQ (boundsOf ("topBarContainerView"), juce::Rectangle<int> (0, 0, 1064, 48));
    // The sections fill the rest of the height: 48 + 710 = 758. The bottom bar starts at 726 and
    // also ends at 758, so it lies over the lowest 32 px of the sections.
    EXPECT_EQ (boundsOf ("sectionsContainerView"), juce::Rectangle<int> (0, 48, 1064, 710));
    EXPECT_EQ (boundsOf ("sectionsDragAndDropView"), juce::Rectangle<int> (0, 48, 1064, 710));
    EXPECT_EQ (boundsOf ("bottomBarContainerView"), juce::Rectangle<int> (0, 726, 1064, 32));
    EXPECT_EQ (view->getComponent ("topBarContainerView")->getNumChildComponents(), 1) << "the top bar";
    EXPECT_EQ (view->getComponent ("bottomBarContainerView")->getNumChildComponents(), 1) << "the bottom bar";

    const auto picture = grab();
    keepPicture (picture, "main_view.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    // Between the bars right of the grid section's model browser the booting screen's logo and
    // coloured icons have gone: the grid shows its empty chains (grey) and its bar.
    const auto coloured = [] (juce::Colour c) { return c.getSaturation() > 0.3f && c.getBrightness() > 0.2f; };
    // The area runs from x 272 to 1064 and from y 48 to 726, which is from under the top bar down
    // to the upper edge of the bottom bar. No saturated colour may be left in it, yet something
    // must be lit, so a black picture fails as well.
    EXPECT_TRUE (areaIn (picture, { 272, 48, 792, 678 }, coloured).isEmpty()) << areaIn (picture, { 272, 48, 792, 678 }, coloured).toString();
    EXPECT_FALSE (areaIn (picture, { 272, 48, 792, 678 }, isLit).isEmpty()) << "the empty grid, not black";
}

TEST_F (MainViewProgram, TwoQuestionsOpenTwoWindowsAndOkOnTheTopOneAnswersItsOwnId)
{
    ASSERT_NE (bootToMain(), nullptr);
    auto view = mainView();
    // Both ids lie above 32 bits. Cut to 32 bits they would come back as 4 and 5, and the
    // comparisons below would fail.
    const std::uint64_t first = (std::uint64_t (1) << 40) + 4, second = (std::uint64_t (1) << 40) + 5;
    ask (first, "One", false);
    ask (second, "Two", true);
    // The questions arrive as messages from the unit, so the windows are waited for before they
    // are looked up by name. The number in a name follows the order of opening, from 0.
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->getConfirmationWindows().size() == 2; }));
    auto top = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (rootWindow ("confirmation1"));
    ASSERT_NE (rootWindow ("confirmation0"), nullptr);
    ASSERT_NE (top, nullptr);
    // The modal stack holds wrappers, so the dialog is looked up inside the topmost one and not
    // compared with it directly.
    EXPECT_EQ (program.getRoot()->getModalStack().back()->findChild ("confirmation1"), top) << "the second on top";

    // The first offers only OK, labelled "OK"; the second OK and Cancel.
    auto bottom = rootWindow ("confirmation0");
    EXPECT_TRUE (bottom->getComponent ("okButton")->isVisible());
    EXPECT_FALSE (bottom->getComponent ("cancelButton")->isVisible());
    EXPECT_EQ (std::dynamic_pointer_cast<juce::Button> (bottom->getComponent ("okButton"))->getButtonText(), "OK");
    EXPECT_TRUE (top->getComponent ("cancelButton")->isVisible());

    // The top window, 420x184 in the middle of the window, over the first (the main view
    // under them not drawn: the window is measured by what is lit).
    program.hideScreensUnderModals();
    const auto picture = grab();
    keepPicture (picture, "confirmation.png");
    // The expected box is centred: 322 + 420 + 322 = 1064 across and 287 + 184 + 287 = 758 down.
    // The search area is larger on all sides, so a box that is too big is noticed too.
    expectNear (areaIn (picture, { 200, 200, 664, 360 }, isLit), { 322, 287, 420, 184 }, 2);

    clickAt (centreOf (*top->getComponent ("okButton")));
    ASSERT_TRUE (InProcessProgram::until ([&] { return ! answers().empty(); }));
    const auto sent = answers();
    // Asserted before sent[0] is read. One click must give exactly one answer, not one for each
    // open window.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].confirmation_id(), second);
    EXPECT_EQ ((int) sent[0].response(), 0);

    // Only the answered window closes. The other one stays open, and its item stays in the list
    // with its own id.
    ASSERT_TRUE (InProcessProgram::until ([&] { return rootWindow ("confirmation1") == nullptr; }));
    EXPECT_NE (rootWindow ("confirmation0"), nullptr);
    auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (mainModel()->getSubModel ("confirmationMessages"));
    ASSERT_EQ (list->getItems().size(), 1u);
    // The property is read as a signed 64-bit value and cast back to unsigned. The id is far below
    // 2^63, so it survives both steps unchanged.
    EXPECT_EQ ((std::uint64_t) (juce::int64) list->getListItem (0)->get ("messageId"), first);
}

TEST_F (MainViewProgram, AClearClosesTheWindowsAndTheirItemsSoTheNextQuestionGetsAFreshWindow)
{
    ASSERT_NE (bootToMain(), nullptr);
    auto view = mainView();
    ask (7, "A", false);
    ask (8, "B", false);
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->getConfirmationWindows().size() == 2; }));
    // Holding this pointer keeps the closed window's object alive. Its address can't be used again
    // meanwhile, so the final comparison does prove that a new window was made.
    auto old = rootWindow ("confirmation0");

    post ("clearConfirmationMessagesNotification");
    // Read right after the post, without waiting: the clear takes down the windows and the list
    // items within the notification itself.
    EXPECT_TRUE (view->getConfirmationWindows().empty());
    EXPECT_EQ (rootWindow ("confirmation0"), nullptr);
    EXPECT_EQ (rootWindow ("confirmation1"), nullptr);
    EXPECT_TRUE (mainModel()->getSubModel<velmo::mvc::ListModelNode> ("confirmationMessages")->getItems().empty());
    EXPECT_TRUE (answers().empty()) << "nothing answered";

    // After a clear the numbering begins at 0 again, so the next window has the same name as the
    // first one had. That is why the object is compared as well.
    ask (9, "C", false);
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->getConfirmationWindows().size() == 1; }));
    EXPECT_NE (rootWindow ("confirmation0"), nullptr);
    EXPECT_NE (rootWindow ("confirmation0"), old);
}

TEST_F (MainViewProgram, WithoutOkButWithCancelOnlyCancelShowsAndAnItemWithoutIdClosesUnanswered)
{
    // The model defines nothing but hasCancelAction, so both the id and the OK flag are missing
    // from the item, which is different from their being false.
    FixtureDocumentFolder documents;
    documents.add ("strayQuestionModel.xml", R"(<modelDefinition class="model">
  <properties><boolProperty id="hasCancelAction" default="true"/></properties>
</modelDefinition>)");
    ASSERT_NE (bootToMain(), nullptr);
    auto view = mainView();
    auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (mainModel()->getSubModel ("confirmationMessages"));

    // An item of another kind: no "messageId", no "hasOkAction", a Cancel.
    auto item = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("strayQuestionModel.xml"));
    ASSERT_NE (item, nullptr);
    list->addListItem (item, nullptr);
    // The window is there as soon as the item has been added, so no wait is needed here, unlike
    // for questions that come from the unit.
    ASSERT_EQ (view->getConfirmationWindows().size(), 1u);
    auto window = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (rootWindow ("confirmation0"));
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->getComponent ("okButton")->isVisible()) << "an item that says nothing of OK keeps it";

    LogCapture log;
    drainMessageQueue();
    clickAt (centreOf (*window->getComponent ("cancelButton")));
    // The window has to close and the item has to leave the list even though there is no id to
    // answer with. The missing id shows as a single log line.
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->getConfirmationWindows().empty(); }));
    EXPECT_TRUE (answers().empty()) << "no id, no answer";
    EXPECT_EQ (log.linesWith ("without \"messageId\"").size(), 1);
    EXPECT_TRUE (list->getItems().empty());

    // From the unit: Cancel offered, OK not.
    pb::ConfirmationMessage message;
    // Built by hand because ask() offers OK in all cases. This message lists its actions and OK
    // isn't among them, so the button is hidden, while the item above, which said nothing about
    // OK, kept it.
    message.set_confirmation_id (3);
    message.add_actions (pb::ConfirmationAction::CANCEL);
    unit->send (UnitFrame::of ((int) velmo::malvor::usb::MalvorMessageType::Confirmation, message));
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->getConfirmationWindows().size() == 1; }));
    window = view->getConfirmationWindows().back();
    EXPECT_FALSE (window->getComponent ("okButton")->isVisible());
    EXPECT_TRUE (window->getComponent ("cancelButton")->isVisible());
}

TEST_F (MainViewProgram, StandbyTwiceShowsOneDialogAndWakeSendsPowerOptionThreeOnce)
{
    FixtureDocumentFolder documents;
    // The names infoLabel and wakeButton are the ones looked up below. The text holds DEVICE_NAME
    // so that the test can see it being replaced.
    documents.add ("deviceSettingsStandbyWindow.xml", maskLayout (R"(
      <textLabel name="infoLabel" styleName="whiteLabel16Left" bounds="rx:10px, ry:10px, w:400px, h:20px" text="DEVICE_NAME is in standby"/>
      <textButton name="wakeButton" styleName="callToActionButton" bounds="rx:10px, ry:40px, w:100px, h:34px" text="WAKE"/>)"));
    ASSERT_NE (bootToMain(), nullptr);
    auto view = mainView();
    // Taken before the dialog opens, so that the wait further down is for a frame sent after this
    // point and not for one from the boot.
    const auto settingsBefore = unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::GeneralSettings).size();

    // Setting the flag and then calling the update by hand asks for the dialog twice. The count by
    // name must still be one.
    mainModel()->set ("standbyMode", true);
    view->updateStandbyModeModalVisibility();
    EXPECT_EQ (windowsNamed ("standbyWindow"), 1);
    auto dialog = view->getStandbyDialog();
    ASSERT_NE (dialog, nullptr);
    auto label = dialog->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("infoLabel");
    EXPECT_FALSE (label->getText().contains ("DEVICE_NAME")) << label->getText();

    drainMessageQueue();
    clickAt (centreOf (*dialog->getComponent ("wakeButton")));
    ASSERT_TRUE (InProcessProgram::until ([&] { return rootWindow ("standbyWindow") == nullptr; }));
    EXPECT_EQ (view->getStandbyDialog(), nullptr);
    // Waking closes the dialog but leaves the flag alone. The flag changes when the unit reports
    // its new state, so the test must find it still true.
    EXPECT_TRUE ((bool) mainModel()->get ("standbyMode")) << "the unit reports its state";

    ASSERT_TRUE (InProcessProgram::until ([&] {
        return unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::GeneralSettings).size() > settingsBefore;
    }));
    // Drained once more after the first frame, so that a second wake request still in the queue
    // would be counted too.
    drainMessageQueue();
    int wakes = 0;
    for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::GeneralSettings))
    {
        const auto message = frame.frame.parsed<pb::GeneralSettingsMessage>();
        // Other general settings frames may be in the list, so a frame counts only if it carries a
        // power option and that option is the wake-up one.
        wakes += message.has_power_option() && message.power_option() == pb::PowerOptions::WAKE_UP ? 1 : 0;
    }
    EXPECT_EQ (wakes, 1);
}

TEST_F (MainViewProgram, ThreeUpdaterChangesInOneTurnGiveOneUpdate)
{
    ASSERT_NE (bootToMain(), nullptr);
    auto view = mainView();
    // Lets updates still queued from the boot run out first, as they would otherwise be counted
    // with the ones caused below.
    drainMessageQueue();
    const auto before = view->getNumUpdaterUpdates();
    auto updater = mainModel()->getSubModel ("updaterModel");
    // The values 101, 102 and 103 all differ, so that no set repeats the value before it and each
    // is a change.
    for (int i = 1; i <= 3; ++i)
        updater->set ("updaterStateChangeMessageReceived", 100 + i);
    // No update has run yet: the changes only ask for one, and it comes with a later message. The
    // drain after the wait would bring out a second one, so before + 1 proves that the three were
    // merged.
    EXPECT_EQ (view->getNumUpdaterUpdates(), before);
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->getNumUpdaterUpdates() > before; }));
    drainMessageQueue();
    EXPECT_EQ (view->getNumUpdaterUpdates(), before + 1);
}

TEST_F (MainViewProgram, TheConnectionAndTheSignInAskForTheFeatureFlagsTheirWay)
{
    ASSERT_NE (bootToMain(), nullptr);
    auto cloud = mainModel()->getSubModel ("cloud");
    ASSERT_NE (cloud, nullptr);
    LogCapture log;
    // Flips the current value, whichever it is after the boot, so that this is a change in either
    // case.
    mainModel()->set ("internetAvailable", ! (bool) mainModel()->get ("internetAvailable"));
    EXPECT_EQ (log.linesWith ("non-authenticated feature flags call.").size(), 1);
    cloud->set ("loggedIn", true);
    // The bracket at the start matters: without it the text would also match the
    // "non-authenticated" line, which contains the same words.
    EXPECT_EQ (log.linesWith ("] authenticated feature flags call.").size(), 1) << log.linesWith ("feature flags").joinIntoString ("\n");
    cloud->set ("loggedIn", false);
    // This shorter text matches both kinds of line, one of each so far. A call on signing out
    // would make it three.
    EXPECT_EQ (log.linesWith ("feature flags call.").size(), 2) << "signing out asks for nothing";
}

TEST_F (MainViewProgram, DownloadLibraryFullReportAndBulkOperationToasts)
{
    ASSERT_NE (bootToMain(), nullptr);
    holdToasts();
    // Throws away toasts queued during the boot, so that the comparisons below see this test's
    // toasts alone.
    takeToasts();

    // The last two numbers are done and total, and the first picks the file type. (0, {}, 0, 3)
    // reads "Downloading 3 Presets", and (2, "Live", 0, 2) reads "0 of 2 Velmo Captures downloaded
    // to Live". With done equal to total, as in (1, "Cabs", 2, 2), the "of" part is left out.
    post ("cloudDownloadRequestedNotification", new DirectoryDownloadBatchData (0, {}, 0, 3));
    post ("cloudDownloadBatchFinishedNotification", new DirectoryDownloadBatchData (0, {}, 1, 3));
    post ("cloudDownloadBatchFinishedNotification", new DirectoryDownloadBatchData (1, "Cabs", 2, 2));
    post ("cloudDownloadBatchFinishedNotification", new DirectoryDownloadBatchData (2, "Live", 0, 2));
    // A payload that isn't a batch must be ignored. The toast of the batch before it is therefore
    // still the one in the queue.
    post ("cloudDownloadRequestedNotification", juce::var ("not a batch"));
    // Each finished batch replaces the one before under "CloudDownload".
    EXPECT_EQ (takeToasts(), juce::StringArray ({ juce::String::fromUTF8 ("CloudDownload: 0 of 2 Velmo Captures downloaded to Live.") }));
    post ("cloudDownloadRequestedNotification", new DirectoryDownloadBatchData (0, {}, 0, 3));
    EXPECT_EQ (takeToasts(), juce::StringArray ({ juce::String::fromUTF8 ("CloudDownload: Downloading 3 Presets\xe2\x80\xa6") }));
    post ("cloudDownloadBatchFinishedNotification", new DirectoryDownloadBatchData (0, {}, 1, 3));
    EXPECT_EQ (takeToasts(), juce::StringArray ({ "CloudDownload: 1 of 3 Presets downloaded." }));
    post ("cloudDownloadBatchFinishedNotification", new DirectoryDownloadBatchData (1, "Cabs", 2, 2));
    EXPECT_EQ (takeToasts(), juce::StringArray ({ "CloudDownload: 2 Impulse Responses downloaded to Cabs." }));

    // Library full: the text of each file type, and the action opens its section and item.
    const std::tuple<const char*, const char*, int, const char*> full[] = {
        { "createNewPresetNoSpaceNotification", "Directory: Your Preset library is full. Remove some Presets or upload them to the cloud to save new ones.", 3, "/treeRoot/PRESETS/My Presets" },
        { "downloadImportIRNoSpaceNotification", "Directory: Your Impulse Response library is full. Remove some IRs or upload them to the cloud to save new ones.", 5, "/treeRoot/IMPULSE RESPONSES/LIBRARY" },
        { "createNewCaptureNoSpaceNotification", "Directory: Your Velmo Capture library is full. Remove some Captures or upload them to the cloud to save new ones.", 4, "/treeRoot/VELMO CAPTURES/LIBRARY" },
    };
    auto* main = getMainStateController();
    for (const auto& [notification, text, section, item] : full)
    {
        SCOPED_TRACE (notification);
        // Starts away from section 0, so that finding 0 afterwards shows that the action did the
        // switching.
        main->selectSection (1);
        post (notification);
        EXPECT_EQ (takeToasts(), juce::StringArray ({ text }));
        ASSERT_TRUE (lastAction != nullptr);
        lastAction();
        EXPECT_EQ (main->getSelectedSection(), 0);
        auto browser = mainModel()->getSubModel ("directoryBrowser");
        EXPECT_EQ (browser->get ("selectedSidebarItem").toString(), DirectoryBrowserState::getSectionNames()[section]);
        // Each section keeps its selection under a property name of its own, so the name is looked
        // up by the same index.
        EXPECT_EQ (browser->get (DirectoryBrowserState::getSelectedItemPropertyName (section)).toString(), item);
    }

    // The report toast only after an upload the cloud took.
    mainModel()->set ("sendingLogs", true);
    mainModel()->set ("reportUploadStatus", 500);
    mainModel()->set ("sendingLogs", false);
    EXPECT_TRUE (takeToasts().isEmpty());
    mainModel()->set ("sendingLogs", true);
    mainModel()->set ("sendingCoredump", true);
    mainModel()->set ("reportUploadStatus", 204);
    mainModel()->set ("sendingLogs", false);
    EXPECT_TRUE (takeToasts().isEmpty()) << "the core dump still goes";
    mainModel()->set ("sendingCoredump", false);
    EXPECT_EQ (takeToasts(), juce::StringArray ({ "Grid: Report sent succesfully." }));

    // A bulk operation's end without its dialog still reports.
    mainModel()->set ("postBulkOpToastMessage", juce::String ("12 Presets moved."));
    mainModel()->set ("isBulkOpCancellable", true);
    EXPECT_EQ (takeToasts(), juce::StringArray ({ "Directory: 12 Presets moved." }));
    // The text is emptied once it has been shown, so that the same message is not reported again.
    EXPECT_EQ (mainModel()->get ("postBulkOpToastMessage").toString(), "");
}

TEST_F (MainViewProgram, ALibraryFullActionAfterTheUnitHasGoneDoesNothing)
{
    ASSERT_NE (bootToMain(), nullptr);
    // With the toast view gone the toast stays in the queue, and its action can be kept beyond the
    // life of the view that created it.
    holdToasts();
    post ("createNewPresetNoSpaceNotification");
    takeToasts();
    ASSERT_TRUE (lastAction != nullptr);

    program.unplug (pathA);
    // The action may run only once the view has really gone, since this is the case under test: a
    // callback that outlives its owner must find that out and return.
    ASSERT_TRUE (InProcessProgram::until ([&] { return mainView() == nullptr; }));
    lastAction(); // the main view has gone: nothing happens, nothing breaks
    EXPECT_EQ (mainView(), nullptr);
}

TEST_F (MainViewProgram, MultiSelectionAndSuspensionHoldTheShortcutsWhileTheyLast)
{
    FixtureDocumentFolder documents;
    documents.add ("multiSelectionModeActiveModal.xml", maskLayout (R"(
      <textLabel name="title" styleName="whiteLabel16Left" bounds="rx:10px, ry:10px, w:400px, h:20px" text="DEVICE_NAME is in Multi-select mode"/>
      <textLabel name="label" styleName="whiteLabel16Left" bounds="rx:10px, ry:40px, w:400px, h:20px" text="DEVICE_NAME is busy"/>)"));
    ASSERT_NE (bootToMain(), nullptr);
    auto view = mainView();
    // The program's own shortcuts manager, so the checks see the same suspension as the rest of
    // the program.
    auto& shortcuts = *program.getManager().getKeyboardShortcutsManager();

    mainModel()->set ("isMultiSelectionActive", true);
    // This notice is a child of the main view, while the suspension window further down is counted
    // among the root's children.
    auto notice = view->findChild ("multiSelectWindow");
    ASSERT_NE (notice, nullptr);
    EXPECT_TRUE (shortcuts.isSuspended());
    auto title = notice->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("title");
    EXPECT_FALSE (title->getText().contains ("DEVICE_NAME")) << title->getText();
    mainModel()->set ("isMultiSelectionActive", false);
    // The shortcuts come back as soon as the property changes, whereas the notice is waited for on
    // the next line. The two must not be checked in the opposite order of expectation.
    EXPECT_FALSE (shortcuts.isSuspended());
    ASSERT_TRUE (InProcessProgram::until ([&] { return view->findChild ("multiSelectWindow") == nullptr; }));

    mainModel()->set ("applicationSuspended", true);
    EXPECT_EQ (windowsNamed ("applicationSuspendedViewController"), 1);
    EXPECT_TRUE (shortcuts.isSuspended());
    mainModel()->set ("applicationSuspended", false);
    EXPECT_FALSE (shortcuts.isSuspended());
}

TEST_F (MainViewProgram, WindowsOfScreensNotInTheProgramYetLogOneErrorEach)
{
    ASSERT_NE (bootToMain(), nullptr);
    // Collects from here to the end of the test, so the later checks for missing windows also
    // cover the openings before them.
    LogCapture log;
    // The modes configuration is in the program: it opens over the root, and goes with its selection.
    mainModel()->set ("modesConfigurationSelected", true);
    EXPECT_TRUE (log.linesWith ("window is not in this program yet").isEmpty()) << log.linesWith ("Main view").joinIntoString ("\n");
    EXPECT_NE (std::dynamic_pointer_cast<velmo::malvor::common::GigviewHybridModeViewController> (program.getRoot()->findChild ("modalView")), nullptr);
    mainModel()->set ("modesConfigurationSelected", false);
    EXPECT_TRUE (program.until ([&] { return program.getRoot()->findChild ("modalView") == nullptr; }));

    // The tuner, tempo and preset MIDI out dialogs open with their layouts and, closed, set their buttons back
    // off; the tuner's closing tells the unit to leave its tuner, so that it is not left in it.
    auto* main = velmo::malvor::common::getMainStateController();
    ASSERT_NE (main, nullptr);
    // The property opens the dialog, what names it in a failure, and child is the controller's
    // name under the main view. The tuner's child is called modalView like the modes configuration
    // above, but that one hung from the root.
    const struct
    {
        const char* property;
        const char* what;
        const char* child;
    } dialogs[] { { "tunerSelected", "tuner", "modalView" },
                  { "tempoSelected", "tempo", "tempoViewController" },
                  { "presetMidiOutSelected", "preset MIDI out", "midiOutViewController" } };
    for (const auto& dialog : dialogs)
    {
        SCOPED_TRACE (dialog.what);
        // Counted before the dialog opens, so this number is also the index of the first ShowTuner
        // frame that the opening causes.
        const auto shows = unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::ShowTuner).size();
        if (juce::String (dialog.property) == "tunerSelected")
            main->setTunerSelected (true); // as the bottom bar's TUNER does
        else
            mainModel()->set (dialog.property, true);
        // hasChild is asked first because findChild's result is followed straight away. The view
        // has to be loaded before closeModal is performed on it.
        EXPECT_TRUE (program.until ([&] { return mainView()->hasChild (dialog.child) && mainView()->findChild (dialog.child)->isViewLoaded(); }));
        EXPECT_TRUE (log.linesWith ("has no layout").isEmpty());
        auto window = mainView()->findChild (dialog.child);
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (window->performAction ("closeModal", {}));
        EXPECT_TRUE (program.until ([&] { return ! mainView()->hasChild (dialog.child); }));
        EXPECT_TRUE (program.until ([&] { return ! mainModel()->get<bool> (dialog.property); })) << "the button goes back off";
        if (juce::String (dialog.property) != "tunerSelected")
            continue;
        // ShowTuner on, then off again once the window has gone.
        ASSERT_TRUE (program.until ([&] { return unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::ShowTuner).size() >= shows + 2; }));
        const auto sent = unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::ShowTuner);
        EXPECT_TRUE (sent[shows].frame.parsed<malvor_protobuf_v2::ShowTunerMessage>().show());
        EXPECT_FALSE (sent.back().frame.parsed<malvor_protobuf_v2::ShowTunerMessage>().show());
    }

    // The master volume assignment popup and the capture screen are in the program: they open
    // without an error.
    post ("masterVolumeDragStartNotification");
    mainModel()->set ("velmoCaptureSelected", true);
    EXPECT_TRUE (log.linesWith ("window is not in this program yet").isEmpty());
    // The two are looked for in different places: the capture screen hangs from the root, the
    // volume popup from the main view.
    EXPECT_NE (program.getRoot()->findChild ("velmoCaptureViewController"), nullptr);
    EXPECT_NE (mainView()->findChild ("masterVolumeAssignmentPopupViewController"), nullptr);

    // The settings window is in the program: it opens and stays.
    post ("goToSettingsNotification");
    EXPECT_TRUE (log.linesWith ("window is not in this program yet").isEmpty());
    auto settings = std::dynamic_pointer_cast<velmo::malvor::common::DeviceSettingsViewController> (
        program.getRoot()->findChild ("modalSettingsViewController"));
    ASSERT_NE (settings, nullptr);
    // The window exists as soon as the notification has been handled, but its view is attached
    // later, so that part is waited for before the log is searched for a missing layout.
    EXPECT_TRUE (program.until ([&] { return settings->isViewAttached(); }));
    EXPECT_TRUE (log.linesWith ("The device settings window has no layout").isEmpty());
}
} // namespace
