// The connection screen's decisions over fake units: the decision table, one decision for a
// burst of device events, the waiting downloads-folder toasts (captures first, then presets)
// and the unit's invalid-endpoint toast.
#include "FakeUnits.h"
#include "RootViewFixture.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using Screen = velmo::malvor::common::ConnectionStateViewController;

namespace
{
// Drives one connection screen over a fake connection whose units, current index and flags the
// tests set directly. A test either calls the screen itself, as with determineScreenState, or
// posts notifications through the manager the screen was built with. The outcome is read back from
// getCurrentScreen, the toast queue, and the selections and queries that the fake records.
struct ConnectionScreen : ::testing::Test
{
    // Leaves the view unloaded, so that each test can arrange its units before viewDidLoad makes
    // the first decision.
    ConnectionScreen()
    {
        useApplicationTypesAndResources();
        screen = std::make_shared<Screen> (manager, nullptr, "connectionStateViewController", juce::String());
        screen->useConnectionStateController (&connection);
    }

    // Runs for every test, including those that never called viewDidLoad, so viewDidUnload has to
    // cope with a view that was not loaded.
    ~ConnectionScreen() override { screen->viewDidUnload(); }

    // The defaults give a unit that counts as accepted: version 3 is what the auto-connect rows
    // use, version 1 the refused one. The returned pointer shares the unit with the connection, so
    // a test can change its state after adding it.
    std::shared_ptr<FakeUnit> add (int state, int version = 3, bool bootPending = false)
    {
        connection.units.push_back (std::make_shared<FakeUnit> (state, version, bootPending));
        return connection.units.back();
    }

    // Observers run before this returns: the tests check toasts and decisions right after a post,
    // without running the message loop.
    void post (const juce::String& name, const juce::var& payload = {})
    {
        velmo::mvc::Notification notification;
        notification.setName (name).setData (payload);
        manager.getNotificationManager()->sendNotification (notification);
    }

    static void settle() { drainMessageQueue(); }

    // The manager and the connection are declared before the screen, which works with both, so
    // they are destroyed after it.
    velmo::mvc::Manager manager;
    FakeConnection connection;
    std::shared_ptr<Screen> screen;
};

// Asks only for the decision, without loading the view or showing a screen, so that a row depends
// on nothing but the fake's state.
TEST_F (ConnectionScreen, DecidesFromTheUnitsByTheTable)
{
    struct Row
    {
        const char* what;
        // Outranks the units: the second and third rows have the same single unit, and this flag
        // alone turns autoConnect into disconnected.
        bool waiting;
        std::vector<std::tuple<int, int, bool>> units; // state, version, boot pending
        // Index into units, or -1 when no unit is current.
        int current;
        Screen::ConnectionScreen expected;
    };
    // The same unit leads to different screens depending on whether it is current. Connected with
    // boot data pending, it gives autoConnect when not current and booting when current; with
    // nothing pending, deviceSelection and main. In the last row index 1 is current, so the
    // disconnected unit at index 0 must not decide.
    const Row rows[] = {
        { "nothing plugged", false, {}, -1, Screen::disconnected },
        { "settling after the first unit", true, { { disconnectedState, 3, false } }, -1, Screen::disconnected },
        { "one accepted unit, none current", false, { { disconnectedState, 3, false } }, -1, Screen::autoConnect },
        { "one unit being built, none current", false, { { buildingState, 3, false } }, -1, Screen::autoConnect },
        { "one unit awaiting boot data, none current", false, { { connectedState, 3, true } }, -1, Screen::autoConnect },
        { "one unit not yet validated", false, { { undefinedState, 0, false } }, -1, Screen::deviceSelection },
        { "one connected unit, none current", false, { { connectedState, 3, false } }, -1, Screen::deviceSelection },
        { "one refused unit, none current", false, { { invalidState, 1, false } }, -1, Screen::deviceSelection },
        { "two units, none current", false, { { disconnectedState, 3, false }, { disconnectedState, 3, false } }, -1,
          Screen::deviceSelection },
        { "current unit failed", false, { { failedState, 3, false } }, 0, Screen::deviceSelection },
        { "current unit disconnected", false, { { disconnectedState, 3, false } }, 0, Screen::deviceSelection },
        { "current unit invalid", false, { { invalidState, 1, false } }, 0, Screen::deviceSelection },
        { "current unit building", false, { { buildingState, 3, false } }, 0, Screen::booting },
        { "current unit initializing", false, { { initializingState, 3, false } }, 0, Screen::booting },
        { "current unit booting", false, { { bootingState, 3, false } }, 0, Screen::booting },
        { "current unit connected, boot replies pending", false, { { connectedState, 3, true } }, 0, Screen::booting },
        { "current unit connected", false, { { connectedState, 3, false } }, 0, Screen::main },
        { "second of two units connected", false, { { disconnectedState, 3, false }, { connectedState, 3, false } }, 1, Screen::main },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // All rows share one fixture. Without the clearing, units of earlier rows would pile up
        // and the rows with a single unit would see several.
        connection.units.clear();
        connection.waiting = row.waiting;
        connection.current = row.current;
        for (const auto& [state, version, pending] : row.units)
            add (state, version, pending);
        EXPECT_EQ (screen->determineScreenState(), row.expected);
    }
}

TEST_F (ConnectionScreen, AutoConnectSelectsTheSingleAcceptedDisconnectedUnitOnly)
{
    add (disconnectedState);
    screen->viewDidLoad();
    EXPECT_EQ (screen->getCurrentScreen(), Screen::autoConnect);
    // Showing the auto-connect screen is what selects the unit: index 0, and just once.
    EXPECT_EQ (connection.selections, std::vector<int> { 0 });

    // A unit that is still being built is connecting already; one not accepted is not selected.
    for (const auto& [state, version] : { std::pair { buildingState, 3 }, std::pair { disconnectedState, 1 } })
    {
        // Changes the unit already in the list, so there is still exactly one unit and only its
        // state and version can prevent the selection.
        connection.units.front()->state = state;
        connection.units.front()->version = version;
        connection.selections.clear();
        // Shows the screen directly instead of going through a decision, because the selection
        // step itself is under test here.
        screen->showScreen (Screen::autoConnect);
        EXPECT_TRUE (connection.selections.empty()) << state << " " << version;
    }
}

// The fake's query count stands for the number of decisions: 1 after loading, still 1 after twenty
// posts, 2 once the message loop has run, and 3 after the suspension.
TEST_F (ConnectionScreen, ABurstOfDeviceEventsLeadsToOneDecisionAndTheSameDecisionShowsNothingAgain)
{
    // Must exist before viewDidLoad, which writes the first screen line.
    LogCapture log;
    screen->viewDidLoad();
    ASSERT_EQ (connection.queries, 1);
    ASSERT_EQ (screen->getCurrentScreen(), Screen::disconnected);
    EXPECT_EQ (log.count ("Connection screen: disconnected"), 1);
    log.clear();

    const char* const events[] = { "didChangeConnectedDevicesNotification", "didChangeSelectedDeviceNotification",
                                   "didChangeDeviceStateNotification", "didCompleteBootingScreenAnimation",
                                   "didCompleteBootMessagesParsingNotification" };
    // Twenty posts over five names send each event four times, so both repeated and mixed events
    // have to merge into one decision.
    for (int i = 0; i < 20; ++i)
        post (events[i % 5]);
    EXPECT_EQ (connection.queries, 1); // queued, not decided
    ASSERT_TRUE (runMessageLoopUntil ([&] { return connection.queries == 2; }));
    // Empties the queue after the awaited decision, so that a surplus one still waiting there
    // would raise the count to 3.
    settle();
    EXPECT_EQ (connection.queries, 2);
    EXPECT_TRUE (log.linesWith ("Connection screen: ").isEmpty()); // decided, but nothing new to show

    // A suspension of the application decides at once.
    post ("didSuspendApplication");
    // No message loop runs between the post and this check, so the decision must have been made
    // inside the post.
    EXPECT_EQ (connection.queries, 3);
    EXPECT_TRUE (log.linesWith ("ERROR").isEmpty()) << log.linesWith ("ERROR").joinIntoString ("\n");
}

// A toast requested while the unit boots is only remembered, by kind: 0 for captures, 2 for
// presets. The change to the main screen then shows the remembered ones and clears their marks.
TEST_F (ConnectionScreen, WaitingDownloadsFolderToastsGoCapturesFirstThenPresetsWhenTheMainViewShows)
{
    auto* toasts = manager.getToastMessageManager();
    ASSERT_NE (toasts, nullptr);
    juce::StringArray shown;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = "toastWatch";
    observer.notificationNames = { velmo::mvc::ToastMessageManager::newToastMessageAvailableNotification };
    // Takes each toast as soon as it is announced, so the order in shown is the order in which the
    // screen sent them.
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&) {
        if (auto toast = toasts->takeNextToastMessage())
        {
            EXPECT_EQ (toast->getIdentifier(), "Directory");
            EXPECT_EQ (toast->getLevel(), 2);
            EXPECT_EQ (toast->getFirstActionLabel(), "Go to Downloads");
            shown.add (toast->getMessage());
        }
    };
    manager.getNotificationManager()->addObserver (observer);

    auto unit = add (bootingState);
    // Set before loading, so that the first decision already finds a current unit and gives the
    // booting screen.
    connection.current = 0;
    screen->viewDidLoad();
    ASSERT_EQ (screen->getCurrentScreen(), Screen::booting);

    post ("showExcessDownloadsToastNotification", 0);
    post ("showExcessDownloadsToastNotification", 1); // impulse responses have no such toast
    post ("showExcessDownloadsToastNotification", 2);
    // A repeated request, here with a string payload, adds no second presets toast: four posts end
    // in two toasts.
    post ("showExcessDownloadsToastNotification", "2");
    EXPECT_TRUE (shown.isEmpty());
    EXPECT_TRUE (screen->isExcessDownloadsToastPending (0));
    EXPECT_TRUE (screen->isExcessDownloadsToastPending (2));

    unit->state = connectedState;
    // Decides at once, so the toasts can be checked without running the message loop.
    screen->updateState();
    ASSERT_EQ (screen->getCurrentScreen(), Screen::main);
    EXPECT_EQ (shown, juce::StringArray ({
        "Your Velmo Captures downloads folder is reaching capacity. Remove some Captures to improve performance.",
        "Your Presets downloads folder is reaching capacity. Remove some Presets to improve performance." }));
    EXPECT_FALSE (screen->isExcessDownloadsToastPending (0));
    EXPECT_FALSE (screen->isExcessDownloadsToastPending (2));

    // While the main view shows, a new one waits for the next time it is shown.
    post ("showExcessDownloadsToastNotification", 2);
    screen->updateState();
    // The decision is main again, which is no change of screen, so the count stays at 2 and the
    // request stays pending.
    EXPECT_EQ (shown.size(), 2);
    EXPECT_TRUE (screen->isExcessDownloadsToastPending (2));
    // The callback refers to local variables of this test, while the manager lives on until the
    // fixture is destroyed.
    manager.getNotificationManager()->removeObserver (observer);
}

TEST_F (ConnectionScreen, TheGoToDownloadsActionWithoutAUnitDoesNothing)
{
    screen->showExcessDownloadsToast (2);
    // No observer takes the toast here, so it is still in the queue and the test can run its
    // action by hand.
    auto toast = manager.getToastMessageManager()->takeNextToastMessage();
    ASSERT_NE (toast, nullptr);
    ASSERT_TRUE (toast->getFirstActionCallback().has_value());
    (*toast->getFirstActionCallback())(); // no main state controller: nothing to select, no crash
    screen->showExcessDownloadsToast (1);
    // The first toast was already taken, so an empty queue shows that kind 1 added none.
    EXPECT_EQ (manager.getToastMessageManager()->getNumToastMessages(), 0u);
}

TEST_F (ConnectionScreen, TheInvalidEndpointToastNeedsExactlyOneUnitReportingIt)
{
    auto* toasts = manager.getToastMessageManager();
    screen->viewDidLoad();
    auto unit = add (connectedState);
    unit->errorCode = 3;
    post ("didChangeDeviceErrorCodeNotification");
    auto toast = toasts->takeNextToastMessage();
    ASSERT_NE (toast, nullptr);
    EXPECT_EQ (toast->getIdentifier(), "GenericApplication");
    EXPECT_EQ (toast->getLevel(), 2);
    EXPECT_EQ (toast->getMessage(), "Invalid Malvor Cloud endpoint. Please contact support.");
    EXPECT_FALSE (toast->hasFirstAction());

    // Both units now report the error. With two on the list the toast is withheld, even though
    // each of them would qualify alone.
    add (connectedState)->errorCode = 3;
    post ("didChangeDeviceErrorCodeNotification");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);
    // Back to one unit, so that the next check differs from the first only in the error code, 2
    // instead of 3.
    connection.units.resize (1);
    unit->errorCode = 2;
    post ("didChangeDeviceErrorCodeNotification");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);
}

// While the connection says a unit is unlisted, the error is held back and judged at the next
// change of connected devices, by the units listed then.
TEST_F (ConnectionScreen, TheInvalidEndpointToastWaitsUntilEveryUnitOnTheBusIsListed)
{
    auto* toasts = manager.getToastMessageManager();
    screen->viewDidLoad();
    auto unit = add (connectedState);
    unit->errorCode = 3;

    // A second unit still validating when the first one's error arrives, then listed: two units, no toast.
    connection.unlisted = true;
    post ("didChangeDeviceErrorCodeNotification");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);
    add (connectedState)->errorCode = 3;
    // The held error is judged here with two units on the list, so it is dropped without a toast.
    connection.unlisted = false;
    post ("didChangeConnectedDevicesNotification");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);

    // One that leaves the bus before it is listed: the first unit is alone after all.
    connection.units.resize (1);
    connection.unlisted = true;
    post ("didChangeDeviceErrorCodeNotification");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);
    connection.unlisted = false;
    post ("didChangeConnectedDevicesNotification");
    auto toast = toasts->takeNextToastMessage();
    ASSERT_NE (toast, nullptr);
    EXPECT_EQ (toast->getMessage(), "Invalid Malvor Cloud endpoint. Please contact support.");
    // The unit still reports error 3, but the held decision was used up by the previous post, so
    // the same event brings no second toast.
    post ("didChangeConnectedDevicesNotification");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u) << "decided once";
}
} // namespace
