// The program in-process over simulated units: the connection screen's decisions as units
// come and go, and the suspended screen over a booted unit. Every wait follows the program's
// own signals (its log lines, its state), under one generous limit.
#include "app/state/MainStateController.h"
#include "app/ui/shell/ApplicationSuspendedViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "support/program/InProcessProgram.h"
#include "velmo_layout/TextLabel.h"

#include "ProductionAutomation.pb.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using namespace velmo::malvor::common;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// Runs the whole program in-process against simulated units and checks it from three sides: the
// decisions written to its log, the live screens and models, and the frames a unit receives. Log
// checks cover just what was written after their capture began or was last cleared, so where a
// test creates its LogCapture matters. The suspended-screen tests first boot a unit, then drive
// the screen by writing to the main model and by sending notifications. The last test runs two
// programs one after the other.
const juce::String pathA ("/dev/hidraw-a"), pathB ("/dev/hidraw-b");

/** The screens the connection screen decided on since the capture began, in order. */
juce::StringArray decisions (const LogCapture& log)
{
    juce::StringArray names;
    // The name is what stands between the prefix and the " {" that follows it: "] Connection
    // screen: main {" gives "main". Repeated decisions stay in the list, so a test can compare the
    // whole sequence.
    for (const auto& line : log.linesWith ("] Connection screen: "))
        names.add (line.fromFirstOccurrenceOf ("Connection screen: ", false, false).upToFirstOccurrenceOf (" {", false, false));
    return names;
}

// Matches the whole name, and stays true once the decision is logged until the log is cleared. It
// tells that the screen was chosen at some point, not that it is the current one.
bool decided (const LogCapture& log, const juce::String& screen) { return decisions (log).contains (screen); }

// Each test gets its own program, not yet started, so a test can plug its units before or after
// start().
struct ProgramScreens : ::testing::Test
{
    InProcessProgram program;
};

TEST_F (ProgramScreens, ASingleUnitIsConnectedWithoutAClickAndTheMainViewFollowsItsBootReplies)
{
    program.start();
    // Begun after start(), so decisions taken during start() stay out of the sequence compared
    // below.
    LogCapture log;
    auto screen = program.getConnectionScreen();
    ASSERT_NE (screen, nullptr);
    EXPECT_EQ (screen->getCurrentScreen(), ConnectionStateViewController::disconnected);

    program.plug (pathA);
    // While the units settle the screen stays disconnected.
    ASSERT_TRUE (InProcessProgram::until ([&] { return program.getConnection().getNumDevices() == 1; }));
    if (program.getConnection().getConnectionState())
    {
        EXPECT_EQ (screen->determineScreenState(), ConnectionStateViewController::disconnected);
    }
    EXPECT_EQ (screen->getCurrentScreen(), ConnectionStateViewController::disconnected);

    ASSERT_TRUE (InProcessProgram::until ([&] { return decided (log, "main"); }))
        << decisions (log).joinIntoString (", ") << "\n" << log.linesWith ("[ERROR]").joinIntoString ("\n") << "\n"
        << log.linesWith ("[WARN ]").joinIntoString ("\n");
    // Selected, the unit may still read as disconnected for a moment before it builds.
    auto sequence = decisions (log);
    // Removes every occurrence, so the exact comparison allows deviceSelection anywhere. The
    // search from the index of "booting" then narrows that: autoConnect, deviceSelection, booting,
    // main passes, while autoConnect, booting, deviceSelection, main finds it at index 2 and
    // fails.
    sequence.removeString ("deviceSelection");
    EXPECT_EQ (sequence, juce::StringArray ({ "autoConnect", "booting", "main" })) << decisions (log).joinIntoString (", ");
    EXPECT_EQ (decisions (log).indexOf ("deviceSelection", false, decisions (log).indexOf ("booting")), -1);
    auto current = program.getConnection().getCurrentDevice();
    ASSERT_NE (current, nullptr);
    EXPECT_FALSE (current->isBootPending());
    EXPECT_NE (getMainStateController(), nullptr);

    // Unplugged: back to disconnected, the unit's name kept for the next screens.
    log.clear();
    // The log was cleared first, so the "disconnected" found next can only be a decision taken
    // since then.
    program.unplug (pathA);
    ASSERT_TRUE (InProcessProgram::until ([&] { return decided (log, "disconnected"); })) << decisions (log).joinIntoString (", ");
    EXPECT_EQ (screen->getCurrentScreen(), ConnectionStateViewController::disconnected);
    EXPECT_EQ (program.getConnection().getLastConnectedDeviceName(), "Stage Left");
    // Screen changes look their children up without error lines.
    EXPECT_TRUE (log.linesWith ("CANNOT FIND").isEmpty()) << log.linesWith ("CANNOT FIND").joinIntoString ("\n");
    EXPECT_TRUE (log.linesWith ("cannot find component").isEmpty());
}

TEST_F (ProgramScreens, TwoUnitsAskTheUserToChoose)
{
    // Both units are in place before the start, because a unit found alone is connected
    // automatically, as the test above shows.
    program.plug (pathA);
    program.plug (pathB);
    program.start();
    LogCapture log;
    auto screen = program.getConnectionScreen();
    ASSERT_NE (screen, nullptr);
    // Waits on the screen's state rather than the log: a choice made during start() would come
    // before the capture.
    ASSERT_TRUE (InProcessProgram::until ([&] { return screen->getCurrentScreen() == ConnectionStateViewController::deviceSelection; }))
        << decisions (log).joinIntoString (", ");
    // Lets messages already posted run first, so an automatic selection still waiting in the queue
    // would show up in the checks below.
    drainMessageQueue();
    EXPECT_EQ (program.getConnection().getCurrentDevice(), nullptr); // nothing chosen for the user
    EXPECT_FALSE (decided (log, "autoConnect"));
}

/** The main model of the booted unit, and the suspended screen over it. */
struct SuspendedScreen : ProgramScreens
{
    // A fatal failure here keeps the test body from running, so the tests use unit and main
    // without checking them again. The main model is fetched only once the main screen shows.
    void SetUp() override
    {
        unit = program.plug (pathA);
        program.start();
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        ASSERT_NE (getMainStateController(), nullptr);
        main = getMainStateController()->getMainModel();
        ASSERT_NE (main, nullptr);
    }

    // The tests set applicationSuspendReason before calling this and, for resets and unknown
    // reasons, read the label straight after it, so the screen must pick up the reason while
    // opening.
    std::shared_ptr<ApplicationSuspendedViewController> open()
    {
        return program.getRoot()->getOrCreateChild<ApplicationSuspendedViewController> (
            velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().asModal());
    }

    void close (const std::shared_ptr<ApplicationSuspendedViewController>& screen)
    {
        screen->closeSelfNow ({});
    }

    // A missing label gives "(none)", so a comparison fails with readable text instead of
    // dereferencing null.
    static juce::String label (ApplicationSuspendedViewController& s)
    {
        auto text = s.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("suspendDescriptionLabel");
        return text != nullptr ? text->getText() : juce::String ("(none)");
    }
    static std::shared_ptr<velmo::malvor::common::layout::ProgressBar> bar (ApplicationSuspendedViewController& s)
    {
        return s.getView()->getTree()->getComponent<velmo::malvor::common::layout::ProgressBar> ("backupProgressBar");
    }

    size_t suspendFramesWith (bool suspend) const
    {
        size_t n = 0;
        for (const auto& received : unit->framesOfType (MalvorMessageType::SuspendConnection))
        {
            malvor_protobuf_v2::SuspendConnectionMessage message;
            // An absent suspend field reads as false in protobuf. Without has_suspend() such a
            // message would be counted as a resume.
            if (message.ParseFromString (received.frame.payload) && message.has_suspend() && message.suspend() == suspend)
                ++n;
        }
        return n;
    }

    std::shared_ptr<SimulatedUnit> unit;
    velmo::mvc::ModelNode* main = nullptr;
};

TEST_F (SuspendedScreen, ABackupShowsItsProgressUntil90ThenTheSpinner)
{
    main->set ("applicationSuspendReason", 0);
    main->set ("backupInstallationProgress", 10);
    auto screen = open();
    ASSERT_NE (screen, nullptr);
    EXPECT_TRUE (screen->getComponent ("suspendInProgressView")->isVisible());

    main->set ("backupInstallationProgress", 89);
    // The model holds whole percents and the bar a fraction, so 89 becomes 0.89. The bar may
    // follow the model late, hence the wait.
    ASSERT_TRUE (InProcessProgram::until ([&] { return juce::approximatelyEqual (bar (*screen)->getProgress(), 0.89f); }));
    EXPECT_EQ (label (*screen), "Restoring Backup ...");
    EXPECT_TRUE (bar (*screen)->isVisible());
    EXPECT_FALSE (screen->getComponent ("resetSpinner")->isVisible());

    // The first value past the switch: 89 still shows the bar. Only the label is waited for, so
    // the bar and spinner must have changed by the time its text does.
    main->set ("backupInstallationProgress", 90);
    ASSERT_TRUE (InProcessProgram::until ([&] { return label (*screen) == "Updating data records..."; }));
    EXPECT_FALSE (bar (*screen)->isVisible());
    EXPECT_TRUE (screen->getComponent ("resetSpinner")->isVisible());
    close (screen);
}

TEST_F (SuspendedScreen, ResetsShowTheSpinnerAndAnUnknownReasonOnlyWarns)
{
    const std::pair<int, const char*> resets[] = { { 1, "Performing factory reset ..." }, { 2, "Performing settings reset ..." } };
    for (const auto& [reason, text] : resets)
    {
        main->set ("applicationSuspendReason", reason);
        auto screen = open();
        ASSERT_NE (screen, nullptr);
        EXPECT_EQ (label (*screen), text);
        EXPECT_FALSE (bar (*screen)->isVisible());
        EXPECT_TRUE (screen->getComponent ("resetSpinner")->isVisible());
        close (screen);
    }

    // Created after the resets, so the warning looked up below belongs to reason 3.
    LogCapture log;
    main->set ("applicationSuspendReason", 3);
    auto screen = open();
    ASSERT_NE (screen, nullptr);
    EXPECT_FALSE (screen->getComponent ("suspendInProgressView")->isVisible());
    // Not the "Restoring Backup ..." that reason 0 sets, so this also shows that an unknown reason
    // does not fall into the restore case.
    EXPECT_EQ (label (*screen), "Restoring backup...");
    const auto line = log.lineWithMessage ("Updating UI - Unknown suspend reason received : 3");
    EXPECT_TRUE (line.contains ("[WARN ]")) << line;
    close (screen);
}

TEST_F (SuspendedScreen, AfterTheUnitEndsABackupUnloadingTellsItToResume)
{
    // The resume flag is read right after a post with no wait, so the test relies on the
    // notification being delivered within the send.
    const auto post = [&] (bool suspended) {
        velmo::mvc::Notification notification;
        notification.setName ("didChangeSuspendStateNotification").setData (suspended);
        program.getManager().getNotificationManager()->sendNotification (notification);
    };

    main->set ("applicationSuspendReason", 0);
    auto screen = open();
    post (false);
    post (true); // the last one wins
    EXPECT_FALSE (screen->getResumeConnectionOnUnload());
    close (screen);
    // Gives anything the close posted its turn before the count of zero is taken.
    drainMessageQueue();
    EXPECT_EQ (suspendFramesWith (false), 0u);

    main->set ("applicationSuspendReason", 1); // a reset: the notifications change nothing
    screen = open();
    post (false);
    EXPECT_FALSE (screen->getResumeConnectionOnUnload());
    close (screen);

    main->set ("applicationSuspendReason", 0);
    screen = open();
    // The flag needs both conditions: a backup as the reason and false as the last state received.
    // The two rounds above each break one of them.
    post (false);
    EXPECT_TRUE (screen->getResumeConnectionOnUnload());
    close (screen);
    // The count was zero after the first close, so this resume frame was sent later.
    EXPECT_TRUE (unit->waitUntil ([&] { return suspendFramesWith (false) == 1; }));
}

TEST (ProgramsInOneProcess, ASecondProgramBootsItsUnitAfterTheFirstShutDown)
{
    // Each program's boot parses the unit's messages; the first program's shutdown must leave
    // the protocol library to the second.
    for (const char* run : { "first program", "second program" })
    {
        SCOPED_TRACE (run);
        // Declared inside the loop, so the first program is destroyed before the second is built.
        // Moving it out of the loop would lose the shutdown this test is about.
        InProcessProgram program;
        program.plug (pathA);
        program.start();
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        auto current = program.getConnection().getCurrentDevice();
        ASSERT_NE (current, nullptr);
        EXPECT_TRUE (current->isConnected());
        EXPECT_NE (getMainStateController(), nullptr);
    }
}
} // namespace
