#pragma once
// The application's state over simulated units: the services as the program starts them,
// a USB service whose hot-plug thread scans a bus of simulated units in real time, and the
// root application state controller.

#include "app/model_repo/ModelRepoTestSupport.h"
#include "app/shell/ShellTestSupport.h"
#include "app/usb_hotplug/HotplugFixture.h"
#include "support/TestSupport.h"
#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/UnitConnection.h"

#include "app/core/NotificationService.h"
#include "app/program/ModelService.h"
#include "app/program/ProgramModelTypes.h"
#include "app/services/ServiceProvider.h"
#include "app/state/ApplicationStateController.h"
#include "app/usb/HotplugThread.h"
#include "app/usb/UsbService.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace malvor::test
{
/** Answers every message of its type as handled. */
struct HandledReceiver : velmo::malvor::usb::MessageReceiver
{
    int handleMessage (const velmo::malvor::usb::DeviceMessage&) override { return handled; }
};

/** Counts the hot-plug thread's own signal that its set of device objects changed (a unit
    opened or deleted), and waits for it without running the message loop, so no poll of the
    application runs meanwhile. */
class DeviceObjectChanges
{
public:
    void signal()
    {
        const std::scoped_lock lock (mutex);
        ++changes;
        changed.notify_all();
    }

    int count()
    {
        const std::scoped_lock lock (mutex);
        return changes;
    }

    /** Until more than `seen` changes were signalled; the limit only guards a broken test. */
    bool waitPast (int seen)
    {
        std::unique_lock lock (mutex);
        return changed.wait_for (lock, std::chrono::seconds (20), [&] { return changes > seen; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int changes = 0;
};

class ConnectionFixture : public ::testing::Test
{
protected:
    using DeviceStateController = velmo::malvor::common::DeviceStateController;

    static inline const juce::String pathA { "/dev/hidraw-a" };
    static inline const juce::String pathB { "/dev/hidraw-b" };

    static inline const juce::StringArray connectionNotifications {
        "willAddConnectedDeviceNotification", "didAddConnectedDeviceNotification",
        "willRemoveDisconnectedDeviceNotification", "didRemoveDisconnectedDeviceNotification",
        "willChangeSelectedDeviceNotification", "didChangeSelectedDeviceNotification",
        "didChangeConnectedDevicesNotification", "didRequestFileDataLazyLoadingNotification",
        "didRequestPresetDataLazyLoadingNotification", "didCompleteBootMessagesParsingNotification",
        "applicationQuitRequestedNotification", "showToastMessageNotification"
    };

    void SetUp() override
    {
        prepareModelKinds(); // the embedded documents and every node class
        // The Updater reply is what completes a boot; the families' own receivers come later.
        DeviceStateController::registerReceiverClass (velmo::malvor::usb::MalvorMessageType::Updater,
                                                      [] { return std::make_unique<HandledReceiver>(); });
        velmo::malvor::UsbService::setDefaultHotplugThreadFactory (
            [this] (velmo::malvor::usb::HotplugSettings settings)
            {
                settings.onDevicesChanged = [this] { deviceObjectChanges.signal(); };
                auto made = std::make_unique<velmo::malvor::usb::HotplugThread> (settings, backend, velmo::malvor::usb::LinkClock::system(),
                                                                                  check.factory());
                hotplug = made.get();
                return made;
            });
        velmo::malvor::ServiceProvider::getInstance()->initialize (manager);
        counter = std::make_unique<NotificationCounter> (manager, connectionNotifications);
    }

    void TearDown() override
    {
        application.reset();
        counter.reset();
        velmo::malvor::ServiceProvider::getInstance()->shutdown();
        velmo::malvor::UsbService::setDefaultHotplugThreadFactory ({});
        DeviceStateController::unregisterReceiverClass (velmo::malvor::usb::MalvorMessageType::Updater);
    }

    void start() { application = std::make_shared<velmo::malvor::common::ApplicationStateController>(); }

    /** A healthy unit whose catalogue the repository builds: a tempo program model with two
        parameters. */
    static UnitConnection healthy() { return UnitConnection::bootable(); }

    std::shared_ptr<SimulatedUnit> plug (const juce::String& path, const UnitConnection& script = healthy())
    {
        auto unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
        script.teach (*unit);
        backend.plug (path, unit);
        return unit;
    }

    velmo::malvor::common::IConnectionStateController& connection() { return application->getConnectionStateController(); }

    std::shared_ptr<DeviceStateController> device (size_t index = 0)
    {
        return std::dynamic_pointer_cast<DeviceStateController> (connection().getDevice (index));
    }

    velmo::malvor::ModelService& models() { return *velmo::malvor::ServiceProvider::getInstance()->getModelService(); }

    /** Runs the message loop until the condition holds; the limit only guards a broken test. */
    static bool until (const std::function<bool()>& condition) { return runMessageLoopUntil (condition, 20000); }

    /** Until the unit is listed and the settling delay after it has ended. */
    bool listed (size_t count = 1)
    {
        return until ([&] { return connection().getNumDevices() == count && ! connection().getConnectionState(); });
    }

    int count (const juce::String& name) const { return counter->count (name); }
    juce::StringArray orderSince (int first) const
    {
        juce::StringArray names;
        for (int i = first; i < counter->order.size(); ++i)
            names.add (counter->order[i]);
        return names;
    }

    ShippedConfiguration configuration;
    velmo::mvc::Manager manager;
    FakeHidBackend backend;
    FakeCheck check; // never a real network probe
    velmo::malvor::usb::HotplugThread* hotplug = nullptr;
    DeviceObjectChanges deviceObjectChanges;
    std::unique_ptr<NotificationCounter> counter;
    std::shared_ptr<velmo::malvor::common::ApplicationStateController> application;
};
} // namespace malvor::test
