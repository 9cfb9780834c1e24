// A unit's connection seen from the application state: listed after the settling delay,
// selected and booted to Connected with the repository in the model tree; failures and
// unplugging tear down; a unit without a definition waits for its path to come back.
#include "ConnectionFixture.h"

#include "app/audio/AudioService.h"
#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/MainStateController.h"
#include "app/usb/DeviceState.h"
#include "app/usb/IHotplugThread.h"

using namespace malvor::test;
using namespace velmo::malvor;
using Reply = UnitConnection::Reply;
namespace StateId = usb::DeviceStateId;

namespace
{
// Adds to the fixture a way to bring one unit to Connected, a recorder of error code changes and
// one check that covers what a teardown must remove.
class ConnectionTest : public ConnectionFixture
{
protected:
    /** Plugs a healthy unit, waits until it is listed, selects it and waits for Connected. */
    std::shared_ptr<DeviceStateController> connectOne (const UnitConnection& script = healthy())
    {
        plug (pathA, script);
        start();
        EXPECT_TRUE (listed());
        auto unit = device();
        // A helper that returns a value cannot use the ASSERT macros, which need a void function.
        // It returns null instead, and the callers assert on the result.
        if (unit == nullptr)
            return nullptr;
        connection().selectDevice (0);
        // Both conditions are needed, since the state is reported by the link while the boot flag
        // is cleared by the first Updater reply. If the limit passes, the failure is recorded and
        // the unit is returned all the same.
        EXPECT_TRUE (until ([&] { return unit->isConnected() && ! unit->isBootPending(); }));
        return unit;
    }

    /** What the first listed unit showed each time a unit's error code changed, read as the
        notification arrives. */
    struct ErrorCodeChanges
    {
        // The callback captures this object and the test, so the recorder must stay where it was
        // built and must not outlive the test. Changes posted before its construction are not
        // counted.
        explicit ErrorCodeChanges (ConnectionTest& test) : notifications (test.manager.getNotificationManager())
        {
            observer.ownerIdentifier = "ErrorCodeChanges";
            observer.notificationNames = { "didChangeDeviceErrorCodeNotification" };
            observer.callback = [this, &test] (const velmo::mvc::NotificationManager&, const juce::var&)
            {
                ++count;
                const auto unit = test.device();
                // -1 means that no unit was listed when the notification came, which keeps that
                // case apart from 0, a unit without an error.
                errorCode = unit != nullptr ? unit->getErrorCode() : -1;
                failed = unit != nullptr && unit->isFailed();
            };
            notifications->addObserver (observer);
        }
        // Without the removal the manager would go on calling a callback that refers to a
        // destroyed object.
        ~ErrorCodeChanges() { notifications->removeObserver (observer); }

        // Shared ownership keeps the manager alive until the destructor has removed the observer
        // from it.
        std::shared_ptr<velmo::mvc::NotificationManager> notifications;
        velmo::mvc::NotificationObserver observer;
        int count = 0;
        int errorCode = 0;
        bool failed = false;
    };

    // True when nothing of the unit's connection is left: no main state controller, device model,
    // fit check or audio device. The repository is judged differently, because after a teardown
    // the main model still holds one, so it must exist but not be built. A null repository
    // therefore gives false.
    bool tornDown (const DeviceStateController& unit)
    {
        auto* repository = models().getModelRepository();
        return unit.getMainStateController() == nullptr && ! unit.isDeviceModelActive() && repository != nullptr
               && ! repository->isBuilt() && unit.getFitCheckState() == nullptr
               && ServiceProvider::getInstance()->getAudioService()->findDevice (unit.getDevicePath()) == nullptr;
    }
};
} // namespace

TEST_F (ConnectionTest, AUnitIsListedAfterTheSettlingDelayAndBootsToConnectedWhenSelected)
{
    plug (pathA);
    start();
    // Waits for the count alone, so the loop stops inside the settling delay while the wait flag
    // is still set; listed() then waits for the delay to end.
    ASSERT_TRUE (until ([&] { return connection().getNumDevices() == 1; }));
    EXPECT_TRUE (connection().getConnectionState()) << "the first unit sets the wait flag";
    ASSERT_TRUE (listed());
    EXPECT_EQ (count ("didChangeConnectedDevicesNotification"), 2) << "one for the addition, one when the delay ends";
    EXPECT_EQ (orderSince (0).joinIntoString (","), "willAddConnectedDeviceNotification,didAddConnectedDeviceNotification,"
                                                     "didChangeConnectedDevicesNotification,didChangeConnectedDevicesNotification");

    auto unit = device();
    ASSERT_NE (unit, nullptr);
    EXPECT_EQ (unit->getDefinitionFile(), "pmESSDeviceModel.xml");
    EXPECT_EQ (unit->getDeviceTypeName(), "Pentar Malvor");
    // Being listed does not select a unit; that takes the call to selectDevice below.
    EXPECT_EQ (connection().getCurrentDevice(), nullptr);

    // Four notifications have been recorded so far, as checked above, so the later slice starts at
    // index 4 and holds just what the selection and the boot posted.
    const int before = counter->order.size();
    connection().selectDevice (0);
    EXPECT_EQ (connection().getCurrentDevice(), unit);
    // selectDevice returns while the boot is still to come; the boot goes on as the message loop
    // runs.
    EXPECT_TRUE (unit->isBootPending());
    ASSERT_TRUE (until ([&] { return unit->isConnected() && ! unit->isBootPending(); }));

    EXPECT_EQ (unit->getDeviceState(), 8);
    EXPECT_TRUE (unit->hasNoError());
    EXPECT_EQ (orderSince (before).joinIntoString (","),
               "willChangeSelectedDeviceNotification,didChangeSelectedDeviceNotification,"
               "didRequestFileDataLazyLoadingNotification,didRequestPresetDataLazyLoadingNotification,"
               "didCompleteBootMessagesParsingNotification");

    auto* repository = models().getModelRepository();
    ASSERT_NE (repository, nullptr);
    EXPECT_TRUE (repository->isBuilt());
    EXPECT_EQ (repository->getParent(), models().getMainModel()) << "the built repository is part of the tree";
    const auto tempoModel = repository->getModel (25000);
    ASSERT_NE (tempoModel, nullptr);
    ASSERT_NE (models().getTempoModel(), nullptr);
    EXPECT_EQ (models().getTempoModel()->getNumItems(), tempoModel->getNumParameters());
    // Guards the comparison above, which would also hold for two empty models. The healthy unit's
    // tempo model has two parameters, so two items are expected.
    EXPECT_GT (models().getTempoModel()->getNumItems(), 0);

    EXPECT_NE (unit->getMainStateController(), nullptr);
    // The audio device is looked up by the unit's path, the same key tornDown uses to check that
    // it has gone.
    const auto* audio = ServiceProvider::getInstance()->getAudioService()->findDevice (pathA);
    ASSERT_NE (audio, nullptr);
    EXPECT_EQ (audio->getDeviceTypeName(), "Pentar Malvor");
    EXPECT_EQ (audio->getSampleRate(), 48000.0);
    EXPECT_EQ (audio->getBufferSize(), 2048);
    EXPECT_NE (unit->getFitCheckState(), nullptr) << "the module statistics became the unit's fit check";
    ASSERT_NE (unit->getTokenRefresher(), nullptr) << "the \"prod\" endpoint gives the unit a cloud environment";
    EXPECT_TRUE (unit->isProdCloudEndpoint());
    EXPECT_EQ (unit->getTokenRefresher()->getCheckInterval(), 300000);
    EXPECT_EQ (unit->getTokenRefresher()->getThreshold().inMinutes(), 30.0);
    EXPECT_EQ (models().getMainModel()->getSubModel ("version")->get ("deviceTypeName").toString(), "Pentar Malvor");
    EXPECT_EQ (connection().getLastConnectedDeviceName(), unit->getDeviceCustomName());
}

// Each case spoils one part of a healthy script. The test waits for the error code notification
// and not for a state of the controller, because in the reopened case the failed controller soon
// leaves the list and a new one takes its place.
TEST_F (ConnectionTest, AFailureTearsTheConnectionDown)
{
    // A lost or unreadable report (code 2) deletes the unit's device object at once and opens
    // its path afresh a second later: the failure is still shown, and the unit is listed again
    // as a new controller. The unit's own wrong data (codes 3 and 5) keeps it listed, Failed.
    struct Case
    {
        const char* name;
        std::function<void (UnitConnection&)> script;
        int errorCode;
        // Whether the path is opened again after the failure, so that a new controller replaces
        // the failed one in the list.
        bool reopened;
    };
    const std::vector<Case> cases {
        { "catalogue that does not parse as a message", [] (UnitConnection& s) { s.catalogue = Reply::malformed; }, 2, true },
        { "endpoint the build does not accept", [] (UnitConnection& s) { s.cloudEndpoint = "dev"; }, 3, false },
        { "catalogue bytes that do not unpack", [] (UnitConnection& s) { s.catalogueBytes = "plain text, not gzip"; }, 5, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto script = healthy();
        c.script (script);
        ErrorCodeChanges changes (*this); // an endpoint is checked as soon as the unit is listed
        plug (pathA, script);
        start();
        ASSERT_TRUE (listed());
        auto unit = device();
        ASSERT_NE (unit, nullptr);
        // The counter lives through all the rounds, so its value keeps growing and a new listing
        // can only be recognised as an increase over the value read here.
        const int added = count ("didAddConnectedDeviceNotification");
        connection().selectDevice (0);

        // The recorder has read the unit while the notification was being delivered, so the values
        // checked below are those of that moment, even if the list has changed since.
        ASSERT_TRUE (until ([&] { return changes.count > 0; }));
        EXPECT_EQ (changes.errorCode, c.errorCode);
        EXPECT_TRUE (changes.failed);
        EXPECT_TRUE (tornDown (*unit)) << "the poll that showed the failure tore the connection down";
        EXPECT_FALSE (unit->isDispatchSuspended());

        if (c.reopened)
        {
            ASSERT_TRUE (until ([&] { return count ("didAddConnectedDeviceNotification") > added; }))
                << "listed again once its path was opened afresh";
            EXPECT_TRUE (unit->hasVanished());
            EXPECT_EQ (connection().getNumDevices(), 1u);
            // The test still holds the old controller, so its address cannot have been reused and
            // the comparison shows that a new object was made for the same path.
            EXPECT_NE (device(), unit);
        }
        else
        {
            EXPECT_EQ (connection().getNumDevices(), 1u) << "a failed unit stays listed until it is unplugged";
            EXPECT_EQ (device(), unit);
        }

        // The bus belongs to the fixture and not to the round, so the path has to be freed before
        // the next round plugs another unit into it.
        unit.reset();
        application.reset();
        backend.unplug (pathA);
    }
}

TEST_F (ConnectionTest, AConnectionEndsWithItsDeviceObjectEvenWhenNoPollSawItGo)
{
    // The polls stop, the hot-plug thread deletes the unit's device object, and only then does
    // one of the application's polls run: the unit's own, or the list's.
    enum class Gone
    {
        failed,
        failedAndOpenedAfresh,
        unplugged
    };
    struct Case
    {
        const char* name;
        Gone gone;
        // True lets the list's poll run first, which drops the unit from outside; false lets the
        // unit's own poll find out that its device object has gone. Both ways have to end in the
        // same teardown.
        bool listPollFirst;
    };
    const std::vector<Case> cases {
        { "failed, the unit's poll reads it", Gone::failed, false },
        { "failed, the list's poll drops the unit first", Gone::failed, true },
        { "failed and its path opened afresh before the unit's poll", Gone::failedAndOpenedAfresh, false },
        { "unplugged, the unit's poll reads it", Gone::unplugged, false },
        { "unplugged, the list's poll drops the unit first", Gone::unplugged, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto unit = connectOne();
        ASSERT_NE (unit, nullptr);
        // The concrete class is needed to stop the timer and to run a poll by hand. A reference
        // cast throws if the type does not match, so no null check follows.
        auto& polls = dynamic_cast<common::ConnectionStateController&> (connection());
        polls.stopTimer();
        unit->stopTimer(); // calls it posted before may still come, but only once it is gone
        // Made after the unit has connected, so its count starts at 0 with the connection up and
        // covers the ending alone.
        ErrorCodeChanges changes (*this);

        usb::DeviceStatus before;
        ASSERT_TRUE (hotplug->getDeviceStatus (pathA, before));
        // Read before the unit is unplugged or failed. Read afterwards, the count could already
        // include the deletion, and waitPast would then wait for a change that has passed. With a
        // count of 1 here, the deletion makes it 2 and the reopening 3.
        const int seen = deviceObjectChanges.count();
        if (c.gone == Gone::unplugged)
        {
            backend.unplug (pathA);
            ASSERT_TRUE (deviceObjectChanges.waitPast (seen));
        }
        else
        {
            // Code 2 is the failure after which the hot-plug thread deletes the device object and
            // later opens the path again, so this branch serves both of the failed cases.
            hotplug->disconnectDeviceWithError (pathA, 2);
            ASSERT_TRUE (deviceObjectChanges.waitPast (seen)) << "deleted";
            if (c.gone == Gone::failedAndOpenedAfresh)
            {
                // The deletion was the first change past the count read above and the reopening is
                // the second, hence the one added to it.
                ASSERT_TRUE (deviceObjectChanges.waitPast (seen + 1)) << "opened afresh";
            }
        }
        if (c.gone == Gone::failedAndOpenedAfresh)
        {
            usb::DeviceStatus after;
            ASSERT_TRUE (hotplug->getDeviceStatus (pathA, after));
            // The path is the same before and after, so the object id is what tells the new device
            // object from the one the connection was made with.
            EXPECT_NE (after.deviceObjectId, before.deviceObjectId);
        }

        if (c.listPollFirst)
        {
            // One list poll has to do everything: take the unit off the list, mark its controller
            // as vanished and tear its connection down. The test's own reference keeps the
            // controller alive for the checks.
            polls.updateDevices();
            EXPECT_EQ (connection().getNumDevices(), 0u);
            EXPECT_TRUE (unit->hasVanished());
        }
        else
        {
            // Runs the unit's poll directly, since its timer is stopped. In the reopened case the
            // status it reads belongs to the new device object, and the old connection must end
            // all the same.
            unit->refreshFromDeviceStatus();
        }

        EXPECT_TRUE (tornDown (*unit)) << "no main state controller or repository outlives the device object";
        // An unplugged unit has not failed, so its error code does not change and nothing is
        // posted. A failure is posted once, and within the poll itself, because no message loop
        // has run since.
        EXPECT_EQ (changes.count, c.gone == Gone::unplugged ? 0 : 1);
        if (c.gone != Gone::unplugged)
        {
            EXPECT_EQ (changes.errorCode, 2) << "the failure shows although its device object had gone";
            EXPECT_TRUE (changes.failed);
        }

        unit.reset();
        application.reset();
        backend.unplug (pathA);
    }
}

TEST_F (ConnectionTest, RemovingTheSelectedUnitPostsItsNotificationsInOrderAndReplugConnectsAgain)
{
    auto unit = connectOne();
    ASSERT_NE (unit, nullptr);
    // With the test's own reference dropped on the next line, expiry later shows that nothing in
    // the application still owns the removed controller.
    std::weak_ptr<DeviceStateController> gone = unit;
    unit.reset();

    const int before = counter->order.size();
    backend.unplug (pathA);
    ASSERT_TRUE (until ([&] { return connection().getNumDevices() == 0; }));
    // The selection is cleared before the unit is taken off the list, and the general change
    // notification comes last, when both are done.
    EXPECT_EQ (orderSince (before).joinIntoString (","),
               "willChangeSelectedDeviceNotification,didChangeSelectedDeviceNotification,"
               "willRemoveDisconnectedDeviceNotification,didRemoveDisconnectedDeviceNotification,"
               "didChangeConnectedDevicesNotification");
    EXPECT_EQ (connection().getCurrentDevice(), nullptr);
    EXPECT_TRUE (gone.expired());
    EXPECT_FALSE (models().getModelRepository()->isBuilt()) << "the vanished unit's connection was torn down";
    // The main model kept for this path goes with the unit, so a later replug starts with a new
    // one.
    EXPECT_EQ (models().getContext (pathA), nullptr);

    // Plugged in again once detection has seen it gone.
    ASSERT_TRUE (until ([&] { return hotplug->getDevicePaths().count (pathA) == 0; }));
    plug (pathA);
    ASSERT_TRUE (listed());
    // The earlier controller has been destroyed, so this one was made for the replugged unit and
    // has to be selected and booted from the start.
    auto again = device();
    ASSERT_NE (again, nullptr);
    connection().selectDevice (0);
    EXPECT_TRUE (until ([&] { return again->isConnected() && ! again->isBootPending(); }));
    EXPECT_TRUE (models().getModelRepository()->isBuilt());
}

TEST_F (ConnectionTest, TeardownLetsTheProgramGoOfTheRepositoryBeforeTheRepositoryGoes)
{
    auto unit = connectOne();
    ASSERT_NE (unit, nullptr);
    auto* program = models().getProgramModel();
    ASSERT_NE (program, nullptr);
    // Taken as a shared pointer from the model tree, because the weak pointer below needs one and
    // the plain pointer from getModelRepository could not show when the object is destroyed.
    auto repository = std::dynamic_pointer_cast<modelRepo::Repository> (models().getMainModel()->getSubModel ("modelRepoRepository"));
    ASSERT_NE (repository, nullptr);
    std::weak_ptr<modelRepo::Repository> old = repository;
    program->repository = repository.get(); // as a loaded preset links itself
    // The test must not own the repository any longer, or it would outlive the teardown and the
    // expiry check below could not hold.
    repository.reset();
    // Checked before the teardown so that its absence afterwards, which tornDown tests, is a real
    // change.
    auto* fitCheck = unit->getFitCheckState();
    ASSERT_NE (fitCheck, nullptr);

    plug (pathB);
    ASSERT_TRUE (until ([&] { return connection().getNumDevices() == 2; }));
    // The teardown of the first unit is complete when this call returns, as no message loop runs
    // before the checks. The first unit stays on the bus, so this is a teardown caused by a
    // selection and not by a removal.
    connection().selectDevice (1); // disconnects the first unit: its teardown

    EXPECT_TRUE (tornDown (*unit));
    // The program has to be pointed at the new, empty repository before the old one is destroyed;
    // in the other order it would hold a dangling pointer in between.
    EXPECT_EQ (program->repository, models().getModelRepository()) << "no program node points into a repository that is gone";
    EXPECT_TRUE (old.expired());
    EXPECT_EQ (models().getTempoModel()->getNumItems(), 0) << "the tempo values pointed into it too";
}

TEST_F (ConnectionTest, TheBuiltRepositoryReplacesTheEmptyOneAndTheProgramFollowsIt)
{
    // Until the catalogue is built the main model holds an empty repository, which the
    // connection's program reads; the built one takes its place.
    auto unit = connectOne();
    ASSERT_NE (unit, nullptr);
    auto* program = models().getProgramModel();
    ASSERT_NE (program, nullptr);
    auto* repository = models().getModelRepository();
    ASSERT_NE (repository, nullptr);
    ASSERT_TRUE (repository->isBuilt());
    EXPECT_EQ (program->repository, repository) << "no link into the replaced repository survives";
    // A chain may be absent, and a chain that exists may have no repository yet. What must not
    // happen is a chain that still points to the empty repository from before the build; on
    // failure the index names the chain.
    for (int c = 0; c < program->getNumChains(); ++c)
    {
        if (auto chain = program->getChain (c))
        {
            EXPECT_TRUE (chain->repository == nullptr || chain->repository == repository) << c;
        }
    }
}

TEST_F (ConnectionTest, AUnitWithoutADefinitionIsTriedAgainOnlyWhenItsPathComesBack)
{
    // The link refuses an unknown device type itself; a detection that lists one anyway
    // shows what the application does with a unit it has no definition for.
    struct UnknownTypeThread final : usb::IHotplugThread
    {
        // The set is held by reference, so the test plugs and unplugs the unit by editing its own
        // local set and the next poll sees the change.
        explicit UnknownTypeThread (std::set<juce::String>& p) : paths (p) {}
        std::set<juce::String> getDevicePaths() override { return paths; }
        bool getDeviceStatus (const juce::String& path, usb::DeviceStatus& status) override
        {
            // The status is filled in whether or not the path is present; the return value alone
            // says whether the unit exists.
            status.stateId = StateId::Disconnected;
            status.deviceType = 2;
            return paths.count (path) > 0;
        }
        bool setDeviceCustomName (const juce::String&, const juce::String&) override { return false; }
        void connectDevice (const juce::String&) override {}
        void disconnectDevice (const juce::String&) override {}
        void disconnectDeviceWithError (const juce::String&, int) override {}
        std::optional<std::uint64_t> getRequestId (const juce::String&) override { return std::nullopt; }
        std::optional<std::uint64_t> nextRequestId (const juce::String&) override { return std::nullopt; }
        bool sendMessage (const juce::String&, const usb::DeviceMessage&) override { return false; }
        bool popReceivedMessage (const juce::String&, usb::DeviceMessage&) override { return false; }
        void setInternetCheckKind (int) override {}
        std::set<juce::String>& paths;
    };

    std::set<juce::String> paths { pathA };
    // Replaces the factory that SetUp installed, and has to come before start(), which creates the
    // application that polls the unit.
    UsbService::setDefaultHotplugThreadFactory ([&] (const usb::HotplugSettings&) { return std::make_unique<UnknownTypeThread> (paths); });
    start();
    auto& polls = dynamic_cast<common::ConnectionStateController&> (connection());

    // No message loop runs in this test, so the timers deliver nothing and the polls made by hand
    // are the ones that count. Trying the unit at every one of them would give 25 notifications
    // instead of 1.
    for (int i = 0; i < 25; ++i)
        polls.updateDevices();
    EXPECT_EQ (count ("willAddConnectedDeviceNotification"), 1) << "tried once, not at every poll";
    EXPECT_EQ (count ("didAddConnectedDeviceNotification"), 1);
    EXPECT_EQ (count ("didChangeConnectedDevicesNotification"), 1);
    // Both the will and the did notification were posted although the unit was not kept, so a
    // listener must not take the did notification as proof that the list has grown.
    EXPECT_EQ (connection().getNumDevices(), 0u);
    EXPECT_EQ (models().getContext (pathA), nullptr) << "its main model went with it";

    paths.clear();
    // One poll has to see the path missing, as that is what makes the application forget the
    // refused unit. Without it the path would seem never to have left.
    polls.updateDevices();
    paths.insert (pathA);
    polls.updateDevices();
    // The second poll after the return must not try the unit again, which keeps the expected total
    // at 2 and not 3.
    polls.updateDevices();
    EXPECT_EQ (count ("willAddConnectedDeviceNotification"), 2) << "back on the bus: tried once more";
    application.reset();
}

TEST_F (ConnectionTest, QuitIsRefusedWhileABulkOperationRunsOnTheConnectedUnit)
{
    plug (pathA);
    start();
    ASSERT_TRUE (listed());
    // The flag alone does not block quitting: with it set but no unit selected, the request below
    // is granted.
    models().getMainModel()->set ("isBulkOpRunning", true);
    EXPECT_TRUE (application->requestQuit()) << "no unit selected";

    auto unit = device();
    connection().selectDevice (0);
    ASSERT_TRUE (until ([&] { return unit->isConnected() && ! unit->isBootPending(); }));
    // Set again after the boot, on the main model that is current now that a unit is connected.
    models().getMainModel()->set ("isBulkOpRunning", true);
    EXPECT_FALSE (connection().canChangeDevice());
    EXPECT_FALSE (application->requestQuit());
    // The refused request posts its notification later, so the count is still 0 here and reaches 1
    // once the loop runs. The loop has also run since the request granted earlier, so the 0 shows
    // that a granted one posts nothing.
    EXPECT_EQ (count ("applicationQuitRequestedNotification"), 0) << "delivered later, on the message thread";
    EXPECT_TRUE (until ([&] { return count ("applicationQuitRequestedNotification") == 1; }));

    models().getMainModel()->set ("isBulkOpRunning", false);
    // Clearing the flag is enough to allow both quitting and changing the unit again; the unit
    // stays connected.
    EXPECT_TRUE (application->requestQuit());
    EXPECT_TRUE (connection().canChangeDevice());
}

TEST_F (ConnectionTest, TheCloudLoginIsReadWhenTheComputerComesOnline)
{
    // Here unit is the simulated device, whose received frames are inspected, and controller is
    // the application's side of it.
    auto unit = plug (pathA);
    start();
    ASSERT_TRUE (listed());
    auto controller = device();
    connection().selectDevice (0);
    ASSERT_TRUE (until ([&] { return controller->isConnected() && ! controller->isBootPending(); }));
    EXPECT_TRUE (unit->framesOfType (usb::MalvorMessageType::CloudLogin).empty()) << "offline: nothing asked";

    // The device setting chooses the check; the remote-host kind here.
    connection().setUseNetworkInterfaceCheck (false);
    // The kind of check is chosen before the answer turns to online, so that the first online
    // result is expected from that kind.
    check.online = true;
    // The link asks once on its own; the application asks once more when the poll sees it.
    ASSERT_TRUE (until ([&] { return unit->framesOfType (usb::MalvorMessageType::CloudLogin).size() == 2; }));
    // The false passed above reaches the check as kind 1.
    EXPECT_EQ (check.lastKind.load(), 1);
    // The request of the link and that of the application must look the same: a read without a
    // request id.
    for (const auto& received : unit->framesOfType (usb::MalvorMessageType::CloudLogin))
    {
        malvor_protobuf_v2::CloudLoginMessage read;
        ASSERT_TRUE (read.ParseFromString (received.frame.payload));
        EXPECT_EQ (read.action(), usb::MessageAction::READ);
        EXPECT_FALSE (read.has_request_id());
    }
    EXPECT_TRUE ((bool) models().getMainModel()->get ("internetAvailable"));

    // Staying online asks nothing more.
    auto& polls = dynamic_cast<common::ConnectionStateController&> (connection());
    // The application asks when it sees offline turn into online, not while online lasts, so
    // neither these polls nor the unit's own refresh may add a request.
    for (int i = 0; i < 5; ++i)
        polls.updateDevices();
    controller->refreshFromDeviceStatus();
    // Whatever the polls queued has to be sent before the frames are counted, or a third request
    // still on its way would go unnoticed.
    EXPECT_TRUE (unit->waitUntilSent());
    EXPECT_EQ (unit->framesOfType (usb::MalvorMessageType::CloudLogin).size(), 2u);
}

TEST_F (ConnectionTest, PollTimersStartOnlyOnceTheControllerIsOwned)
{
    // The timer thread reads the weak self-reference, which exists only once the shared
    // owner does: construction alone never starts a poll, create does once it owns the object.
    plug (pathA);
    // Built with make_shared and not through create, so the constructor runs without the step that
    // starts the timer.
    auto bareConnection = std::make_shared<common::ConnectionStateController>();
    EXPECT_FALSE (bareConnection->isTimerRunning());

    auto* usb = ServiceProvider::getInstance()->getUsbService();
    // The device controller below is made for a path the USB service already knows, so its
    // detection has to have validated the unit first.
    ASSERT_TRUE (until ([&] { return usb->getValidatedDevicePaths().count (pathA) > 0; }));
    // Added by hand because no connection controller is polling yet, so nothing else has made a
    // main model for this path.
    models().addContext (pathA);
    {
        // Confined to its own block so that it is destroyed before create makes the second
        // controller for the same path.
        auto bareDevice = std::make_shared<DeviceStateController> (pathA);
        EXPECT_FALSE (bareDevice->isPolling());
    }
    auto made = DeviceStateController::create (pathA);
    EXPECT_TRUE (made->isPolling());
    // The controller goes before the context it was made with is removed.
    made.reset();
    models().removeContext (pathA);
    bareConnection.reset();

    // The local variable hides the fixture's connection() for the rest of the test; the fixture's
    // application was not started here, so that function could not be used.
    auto connection = common::ConnectionStateController::create();
    EXPECT_TRUE (connection->isTimerRunning());
    // The timer's polls arrive on the message thread, so the unit is listed only while the loop
    // runs. The context removed above is no obstacle, since listing the unit makes its own.
    EXPECT_TRUE (until ([&] { return connection->getNumDevices() == 1 && ! connection->getConnectionState(); }))
        << "its poll lists the unit, and the settling delay ends";
}
