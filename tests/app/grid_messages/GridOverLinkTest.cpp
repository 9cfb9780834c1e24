// The grid family over the HID link: a connected device over a simulated unit that has
// learnt the family; a knob turn goes out as reports, the unit's answers come back through
// the device's queue for the application, and the receivers keep the program in step.
#include "GridFixture.h"

#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/ManualClock.h"

#include "app/usb/Device.h"
#include "app/usb/senders/GridMessageSender.h"

using namespace velmo::malvor;
using namespace malvor::test;

namespace
{
/** Sends through the connected device, with request ids of its own. */
struct DeviceDataSender : usb::DataSender
{
    explicit DeviceDataSender (usb::Device& d) : device (d) {}

    std::optional<std::uint64_t> getRequestId() const override { return requestId; }
    std::optional<std::uint64_t> nextRequestId() override { return ++requestId; }
    usb::DeviceMessage createMessage() const override { return usb::DeviceMessage (device.getDevicePath()); }
    bool sendMessage (const usb::DeviceMessage& message, std::uint8_t) override { return device.sendMessage (message); }

    usb::Device& device;
    std::uint64_t requestId = 0;
};

class GridOverLink : public GridFixture
{
protected:
    void TearDown() override { device.reset(); }

    int state() const
    {
        usb::DeviceStatus status;
        device->getStatus (status);
        return status.stateId;
    }

    const juce::String path { "/dev/hidraw-grid-link" };
    ManualClock clock;
    FakeHidBackend backend;
    std::shared_ptr<SimulatedUnit> link = std::make_shared<SimulatedUnit> (clock);
    std::unique_ptr<usb::Device> device;
};
} // namespace

TEST_F (GridOverLink, AKnobTurnAndTheUnitsAnswerTravelAsReports)
{
    UnitConnection().teach (*link);
    backend.plug (path, link);
    device = std::make_unique<usb::Device> (path, usb::DeviceDescription { "4.2.0", [] { return juce::String ("4.2.0"); } }, backend, clock,
                                            std::chrono::milliseconds (200));
    ASSERT_TRUE (clock.waitUntil ([&] { return state() == usb::DeviceStateId::Disconnected; }));
    device->connect();
    ASSERT_TRUE (clock.waitUntil ([&] { return state() == usb::DeviceStateId::Connected; }));
    // The boot's last reply, the Updater one, turns the state to Connected before it is queued
    // for the application: drain up to it, so that no boot reply is left behind.
    bool bootDrained = false;
    ASSERT_TRUE (clock.waitUntil ([&]
    {
        usb::DeviceMessage drained;
        while (! bootDrained && device->popReceivedMessage (drained))
            bootDrained = drained.getType() == Type::Updater;
        return bootDrained;
    }));

    unit.teach (*link);
    DeviceDataSender dataSender (*device);
    const auto& gain = *slot (0, 0)->getParameter (0)->getValue (0);
    ASSERT_TRUE (common::GridMessageSender (&dataSender).updateParameter (0, 0, 0, gain, 2.5));

    // The answer and the undo depth, dispatched as the application's poll would.
    std::vector<int> received;
    ASSERT_TRUE (clock.waitUntil ([&]
    {
        usb::DeviceMessage message;
        while (device->popReceivedMessage (message))
        {
            received.push_back (message.getType());
            EXPECT_EQ (registry.dispatch (message), usb::MessageReceiver::handled);
        }
        return received.size() >= 2;
    }));
    EXPECT_EQ (received, (std::vector<int> { Type::Grid, Type::UndoRedo }));
    EXPECT_EQ (unit.lastRequestId(), 1u);
    EXPECT_FLOAT_EQ (unit.preset().chains (0).models (0).params (0).param_values (5).float_value(), 0.25f);
    EXPECT_DOUBLE_EQ (value (0, 0, 0, 5), 2.5);
    EXPECT_EQ (main->getSubModel ("undoRedo")->get<int> ("undoFrames"), 1);
    EXPECT_EQ (link->framingViolations(), 0);
}
