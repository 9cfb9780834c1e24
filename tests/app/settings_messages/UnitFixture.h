#pragma once

#include "../usb_hotplug/HotplugFixture.h"
#include "SettingsFixture.h"

#include "support/simulated_unit/SimulatedSettingsFamily.h"

#include "app/usb/HotplugThread.h"
#include "app/usb/UsbController.h"
#include "app/usb/UsbService.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"
#include "app/usb/receivers/SettingsReceivers.h"

#include <map>

namespace malvor::test
{
/** A unit that knows the settings families, found by a real hot-plug thread over the fake
    HID bus, walked to Connected, with the program's side as the application has it: the
    USB service, the unit's UsbController over a main model of the embedded documents, and
    the settings receivers on a registry. What the unit sends reaches the receivers when the
    test pumps, on the test's own thread (the message thread here). */
class UnitFixture : public ::testing::Test
{
protected:
    static inline const juce::String path { "/dev/hidraw-settings0" };
    using Type = velmo::malvor::usb::MalvorMessageType;

    void SetUp() override
    {
        main = makeMainModel();
        ASSERT_NE (main, nullptr);
        fillTempo (main, { { 40.0, 240.0 } }, tempoParameters);
        fillMidiMessages (main, 144);
        registerReceivers();

        UnitConnection {}.teach (*unit);
        family.teach (*unit);
        backend.plug (path, unit);

        service.enableCommunication();
        ASSERT_NE (thread, nullptr);
        service.addPluggedDevice (path);
        // The version check waits for the unit's own thread, which a loaded machine (or a
        // sanitizer build) may keep waiting for many scan passes.
        for (int i = 0; i < 2000 && state() != velmo::malvor::usb::DeviceStateId::Disconnected; ++i)
        {
            clock.advance (velmo::malvor::usb::HotplugThread::scanPeriod);
            ASSERT_TRUE (clock.waitForPasses ("MLVHTPTHREAD"));
        }
        ASSERT_EQ (state(), velmo::malvor::usb::DeviceStateId::Disconnected);
        thread->connectDevice (path);
        ASSERT_TRUE (clock.waitUntil ([&] { return state() == velmo::malvor::usb::DeviceStateId::Connected; }));
        // The boot replies, the Updater's last.
        ASSERT_TRUE (pumpUntil ([&] { return count (Type::Updater) == 1; }));

        controller = std::make_shared<velmo::malvor::common::UsbController> (
            service, path, [this] (int type) { return registry.find (type); }, main.get());
    }

    void TearDown() override
    {
        controller.reset();
        service.disableCommunication();
    }

    int state()
    {
        velmo::malvor::usb::DeviceStatus status;
        return thread != nullptr && thread->getDeviceStatus (path, status) ? status.stateId : -1;
    }

    void registerReceivers()
    {
        velmo::malvor::usb::addSettingsReceivers (registry, main.get());
        ASSERT_EQ (registry.size(), 12u);
    }

    /** Hands every message the unit has sent so far to the receivers. */
    void drain()
    {
        velmo::malvor::usb::DeviceMessage message;
        while (thread->popReceivedMessage (path, message))
        {
            EXPECT_EQ (registry.dispatch (message), velmo::malvor::usb::MessageReceiver::handled) << message.getType();
            ++received[message.getType()];
        }
    }

    /** Pumps until the condition holds, re-checked whenever a link thread has run. */
    bool pumpUntil (const std::function<bool()>& condition)
    {
        return clock.waitUntil ([&]
                                {
                                    drain();
                                    return condition();
                                });
    }

    int count (int type) const
    {
        const auto found = received.find (type);
        return found != received.end() ? found->second : 0;
    }

    /** Until the unit has answered one more message of the type. */
    bool waitForAnswer (int type, int more = 1)
    {
        const auto target = count (type) + more;
        return pumpUntil ([&] { return count (type) >= target; });
    }

    ManualClock clock;
    FakeHidBackend backend;
    FakeCheck check;
    std::shared_ptr<SimulatedUnit> unit = std::make_shared<SimulatedUnit> (clock);
    SimulatedSettingsFamily family;
    velmo::malvor::usb::IHotplugThread* thread = nullptr;
    velmo::malvor::UsbService service { [this] (const velmo::malvor::usb::HotplugSettings& given)
    {
        auto settings = given;
        settings.deviceDescription = { "4.2.0", [] { return juce::String ("4.2.0"); } };
        settings.strategyKind = 1;
        auto made = std::make_unique<velmo::malvor::usb::HotplugThread> (settings, backend, clock, check.factory());
        thread = made.get();
        return made;
    } };
    std::shared_ptr<velmo::mvc::ModelNode> main;
    std::vector<std::shared_ptr<velmo::malvor::modelRepo::Parameter>> tempoParameters;
    velmo::malvor::usb::MessageReceiverRegistry registry;
    std::map<int, int> received;
    std::shared_ptr<velmo::malvor::common::UsbController> controller;
};
} // namespace malvor::test
