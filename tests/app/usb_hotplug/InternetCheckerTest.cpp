// The internet checker: online changes reach the keep-alive and, in states 6 to 8 only,
// the time sync and cloud-login read; the checker runs while units are served and gets
// the chosen kind back after a re-plug; both check strategies against stand-ins.
#include "HotplugFixture.h"

#include "app/usb/protocol/MessageCatalogue.h"

using namespace velmo::malvor::usb;
using namespace malvor::test;
using namespace std::chrono_literals;

namespace
{
const juce::String pathA { "/dev/hidraw-a" };
const juce::String pathB { "/dev/hidraw-b" };
const juce::String checkerThreadName { "MLVINTHREAD" };

class InternetCheckerTest : public HotplugFixture
{
protected:
    /** One pass of the checker thread on the clock. */
    void checkerPass()
    {
        // The wait makes sure the checker thread has gone round with the new time before the test
        // looks at the result.
        clock.advance (1000ms);
        ASSERT_TRUE (clock.waitForPasses (checkerThreadName));
    }

    bool keepAliveOnline (const juce::String& path)
    {
        DeviceStatus status;
        thread->getDeviceStatus (path, status);
        return status.internetAvailable;
    }
};

TEST_F (InternetCheckerTest, OnlineChangesFlipTheKeepAliveAndSyncTheUnitInStatesSixToEightOnly)
{
    start();
    auto unit = plug (pathA);
    period();
    // Disconnected lies outside states 6 to 8, so what the checker finds from here on must not
    // reach the unit yet.
    ASSERT_TRUE (waitForState (pathA, DeviceStateId::Disconnected));

    // Set before the checker is given its kind, so its passes below all see an online answer.
    check.online = true;
    thread->setInternetCheckKind (1);
    checkerPass();
    // A second pass shows that the silence is not just a matter of the first pass being early.
    checkerPass();
    EXPECT_FALSE (keepAliveOnline (pathA));
    EXPECT_TRUE (unit->framesOfType (MalvorMessageType::SystemTimeSync).empty());
    EXPECT_TRUE (unit->framesOfType (MalvorMessageType::CloudLogin).empty());

    // The change to online was seen while the unit was disconnected; it must not be lost, but take
    // effect once the unit is connected.
    thread->connectDevice (pathA);
    ASSERT_TRUE (waitForState (pathA, DeviceStateId::Connected));
    EXPECT_TRUE (clock.waitUntil ([&] { return keepAliveOnline (pathA); }));
    EXPECT_TRUE (unit->waitUntil ([&] { return unit->framesOfType (MalvorMessageType::CloudLogin).size() == 1; }));
    // Read without waiting, which holds the program to an order: the time sync has to reach the
    // unit no later than the cloud-login read awaited above.
    EXPECT_EQ (unit->framesOfType (MalvorMessageType::SystemTimeSync).size(), 1u);

    check.online = false;
    checkerPass();
    // Going offline flips the keep-alive only; the count of time syncs expected further down
    // leaves no room for one here.
    EXPECT_TRUE (clock.waitUntil ([&] { return ! keepAliveOnline (pathA); }));

    check.online = true;
    checkerPass();
    EXPECT_TRUE (clock.waitUntil ([&] { return keepAliveOnline (pathA); }));
    // The count covers the whole test: one sync from the first time online and one from this
    // return make 2.
    EXPECT_TRUE (unit->waitUntil ([&] { return unit->framesOfType (MalvorMessageType::SystemTimeSync).size() == 2; }));
}

TEST_F (InternetCheckerTest, RunsFromTheFirstUnitToTheLastAndGetsTheChosenKindBackAfterReplugging)
{
    start();
    // Chosen while no unit is there. The choice has to be kept, since the checker is created only
    // when the first unit arrives.
    thread->setInternetCheckKind (2);
    period();
    EXPECT_EQ (check.alive, 0);

    plug (pathA);
    period();
    EXPECT_EQ (check.alive, 1);
    EXPECT_EQ (check.lastKind, 2);

    plug (pathB);
    period();
    backend.unplug (pathA);
    period();
    // pathA, the unit that started the checker, is gone, but pathB is still served, so the checker
    // lives on. The count also shows that the second unit did not bring a second strategy.
    EXPECT_EQ (check.alive, 1);

    backend.unplug (pathB);
    period();
    EXPECT_EQ (check.alive, 0);

    // Cleared so that the 2 expected below can only come from a new call of the factory, made
    // without another setInternetCheckKind().
    check.lastKind = 0;
    plug (pathA);
    period();
    EXPECT_EQ (check.alive, 1);
    EXPECT_EQ (check.lastKind, 2);

    // The unit is told it is online again.
    check.online = true;
    // The state must be reached before connectDevice() is called, and the connected state before
    // the checker pass, as online changes count only from there.
    ASSERT_TRUE (waitForState (pathA, DeviceStateId::Disconnected));
    thread->connectDevice (pathA);
    ASSERT_TRUE (waitForState (pathA, DeviceStateId::Connected));
    checkerPass();
    EXPECT_TRUE (clock.waitUntil ([&] { return keepAliveOnline (pathA); }));
}

TEST (SystemNetworkInterfaceCheck, ReadsTheOperationalStateOfEveryInterfaceButLoopback)
{
    struct Interface
    {
        const char* name;
        const char* operstate;
        // A null type means that no type file is written for the interface.
        const char* type;
    };
    struct Case
    {
        const char* label;
        std::vector<Interface> interfaces;
        bool online;
    };
    // The rows named loopback show that the type decides and not the name: loop0 is up but has
    // type 772 like lo, so it does not count. An interface without a type file is taken as an
    // ordinary one. Of the states, only up counts, with or without the line break that ends it;
    // dormant does not.
    const std::vector<Case> cases {
        { "empty folder", {}, false },
        { "loopback only", { { "lo", "unknown", "772" } }, false },
        { "loopback up", { { "lo", "up", "772" } }, false },
        { "loopback under another name", { { "loop0", "up\n", "772" } }, false },
        { "one interface down", { { "eth0", "down\n", "1" } }, false },
        { "dormant", { { "wlan0", "dormant\n", "1" } }, false },
        { "one of two up", { { "eth0", "down\n", "1" }, { "wlan0", "up\n", "1" } }, true },
        { "up without type file", { { "enp3s0", "up\n", nullptr } }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // A fresh folder for each case, so that no interface of an earlier case or of a parallel
        // run is counted.
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("net-" + juce::Uuid().toString());
        ASSERT_TRUE (folder.createDirectory());
        for (const auto& i : c.interfaces)
        {
            const auto dir = folder.getChildFile (i.name);
            ASSERT_TRUE (dir.createDirectory());
            ASSERT_TRUE (dir.getChildFile ("operstate").replaceWithText (i.operstate));
            if (i.type != nullptr)
            {
                ASSERT_TRUE (dir.getChildFile ("type").replaceWithText (i.type));
            }
        }
        SystemNetworkInterfaceCheckStrategy strategy (folder);
        EXPECT_EQ (strategy.isConnected (1000), c.online);
        folder.deleteRecursively();
    }

    // A folder that cannot be listed reads as offline, just as an empty one does.
    SystemNetworkInterfaceCheckStrategy missing (juce::File ("/nonexistent/class/net"));
    EXPECT_FALSE (missing.isConnected (1000));
}

TEST (RemoteHostSocketCheck, ConnectsToPort53OfTheResolverAddress)
{
    // The address is a static shared by the whole process, so it is put back at the end for the
    // tests that follow.
    const auto saved = RemoteHostSocketCheckStrategy::resolverAddress;
    RemoteHostSocketCheckStrategy::resolverAddress = "127.0.0.1";
    RemoteHostSocketCheckStrategy strategy;
    {
        juce::StreamingSocket listener;
        // Port 53 is a privileged port on many systems and may already be taken. If listening
        // fails, the positive half is skipped and only the refusal below is tested.
        if (listener.createListener (RemoteHostSocketCheckStrategy::resolverPort, "127.0.0.1"))
        {
            EXPECT_TRUE (strategy.isConnected (1000));
        }
    }
    // The listener was closed at the end of its scope, so nothing of this test accepts the
    // connection any more.
    EXPECT_FALSE (strategy.isConnected (1000));
    RemoteHostSocketCheckStrategy::resolverAddress = saved;
}
} // namespace
