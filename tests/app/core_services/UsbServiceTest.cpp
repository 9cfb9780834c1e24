/*
 * Tests the USB service against a fake hot-plug thread that keeps its devices in a map and starts
 * no real thread. The service obtains the fake from a factory when communication is enabled, and
 * the device handles it registers forward each request by path to that fake. A probe shared by all
 * the fakes counts calls and lifetimes, so it can still be read after a fake has been destroyed.
 * The later tests concentrate on lifetime: replacing the thread, using handles after it is gone,
 * and disabling while another thread is in the middle of requests.
 */
#include "app/usb/UsbService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace velmo::malvor;
using usb::DeviceMessage;
using usb::DeviceStatus;

namespace
{
/** What the tests observe of the fake threads, outliving each of them. */
struct Probe
{
    std::atomic<int> constructed { 0 };
    std::atomic<int> destroyed { 0 };
    std::atomic<int> calls { 0 };
    // Requests that have entered a fake and not yet returned.
    std::atomic<int> inFlight { 0 };
    // Sum of the requests still running whenever a fake was destroyed; anything above 0 means a
    // fake died under a caller.
    std::atomic<int> inFlightAtDestruction { 0 };
    // A plain vector without a lock, unlike the atomic counters, which other threads may touch.
    std::vector<juce::String> events; // message thread only
};

struct FakeUnit
{
    DeviceStatus status;
    // When false, the status query fails although the path is still listed, as with a device that
    // is present but does not answer.
    bool statusReadable = true;
    // Atomic because one test draws ids from a second thread.
    std::atomic<std::uint64_t> requestId { 0 };
    // Every state asked for, in order, so that tests can compare whole sequences.
    std::vector<int> requestedStates;
    int errorCode = 0;
    juce::String customName;
    std::vector<DeviceMessage> sent, received;
};

/** A hot-plug thread with the per-path API over a map of fake units. */
class FakeHotplugThread : public usb::IHotplugThread
{
public:
    FakeHotplugThread (std::shared_ptr<Probe> p, const usb::HotplugSettings& s) : probe (std::move (p)), settings (s)
    {
        ++probe->constructed;
        // Numbered by the running count, so a second fake on the same probe logs "constructed 2".
        probe->events.push_back ("constructed " + juce::String (probe->constructed.load()));
    }

    ~FakeHotplugThread() override
    {
        // Sampled at the start of destruction, while a request still running would be visible in
        // the count.
        probe->inFlightAtDestruction += probe->inFlight.load();
        ++probe->destroyed;
        probe->events.push_back ("destroyed");
    }

    FakeUnit& addUnit (const juce::String& path, int state)
    {
        // Creates the unit on first use. References into a std::map stay valid as more units are
        // added, so tests may keep the returned one for as long as this fake lives.
        auto& unit = units[path];
        unit.status.stateId = state;
        return unit;
    }

    std::set<juce::String> getDevicePaths() override
    {
        Call c (*this);
        std::set<juce::String> paths;
        for (auto& [path, unit] : units)
            paths.insert (path);
        return paths;
    }

    bool getDeviceStatus (const juce::String& path, DeviceStatus& status) override
    {
        Call c (*this);
        auto* unit = find (path);
        // On failure the caller's status is left untouched, so any reset seen by a test was done
        // by the handle.
        if (unit == nullptr || ! unit->statusReadable)
            return false;
        status = unit->status;
        return true;
    }

    bool setDeviceCustomName (const juce::String& path, const juce::String& name) override
    {
        Call c (*this);
        auto* unit = find (path);
        // The comma expression stores the name and then yields true; for an unknown path the &&
        // stops before the assignment.
        return unit != nullptr && (unit->customName = name, true);
    }

    void connectDevice (const juce::String& path) override { request (path, 5); }
    void disconnectDevice (const juce::String& path) override { request (path, 4); }

    void disconnectDeviceWithError (const juce::String& path, int errorCode) override
    {
        Call c (*this);
        if (auto* unit = find (path))
        {
            unit->requestedStates.push_back (4);
            unit->errorCode = errorCode;
            // A nonzero code adds state 9 after the 4, so code 2 records 4, 9 while code 0 records
            // just 4.
            if (errorCode != 0)
                unit->requestedStates.push_back (9);
        }
    }

    std::optional<std::uint64_t> getRequestId (const juce::String& path) override
    {
        Call c (*this);
        auto* unit = find (path);
        // An unknown path gives an empty optional, which keeps it distinct from a unit whose id is
        // still 0.
        return unit != nullptr ? std::optional<std::uint64_t> (unit->requestId.load()) : std::nullopt;
    }

    std::optional<std::uint64_t> nextRequestId (const juce::String& path) override
    {
        Call c (*this);
        auto* unit = find (path);
        // Increments before returning, so a new unit hands out 1 first and one starting at 40
        // would hand out 41.
        return unit != nullptr ? std::optional<std::uint64_t> (++unit->requestId) : std::nullopt;
    }

    bool sendMessage (const juce::String& path, const DeviceMessage& message) override
    {
        Call c (*this);
        auto* unit = find (path);
        return unit != nullptr && (unit->sent.push_back (message), true);
    }

    bool popReceivedMessage (const juce::String& path, DeviceMessage& message) override
    {
        Call c (*this);
        auto* unit = find (path);
        if (unit == nullptr || unit->received.empty())
            return false;
        message = std::move (unit->received.front()); // moved, as the device hands it over
        unit->received.erase (unit->received.begin());
        return true;
    }

    // Not counted as a call, unlike the requests made by path.
    void setInternetCheckKind (int kind) override { internetCheckKind = kind; }

    // Shared ownership lets the destructor write to the probe even when the fixture has already
    // released its own pointer.
    std::shared_ptr<Probe> probe;
    usb::HotplugSettings settings;
    std::map<juce::String, FakeUnit> units;
    int internetCheckKind = 0;

private:
    // Marks one request for as long as it is in scope. The destructor lowers the in-flight count
    // on every way out, early returns included, while the total in calls only grows.
    struct Call
    {
        explicit Call (FakeHotplugThread& t) : probe (*t.probe) { ++probe.calls; ++probe.inFlight; }
        ~Call() { --probe.inFlight; }
        Probe& probe;
    };

    void request (const juce::String& path, int state)
    {
        Call c (*this);
        if (auto* unit = find (path))
            unit->requestedStates.push_back (state);
    }

    FakeUnit* find (const juce::String& path)
    {
        const auto found = units.find (path);
        return found != units.end() ? &found->second : nullptr;
    }
};

class UsbServiceTest : public testing::Test
{
protected:
    // The factory uses members declared below the service. That works because it runs only when
    // communication is enabled, by which time the whole fixture has been built.
    UsbService service { [this] (const usb::HotplugSettings& settings)
    {
        auto thread = std::make_unique<FakeHotplugThread> (probe, settings);
        // Units added here exist before the service receives the thread, and they are added again
        // for each new thread.
        if (prepare)
            prepare (*thread);
        // Taken before ownership passes to the service. The pointer dangles once communication is
        // disabled, until the next enabling sets it again.
        current = thread.get();
        return thread;
    } };

    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    std::function<void (FakeHotplugThread&)> prepare;
    FakeHotplugThread* current = nullptr;
};
} // namespace

TEST (UsbService, ApplicationVersionKeepsThreeParts)
{
    const std::pair<juce::String, juce::String> cases[] = { { "4.2.0", "4.2.0" }, { "4.2.0.17", "4.2.0" }, { "4.2", "4.2" }, { "", "" } };
    for (const auto& [version, expected] : cases)
    {
        velmo::application::ApplicationIdentity identity { "Brantel", "Pentar Malvor Control", version, 0 };
        EXPECT_EQ (getApplicationVersion (identity, false), expected);
        EXPECT_EQ (getApplicationVersion (identity, true), version);
    }
}

TEST_F (UsbServiceTest, HandlesAreRegisteredOnlyWhileDetectionRuns)
{
    // Adding a device before communication is enabled has no effect: the lookup below finds
    // nothing.
    service.addPluggedDevice ("/dev/hidraw1");
    EXPECT_EQ (service.getPluggedDevice ("/dev/hidraw1"), nullptr);
    EXPECT_FALSE (service.isCommunicationEnabled());
    EXPECT_TRUE (service.getValidatedDevicePaths().empty());

    service.enableCommunication();
    ASSERT_TRUE (service.isCommunicationEnabled());
    EXPECT_EQ (current->settings.deviceDescription.applicationVersion, "4.2.0");
    EXPECT_EQ (current->settings.strategyKind, 1);
    EXPECT_TRUE ((bool) current->settings.deviceDescription.factoryContentVersion);

    service.addPluggedDevice ("/dev/hidraw1", 3);
    auto* handle = service.getPluggedDevice ("/dev/hidraw1");
    ASSERT_NE (handle, nullptr);
    EXPECT_EQ (juce::String (handle->getDevicePath()), "/dev/hidraw1");
    EXPECT_EQ (handle->getKind(), 3);
    EXPECT_EQ (handle->getFirstBootPending(), 0);

    service.unregisterPluggedDevice ("/dev/hidraw1");
    EXPECT_EQ (service.getPluggedDevice ("/dev/hidraw1"), nullptr);
}

TEST_F (UsbServiceTest, RequestsAreRoutedByPath)
{
    service.enableCommunication();
    auto& a = current->addUnit ("a", 8);
    auto& b = current->addUnit ("b", 8);
    // A different starting id makes a request routed to the wrong unit visible.
    b.requestId = 40;
    service.addPluggedDevice ("a");
    service.addPluggedDevice ("b");
    // No unit has this path, yet a handle is registered: adding a device does not depend on the
    // thread knowing it.
    service.addPluggedDevice ("gone");
    // A cast to a reference throws std::bad_cast if the handle is of another type, so the test
    // stops instead of using a null pointer.
    auto& handleA = dynamic_cast<usb::PluggedDevice&> (*service.getPluggedDevice ("a"));
    auto& handleB = dynamic_cast<usb::PluggedDevice&> (*service.getPluggedDevice ("b"));
    auto& handleGone = dynamic_cast<usb::PluggedDevice&> (*service.getPluggedDevice ("gone"));

    EXPECT_EQ (handleA.nextRequestId(), 1u);
    EXPECT_EQ (handleA.nextRequestId(), 2u);
    EXPECT_EQ (handleB.getRequestId(), 40u);
    EXPECT_EQ (handleGone.getRequestId(), std::nullopt); // empty, not 0
    EXPECT_EQ (handleGone.nextRequestId(), std::nullopt);

    const auto message = handleB.createMessage();
    EXPECT_EQ (message.getDevicePath(), "b");
    EXPECT_EQ (message.getType(), 0);
    EXPECT_TRUE (message.getPayload().isEmpty());
    EXPECT_FALSE (message.isEncrypted() || message.isCompressed());
    EXPECT_TRUE (handleB.sendMessage (message));
    EXPECT_EQ (b.sent.size(), 1u);
    EXPECT_TRUE (a.sent.empty());
    EXPECT_FALSE (handleGone.sendMessage (handleGone.createMessage()));

    handleA.connect();
    handleA.disconnect();
    // Code 0 asks for a plain disconnect, which is why a ends with 5, 4, 4 and has no 9.
    handleA.disconnectWithError (0);
    handleB.disconnectWithError (2);
    EXPECT_EQ (a.requestedStates, (std::vector<int> { 5, 4, 4 }));
    EXPECT_EQ (b.requestedStates, (std::vector<int> { 4, 9 }));
    EXPECT_EQ (b.errorCode, 2);

    EXPECT_TRUE (handleA.setCustomName ("Stage left"));
    EXPECT_EQ (a.customName, "Stage left");
    a.received.push_back (DeviceMessage ("a"));
    DeviceMessage in;
    EXPECT_TRUE (handleA.popReceivedMessage (in));
    // The single queued message was taken by the first call, so the second reports an empty queue.
    EXPECT_FALSE (handleA.popReceivedMessage (in));

    a.status.errorCode = 2;
    a.status.errorText = usb::deviceErrorText (2);
    DeviceStatus status;
    EXPECT_TRUE (handleA.getDeviceInfo (status));
    EXPECT_EQ (status.errorText, "Message Parser Failed");
    // Spoiled on purpose: the failing query below must reset the status to its defaults and not
    // leave old values behind.
    status.stateId = 7;
    EXPECT_FALSE (handleGone.getDeviceInfo (status));
    EXPECT_EQ (status.stateId, 0);
    EXPECT_EQ (status.errorCode, 0);
    EXPECT_EQ (status.errorText, "No Error");

    handleA.setFirstBootPending();
    EXPECT_EQ (handleA.getFirstBootPending(), 1);
    handleA.clearFirstBootPending();
    EXPECT_EQ (handleA.getFirstBootPending(), 0);
}

TEST_F (UsbServiceTest, ValidatedPathsArePastVersionValidationAndReadable)
{
    service.enableCommunication();
    // State 2 is still validating and is left out, while 3 and 8 lie past it. A state of 3 counts
    // even though the unit is named invalid: the check has finished.
    current->addUnit ("validating", 2);
    current->addUnit ("invalid", 3);
    current->addUnit ("connected", 8);
    current->addUnit ("unreadable", 8).statusReadable = false;
    EXPECT_EQ (service.getValidatedDevicePaths(), (std::set<juce::String> { "connected", "invalid" }));

    // The fake starts with kind 0, so both 2 and 1 prove that the request arrived.
    service.useNetworkInterfaceInternetCheck();
    EXPECT_EQ (current->internetCheckKind, 2);
    service.useRemoteHostInternetCheck();
    EXPECT_EQ (current->internetCheckKind, 1);

    service.disableCommunication();
    EXPECT_TRUE (service.getValidatedDevicePaths().empty());
    service.useNetworkInterfaceInternetCheck(); // no thread: nothing happens
}

TEST_F (UsbServiceTest, EnablingAgainDeletesTheOldThreadOnlyAfterTheNewOneExists)
{
    service.enableCommunication();
    service.enableCommunication();
    // The old thread must go last: "destroyed" before "constructed 2" would mean a moment without
    // any thread.
    EXPECT_EQ (probe->events, (std::vector<juce::String> { "constructed 1", "constructed 2", "destroyed" }));
    EXPECT_TRUE (service.isCommunicationEnabled());
}

TEST_F (UsbServiceTest, HandlesNeverCallIntoADeletedHotplugThread)
{
    // Set before enabling so that the second thread created below also has a unit "a", with its
    // ids starting over.
    prepare = [] (FakeHotplugThread& t) { t.addUnit ("a", 8); };
    service.enableCommunication();
    service.addPluggedDevice ("a");
    auto& handle = dynamic_cast<usb::PluggedDevice&> (*service.getPluggedDevice ("a"));
    ASSERT_EQ (handle.nextRequestId(), 1u);

    service.disableCommunication();
    // Taken after disabling, so the later comparisons catch any request that still gets through to
    // a fake.
    const auto callsBefore = probe->calls.load();
    ASSERT_EQ (service.getPluggedDevice ("a"), &handle); // the handle stays registered

    DeviceStatus status;
    DeviceMessage message;
    EXPECT_EQ (handle.getRequestId(), std::nullopt);
    EXPECT_EQ (handle.nextRequestId(), std::nullopt);
    EXPECT_FALSE (handle.sendMessage (handle.createMessage()));
    EXPECT_FALSE (handle.popReceivedMessage (message));
    EXPECT_FALSE (handle.getDeviceInfo (status));
    EXPECT_EQ (status.errorText, "No Error");
    EXPECT_FALSE (handle.setCustomName ("x"));
    handle.connect();
    handle.disconnect();
    handle.disconnectWithError (2);
    EXPECT_EQ (probe->calls.load(), callsBefore);

    // A new thread does not revive handles made for the old one; new handles use it.
    service.enableCommunication();
    // The new thread does have a unit "a", so an empty answer shows that the handle is tied to its
    // old thread and not just to the path.
    EXPECT_EQ (handle.nextRequestId(), std::nullopt);
    EXPECT_EQ (probe->calls.load(), callsBefore);
    // Registers the path anew for the current thread. The old reference is not used from here on;
    // the next line looks the handle up again and gets 1, the first id of the fresh unit.
    service.addPluggedDevice ("a");
    EXPECT_EQ (service.getPluggedDevice ("a")->nextRequestId(), 1u);
}

TEST_F (UsbServiceTest, DisablingWaitsForRequestsInProgressOnOtherThreads)
{
    prepare = [] (FakeHotplugThread& t) { t.addUnit ("a", 8); };
    service.enableCommunication();
    service.addPluggedDevice ("a");
    auto* handle = service.getPluggedDevice ("a");

    std::atomic<bool> stop { false };
    std::atomic<int> answered { 0 };
    std::thread caller ([&]
    {
        // Keeps asking after the thread is gone. From then on the answers are empty, so answered
        // stops growing and the loop ends only through stop.
        while (! stop)
            if (handle->nextRequestId().has_value())
                ++answered;
    });
    // Waits for 100 answered requests, so that disabling happens while the other thread is busy
    // and not before it has begun.
    while (answered < 100)
        std::this_thread::yield();

    service.disableCommunication();
    // Read while the caller is still running, so a request slipping through after the disable
    // would raise the count and fail the last check.
    const auto callsAfterDisable = probe->calls.load();
    stop = true;
    caller.join();

    EXPECT_EQ (probe->destroyed, 1);
    // The destructor found no request in progress, which means that disabling waited for the one
    // that was running.
    EXPECT_EQ (probe->inFlightAtDestruction, 0);
    EXPECT_EQ (probe->calls.load(), callsAfterDisable);
}
