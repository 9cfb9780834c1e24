// The end of a boot over a detection whose unit the test scripts: the first Updater reply
// dispatched in Booting completes the boot once; without module statistics the unit fails
// with code 6, the boot notifications are still posted and the connection is torn down.
#include "ConnectionFixture.h"

#include "app/fitchecker/StatsConfiguration.h"
#include "app/modelRepo/Repository.h"
#include "app/state/MainStateController.h"
#include "app/usb/DeviceState.h"

using namespace malvor::test;
using namespace velmo::malvor;
namespace StateId = usb::DeviceStateId;

namespace
{
/** One unit whose status and received messages the test sets; message thread only. */
struct ScriptedUnitThread final : usb::IHotplugThread
{
    // The path is returned whatever the status says, so a unit in Failed or Disconnected stays
    // listed and its controller can still be examined.
    std::set<juce::String> getDevicePaths() override { return { path }; }
    bool getDeviceStatus (const juce::String& p, usb::DeviceStatus& s) override
    {
        // The status is copied out before the path is compared, so the caller's struct is
        // overwritten even when the answer is false.
        s = status;
        return p == path;
    }
    bool setDeviceCustomName (const juce::String&, const juce::String&) override { return false; }
    // Connecting is only counted. The state stays where it is until the test moves it, which lets
    // a test decide when Booting or Initializing begins.
    void connectDevice (const juce::String&) override { ++connects; }
    void disconnectDevice (const juce::String&) override { status.stateId = StateId::Disconnected; }
    void disconnectDeviceWithError (const juce::String&, int code) override
    {
        // The list keeps one entry per call while errorCode holds just the last one, so a unit
        // failed twice shows up as two entries. The state changes at once, and the next
        // getDeviceStatus call reports code and state together.
        errors.push_back (code);
        status.errorCode = code;
        status.stateId = StateId::Failed;
    }
    std::optional<std::uint64_t> getRequestId (const juce::String&) override { return 0; }
    std::optional<std::uint64_t> nextRequestId (const juce::String&) override { return 1; }
    bool sendMessage (const juce::String&, const usb::DeviceMessage&) override { return true; }
    bool popReceivedMessage (const juce::String&, usb::DeviceMessage& message) override
    {
        if (received.empty())
            return false;
        message = std::move (received.front()); // copying an empty payload is a null memcpy in JUCE
        received.pop_front();
        return true;
    }
    void setInternetCheckKind (int) override {}

    // The message carries the unit's path and a type but no payload, which is enough because the
    // registered Updater receiver answers without reading it. The path has to be set first.
    void receive (int type) { received.push_back (usb::DeviceMessage (path).setType (type)); }

    juce::String path;
    usb::DeviceStatus status;
    std::deque<usb::DeviceMessage> received;
    std::vector<int> errors;
    int connects = 0;
};

class BootTest : public ConnectionFixture
{
protected:
    void SetUp() override
    {
        // The base installs its own hot-plug factory, so the one below has to be set after this
        // call or it would be overwritten.
        ConnectionFixture::SetUp();
        unit.path = pathA;
        unit.status.stateId = StateId::Disconnected;
        // One category, 90, holding one model, 25000, packed with gzip because the boot unpacks
        // the catalogue before parsing it.
        const auto catalogue = gzip (R"xml(<Models><Category id="90" name="Delay" hidden="true">
            <Model id="25000" name="Tempo" blob="t"/></Category></Models>)xml");
        unit.status.modelRepoPayload = std::make_shared<const juce::MemoryBlock> (catalogue);
        // The lambda captures this; the base TearDown puts an empty factory in its place before
        // the test object is destroyed.
        UsbService::setDefaultHotplugThreadFactory ([this] (const usb::HotplugSettings&)
                                                    { return std::make_unique<Forwarding> (unit); });
    }

    /** The service owns its thread; the script stays with the test. */
    struct Forwarding final : usb::IHotplugThread
    {
        // Keeps a reference to the fixture's unit, so the forwarder must not outlive the test. The
        // base TearDown shuts the services down while the fixture's members still exist.
        explicit Forwarding (ScriptedUnitThread& u) : to (u) {}
        std::set<juce::String> getDevicePaths() override { return to.getDevicePaths(); }
        bool getDeviceStatus (const juce::String& p, usb::DeviceStatus& s) override { return to.getDeviceStatus (p, s); }
        bool setDeviceCustomName (const juce::String& p, const juce::String& n) override { return to.setDeviceCustomName (p, n); }
        void connectDevice (const juce::String& p) override { to.connectDevice (p); }
        void disconnectDevice (const juce::String& p) override { to.disconnectDevice (p); }
        void disconnectDeviceWithError (const juce::String& p, int c) override { to.disconnectDeviceWithError (p, c); }
        std::optional<std::uint64_t> getRequestId (const juce::String& p) override { return to.getRequestId (p); }
        std::optional<std::uint64_t> nextRequestId (const juce::String& p) override { return to.nextRequestId (p); }
        bool sendMessage (const juce::String& p, const usb::DeviceMessage& m) override { return to.sendMessage (p, m); }
        bool popReceivedMessage (const juce::String& p, usb::DeviceMessage& m) override { return to.popReceivedMessage (p, m); }
        void setInternetCheckKind (int k) override { to.setInternetCheckKind (k); }
        ScriptedUnitThread& to;
    };

    ScriptedUnitThread unit;
};
} // namespace

TEST_F (BootTest, TheFirstUpdaterReplyCompletesTheBootOnceAndWithoutStatisticsFailsWithSix)
{
    // Both rounds use the same services and the same scripted unit, so the fields a round changes
    // are put back at its start and the application is destroyed at its end.
    for (const bool withStatistics : { true, false })
    {
        SCOPED_TRACE (withStatistics ? "with module statistics" : "without module statistics");
        unit.status.stateId = StateId::Disconnected;
        unit.status.errorCode = 0;
        // A default-constructed configuration is enough for a boot to succeed; a null pointer is
        // what leads to code 6.
        unit.status.moduleStats = withStatistics ? std::make_shared<const dsp::StatsConfiguration>() : nullptr;
        unit.errors.clear();
        unit.connects = 0;
        start();
        ASSERT_TRUE (listed());
        auto controller = device();
        connection().selectDevice (0);
        // No message loop runs between the selection and this check, so selectDevice reaches the
        // unit's connectDevice within the call.
        EXPECT_EQ (unit.connects, 1);
        EXPECT_TRUE (controller->isBootPending());

        // Booting: the build runs first, and the replies wait for it in the unit's queue.
        unit.status.stateId = StateId::Booting;
        // Two replies are queued so that the second can show the boot is not completed again: it
        // must be taken without adding a notification.
        unit.receive (usb::MalvorMessageType::Updater);
        unit.receive (usb::MalvorMessageType::Updater);
        // Read after selectDevice, whose two selection notifications are already in the list and
        // would otherwise come first in the expected order.
        const int before = counter->order.size();
        ASSERT_TRUE (until ([&] { return unit.received.empty(); }));
        // Without statistics both answers are accepted, because the teardown may or may not have
        // happened by the time the queue is empty.
        EXPECT_TRUE (models().getModelRepository()->isBuilt() || ! withStatistics);

        EXPECT_EQ (orderSince (before).joinIntoString (","),
                   "didRequestFileDataLazyLoadingNotification,didRequestPresetDataLazyLoadingNotification,"
                   "didCompleteBootMessagesParsingNotification")
            << "once, for the first reply only";
        EXPECT_FALSE (controller->isBootPending());

        if (withStatistics)
        {
            EXPECT_TRUE (unit.errors.empty());
            EXPECT_NE (controller->getFitCheckState(), nullptr);
            EXPECT_NE (controller->getMainStateController(), nullptr);
        }
        else
        {
            // Exactly one entry: the second reply must not fail the unit again.
            EXPECT_EQ (unit.errors, std::vector<int> { 6 });
            // The unit is Failed at once, but its controller learns this from a later poll, which
            // also does the teardown, so the loop has to run on.
            ASSERT_TRUE (until ([&] { return controller->isFailed() && controller->getMainStateController() == nullptr; }));
            EXPECT_TRUE (controller->isErrorCode6());
            EXPECT_FALSE (models().getModelRepository()->isBuilt()) << "torn down";
        }
        // The test's own reference goes first, so that destroying the application can release the
        // controller before the next round starts.
        controller.reset();
        application.reset();
    }
}

TEST_F (BootTest, ACatalogueMissingOrNotUnpackingFailsTheUnitWithFive)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<const juce::MemoryBlock> catalogue;
    };
    // The cases stop at three different steps: there is nothing to unpack, the 5 bytes of "plain"
    // are not gzip, or the unpacking works and the text is not XML.
    const std::vector<Case> cases {
        { "no catalogue bytes", nullptr },
        { "bytes that are not gzip", std::make_shared<const juce::MemoryBlock> ("plain", 5) },
        { "gzip without XML", std::make_shared<const juce::MemoryBlock> (gzip ("no markup at all")) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        unit.status.stateId = StateId::Disconnected;
        unit.status.errorCode = 0;
        unit.status.modelRepoPayload = c.catalogue;
        unit.errors.clear();
        start();
        ASSERT_TRUE (listed());
        auto controller = device();
        connection().selectDevice (0);
        // Initializing is early enough for the catalogue to be built: code 5 arrives although the
        // script never moves on to Booting.
        unit.status.stateId = StateId::Initializing;
        unit.receive (usb::MalvorMessageType::Updater);

        ASSERT_TRUE (until ([&] { return ! unit.errors.empty(); }));
        EXPECT_EQ (unit.errors, std::vector<int> { 5 });
        ASSERT_TRUE (until ([&] { return controller->isFailed() && ! controller->isDeviceModelActive(); }));
        // A build that fails has to let go of what it took: a dispatch still suspended would leave
        // later messages in the queue.
        EXPECT_FALSE (controller->isDispatchSuspended());
        EXPECT_FALSE (controller->hasBuilderThread());
        EXPECT_TRUE (controller->isErrorCode5());
        // Called by hand so that no further poll is needed. The reply is popped but not
        // dispatched, which is why the boot stays pending below.
        controller->drainIncomingMessages();
        EXPECT_TRUE (unit.received.empty()) << "taken and dropped in Failed";
        EXPECT_TRUE (controller->isBootPending()) << "no boot completed";
        controller.reset();
        application.reset();
    }
}
