#pragma once
// A unit that knows the grid and settings families, booted to Connected through the
// application's connection, with every family receiver the application registers, and
// its main state controller as the application has it.

#include "app/connection/ConnectionFixture.h"
#include "support/LibraryApplied.h"
#include "support/LogCapture.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"

#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/state/UnitReceivers.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

namespace malvor::test
{
class MainControllerFixture : public ConnectionFixture
{
protected:
    using Type = velmo::malvor::usb::MalvorMessageType;
    using Main = velmo::malvor::common::MainStateController;

    void SetUp() override
    {
        ConnectionFixture::SetUp();
        velmo::malvor::common::registerUnitReceivers();
        Main::setLifecycleListener ([this] (const juce::String& event) { lifecycle.add (event); });

        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "MainControllerFixture";
        observer.notificationNames = { "showToastMessageNotification" };
        observer.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            if (auto* toast = dynamic_cast<velmo::malvor::common::ToastMessageData*> (payload.getObject()))
                toasts.add (toast->toast.getTitle() + ": " + toast->toast.getMessage());
        };
        manager.getNotificationManager()->addObserver (observer);
    }

    void TearDown() override
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "MainControllerFixture";
        manager.getNotificationManager()->removeObserver (observer);
        application.reset();
        Main::setLifecycleListener ({});
        velmo::malvor::common::unregisterUnitReceivers();
        ConnectionFixture::TearDown();
    }

    /** Plugs the unit with the script, starts the application state if needed, selects the
        unit and waits for Connected (and for the extra condition, when one is given). */
    Main* connectUnit (const UnitConnection& script = healthy(), const std::function<bool()>& ready = {})
    {
        unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
        script.teach (*unit);
        grid.teach (*unit);
        settings.teach (*unit);
        if (teachMore)
            teachMore (*unit);
        backend.plug (pathA, unit);
        if (application == nullptr)
            start();
        if (! listed())
            return nullptr;
        auto controller = device();
        if (controller == nullptr)
            return nullptr;
        connection().selectDevice (0);
        if (! until ([&] { return controller->isConnected() && ! controller->isBootPending() && libraryApplied (controller->getMainStateController()) && (ready == nullptr || ready()); }))
            return nullptr;
        return controller->getMainStateController();
    }

    /** The frames of the type the unit has received since the mark. */
    template <typename Message>
    std::vector<Message> received (int type, size_t since = 0) const
    {
        std::vector<Message> messages;
        const auto frames = unit->framesOfType (type);
        for (size_t i = since; i < frames.size(); ++i)
            messages.push_back (frames[i].frame.parsed<Message>());
        return messages;
    }

    size_t mark (int type) const { return unit->framesOfType (type).size(); }

    /** Until the unit holds at least n frames of the type. */
    bool unitReceived (int type, size_t n) { return until ([&] { return mark (type) >= n; }); }

    /** What a view whose root carries "shortcutGroup" sends as it appears ("shortcutGroupApply")
        or goes ("shortcutGroupRemove"): shortcuts fire only inside an applied group. */
    void sendShortcutGroup (const char* notification, const char* group)
    {
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (notification).setData (group));
    }

    bool press (int keyCode, int modifiers)
    {
        return manager.getCommandManager().getKeyMappings()->keyPressed (juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0), nullptr);
    }

    velmo::mvc::ModelNode& mainModel() { return *models().getMainModel(); }

    SimulatedGridFamily grid;
    SimulatedSettingsFamily settings;
    /** Further answers, taught after the families above (they win for their types). */
    std::function<void (SimulatedUnit&)> teachMore;
    std::shared_ptr<SimulatedUnit> unit;
    juce::StringArray lifecycle;
    juce::StringArray toasts;
};
} // namespace malvor::test
