// A chunked transfer to a simulated unit that is unplugged after the first piece.
#include "support/LogCapture.h"
#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/ManualClock.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/HotplugThread.h"
#include "app/usb/UsbController.h"
#include "app/usb/UsbService.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

using namespace velmo::malvor;
using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

namespace
{
const juce::String unitPath { "/dev/hidraw-backup" };

/** Always offline, so no check leaves the machine. */
struct OfflineCheck final : usb::InternetConnectionCheckStrategy
{
    bool isConnected (int) override { return false; }
};

/** The unit's controller, with a hook after the first piece the link took. */
struct WatchedController : common::UsbController
{
    using UsbController::UsbController;

    bool sendMessage (const usb::DeviceMessage& message, std::uint8_t mode) override
    {
        const bool queued = UsbController::sendMessage (message, mode);
        ++attempts;
        if (queued && attempts == 1 && afterFirstPiece)
            afterFirstPiece();
        return queued;
    }

    std::function<void()> afterFirstPiece;
    int attempts = 0;
};

class UnitUnplugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.enableCommunication();
        ASSERT_NE (hotplug, nullptr);
        unit = std::make_shared<SimulatedUnit> (clock);
        backend.plug (unitPath, unit);
        ASSERT_TRUE (scanUntil ([this] { return hasDevice(); }));
        service.addPluggedDevice (unitPath);
    }

    void TearDown() override { service.disableCommunication(); }

    bool hasDevice()
    {
        usb::DeviceStatus status;
        return hotplug->getDeviceStatus (unitPath, status);
    }

    /** Scan periods on the link clock until the condition holds; a few at most. */
    bool scanUntil (const std::function<bool()>& condition)
    {
        for (int i = 0; i < 10 && ! condition(); ++i)
        {
            clock.advance (usb::HotplugThread::scanPeriod);
            if (! clock.waitForPasses ("MLVHTPTHREAD"))
                return false;
        }
        return condition();
    }

    ManualClock clock;
    FakeHidBackend backend;
    usb::HotplugThread* hotplug = nullptr;
    UsbService service { [this] (const usb::HotplugSettings& given)
    {
        auto settings = given;
        settings.deviceDescription = { "4.2.0", [] { return juce::String ("4.2.0"); } };
        auto thread = std::make_unique<usb::HotplugThread> (settings, backend, clock,
                                                            [] (int) { return std::make_unique<OfflineCheck>(); });
        hotplug = thread.get();
        return thread;
    } };
    std::shared_ptr<SimulatedUnit> unit;
};
} // namespace

TEST_F (UnitUnplugTest, AnUnplugAfterTheFirstPieceMakesTheTransferFail)
{
    LogCapture log; // the link's lines about the vanished unit
    WatchedController controller (service, unitPath, {});
    controller.afterFirstPiece = [&]
    {
        // The first piece reaches the unit; then the unit goes and the hot-plug thread drops it.
        EXPECT_TRUE (unit->waitUntil ([&] { return ! unit->framesOfType (usb::MalvorMessageType::LocalBackup).empty(); }));
        unit->unplug();
        backend.unplug (unitPath);
        EXPECT_TRUE (scanUntil ([this] { return ! hasDevice(); }));
        // A unit whose link has failed reports no status before the scan that removes it: one
        // more pass, so that no request id is left to take.
        clock.advance (usb::HotplugThread::scanPeriod);
        EXPECT_TRUE (clock.waitForPasses ("MLVHTPTHREAD"));
    };

    const std::string backup (2 * 150000 + 1, 'q');
    EXPECT_FALSE (controller.sendLocalBackup (juce::MemoryBlock (backup.data(), backup.size())));
    EXPECT_EQ (controller.attempts, 1) << "the second piece finds no unit to take a request id from; the third is not tried";

    const auto frames = unit->framesOfType (usb::MalvorMessageType::LocalBackup);
    ASSERT_EQ (frames.size(), 1u);
    const auto first = frames.front().frame.parsed<pb::LocalBackupMessage>();
    EXPECT_EQ (first.backup_json().size(), 150000u);
    EXPECT_FALSE (first.is_last_chunk());
}
