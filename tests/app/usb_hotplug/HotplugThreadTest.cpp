// The hot-plug thread over a simulated bus: units found and lost within a scan period,
// both strategies, several interfaces, foreign product ids, paths that do not open
// (retried quietly at each scan) and a library that does not start.
#include "HotplugFixture.h"

#include "support/LogCapture.h"

using namespace velmo::malvor::usb;
using namespace malvor::test;

namespace
{
const juce::String pathA { "/dev/hidraw-a" };
const juce::String pathB { "/dev/hidraw-b" };
const juce::String pathC { "/dev/hidraw-c" };
const juce::String openFailedLine { "MALVOR HID DEVICE CONNECTION FAILED. REASON: UNKNOWN HID ERROR" };

using HotplugThreadTest = HotplugFixture;

TEST_F (HotplugThreadTest, NoUnitMeansNoCallbackAndNoChecker)
{
    start();
    // A kind is chosen, yet without a unit no strategy may be created: the count of living
    // strategies stays 0 through three scans.
    thread->setInternetCheckKind (1);
    period (3);
    EXPECT_EQ (changes, 0);
    EXPECT_TRUE (thread->getDevicePaths().empty());
    EXPECT_EQ (check.alive, 0);
}

TEST_F (HotplugThreadTest, APluggedUnitHasItsDeviceWithinOnePeriodAndLosesItWithinOneAfterRemoval)
{
    start();
    period();
    plug (pathA);
    period();
    EXPECT_TRUE (hasDevice (pathA));
    EXPECT_EQ (thread->getDevicePaths(), std::set<juce::String> { pathA });
    // period() waits for the hot-plug thread's pass only, so the state the device reaches
    // afterwards is waited for separately.
    EXPECT_TRUE (waitForState (pathA, DeviceStateId::Disconnected));
    EXPECT_EQ (changes, 1);

    backend.unplug (pathA);
    period();
    EXPECT_FALSE (hasDevice (pathA));
    EXPECT_TRUE (thread->getDevicePaths().empty());
    // The counter is cumulative: one callback for the arrival, a second for the removal.
    EXPECT_EQ (changes, 2);
}

TEST_F (HotplugThreadTest, MultipleStrategyServesEveryUnit)
{
    plug (pathB);
    plug (pathA);
    start (1);
    period();
    EXPECT_TRUE (hasDevice (pathA));
    EXPECT_TRUE (hasDevice (pathB));
    EXPECT_EQ (changes, 1); // both in one callback
}

TEST_F (HotplugThreadTest, SingleStrategyServesTheLowerPathAndWaitsForTheNextChangeAfterItGoes)
{
    // Plugged in reverse order, so that only the ordering of the paths, not the order of arrival,
    // can make pathA the one served.
    plug (pathB);
    plug (pathA);
    start (0);
    period();
    EXPECT_TRUE (hasDevice (pathA));
    EXPECT_FALSE (hasDevice (pathB));
    // The unit left out is not even opened, so its interface stays untouched.
    EXPECT_EQ (backend.openCount (pathB), 0);

    backend.unplug (pathA);
    // pathB has been on the bus all along, but three scans without a further change in the set of
    // paths do not promote it.
    period (3);
    EXPECT_FALSE (hasDevice (pathA));
    EXPECT_FALSE (hasDevice (pathB));
    EXPECT_EQ (backend.openCount (pathB), 0);

    // Plugging pathC is the change that makes the thread choose again. It takes the lowest path
    // present, so pathB wins over the newcomer.
    plug (pathC);
    period();
    EXPECT_TRUE (hasDevice (pathB));
    EXPECT_FALSE (hasDevice (pathC));
}

TEST_F (HotplugThreadTest, TwoInterfacesOnOnePathMakeOneDevice)
{
    plug (pathA);
    // The bus now lists the same path twice in a scan; the device must still be keyed by its path
    // and opened once.
    backend.setInterfaceCount (pathA, 2);
    start();
    // The second scan sees the double entry again, which must neither open the path anew nor add a
    // device.
    period (2);
    EXPECT_TRUE (hasDevice (pathA));
    EXPECT_EQ (thread->getDevicePaths().size(), 1u);
    EXPECT_EQ (backend.openCount (pathA), 1);
}

TEST_F (HotplugThreadTest, OnlyTheUnitsProductIdsAreServed)
{
    struct Case
    {
        const char* vendor;
        const char* product;
        bool served;
    };
    // Each row differs in one id from a served one: 34827 is one above the served product 34826,
    // and vendor 1234 comes with a product that is served under 5418.
    for (const auto& c : { Case { "5418", "34826", true }, Case { "5418", "35119", true },
                           Case { "5418", "34827", false }, Case { "1234", "34826", false } })
    {
        SCOPED_TRACE (juce::String (c.vendor) + ":" + c.product);
        // Each case gets a path of its own, such as /dev/hidraw-a541834826, so the open count read
        // below belongs to this case alone.
        const auto path = pathA + c.vendor + c.product;
        auto info = SimulatedUnit::defaultInfo();
        info.vendorId = c.vendor;
        info.productId = c.product;
        plug (path, {}, info);
        start();
        period();
        EXPECT_EQ (hasDevice (path), c.served);
        // A foreign unit must be turned away by its ids before it is opened, not after.
        EXPECT_EQ (backend.openCount (path) > 0, c.served);
        // Ends the thread before the next round: start() builds the new thread before the
        // assignment destroys the old one, so two would otherwise share the bus and clock for a
        // moment.
        thread.reset();
        backend.unplug (path);
    }
}

TEST_F (HotplugThreadTest, APathThatDoesNotOpenIsRetriedAtEachScanWithOneErrorLine)
{
    LogCapture log;
    plug (pathA);
    backend.setOpenFails (pathA, true);
    start();
    period (4);

    DeviceStatus status;
    // A value the call has to overwrite: getDeviceStatus() returns false here but still resets the
    // status to its defaults.
    status.stateId = 5;
    EXPECT_FALSE (thread->getDeviceStatus (pathA, status));
    EXPECT_EQ (status.stateId, 0);
    EXPECT_EQ (status.errorCode, 0);
    EXPECT_EQ (status.errorText, "No Error");
    // The path is listed as present although it has no device, so getDevicePaths() and
    // getDeviceStatus() can disagree.
    EXPECT_EQ (thread->getDevicePaths(), std::set<juce::String> { pathA });
    // Four scans met the failure, but the line is logged once only.
    EXPECT_EQ (log.count (openFailedLine), 1);

    // The unit stays plugged; the next scan opens it without a change on the bus.
    backend.setOpenFails (pathA, false);
    period();
    EXPECT_TRUE (hasDevice (pathA));
    EXPECT_TRUE (waitForState (pathA, DeviceStateId::Disconnected));
    EXPECT_EQ (log.count (openFailedLine), 1);
}

TEST_F (HotplugThreadTest, AFailedLibraryStartLeavesTheThreadInert)
{
    LogCapture log;
    plug (pathA);
    backend.setInitFails (true);
    start();
    // With the library not initialised the thread does not run, so period() must not be called
    // here: it would wait for passes that do not come. Each call below has to answer at once with
    // an empty result or false.
    EXPECT_FALSE (thread->isThreadRunning());
    EXPECT_EQ (log.count ("MALVOR HIDAPI INITIALIZATION FAILED. REASON: UNKNOWN HID ERROR"), 1);
    EXPECT_TRUE (thread->getDevicePaths().empty());
    EXPECT_FALSE (hasDevice (pathA));
    EXPECT_FALSE (thread->getRequestId (pathA).has_value());
    EXPECT_FALSE (thread->nextRequestId (pathA).has_value());
    EXPECT_FALSE (thread->sendMessage (pathA, DeviceMessage (pathA)));
    EXPECT_EQ (backend.openCount (pathA), 0);
    thread.reset();
    // The library's exit is called once by the time the thread object is gone, even though its
    // start failed.
    EXPECT_EQ (backend.exitCount(), 1);
}
} // namespace
