/*
 * Boots the program against a fake HID backend, all within one constructor: global registrations
 * first, then the services and state provider, then the simulated unit is plugged in, connected
 * and made to send a preset, and last the editor is loaded. The stages that depend on the unit
 * wait by running the message loop. A stage that fails writes its reason to failure and ends the
 * boot, leaving later pointers null, so code using the context must find failure empty before it
 * touches grid or editor. The destructor undoes the registrations.
 */
#pragma once
// The grid editor in process for the benchmarks: a simulated unit booted through the program's
// state provider with a catalogue of eight models of twelve parameters, a recalled preset of
// 4 chains of 8 blocks, and the editor's view loaded on the root view.
#include "app/connection/ConnectionFixture.h"
#include "app/grid_state/RecallReceiver.cpp"
#include "support/TestSupport.cpp"
#include "support/simulated_unit/SimulatedGridFamily.h"

#include "app/application/ApplicationTypes.h"
#include "app/services/StateProvider.h"
#include "app/state/ConnectionStateController.h"
#include "app/state/DeviceStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/UnitReceivers.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/usb/records/GridDataRecords.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace malvor::bench
{
using namespace malvor::test;
using Type = velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::common::DeviceStateController;
using velmo::malvor::common::GridEditorViewController;

// Ids run from 1001 to 1008, and the constructor takes the arrival of 1008 as the sign that the
// catalogue is in.
inline juce::String gridEditorCatalogue()
{
    juce::String xml ("<Models><Category id=\"1\" name=\"Guitar Amplifier\">");
    for (int m = 0; m < 8; ++m)
    {
        xml << "<Model id=\"" << (1001 + m) << "\" name=\"Model " << m << "\" blob=\"b\">";
        for (int p = 0; p < 12; ++p)
            xml << "<Parameter name=\"P" << p << "\" type=\"float\" min=\"0\" max=\"10\"/>";
        xml << "</Model>";
    }
    return xml << "</Category></Models>";
}

// The chain index is ignored, so the four chains are alike: column 0 holds model 1001 and column 7
// model 1008. The 12 matches the parameter count in gridEditorCatalogue().
inline ::BinaryPreset fullGridPreset()
{
    return gridPresetMessage ([] (int, int column) { return modelMessage ((std::uint32_t) (1001 + column), 12); });
}

inline bool benchUntil (const std::function<bool()>& condition) { return runMessageLoopUntil (condition, 20000); }

// The hotplug factory captures this and uses backend and check, so the object must stay at one
// address until the services are shut down. The JUCE initialiser comes first so that it is
// destroyed last.
struct GridEditorBenchContext
{
    juce::ScopedJuceInitialiser_GUI juce;
    ShippedConfiguration configuration;
    velmo::mvc::Manager manager;
    FakeHidBackend backend;
    FakeCheck check;
    SimulatedGridFamily family;
    std::shared_ptr<SimulatedUnit> unit;
    velmo::layout::SizeSelector sizes;
    juce::Component content;
    std::shared_ptr<GridEditorViewController> editor;
    // Not owned, and null until the unit has connected.
    velmo::malvor::common::GridStateController* grid = nullptr;
    // Empty when all stages passed, otherwise the reason the boot stopped.
    juce::String failure;

    /** A catalogue and preset of the caller's must keep the models 1001 to 1008 and the 4 x 8 grid. */
    explicit GridEditorBenchContext (const juce::String& catalogue = gridEditorCatalogue(), const ::BinaryPreset& recalled = fullGridPreset())
    {
        prepareModelKinds();
        velmo::malvor::registerApplicationTypes();
        // The receiver classes and the hotplug factory are registered before the services and the
        // state provider start, so that these find the bench's versions in place.
        DeviceStateController::registerReceiverClass (Type::Updater, [] { return std::make_unique<HandledReceiver>(); });
        DeviceStateController::registerReceiverClass (Type::RecallPreset, [] { return makeRecallReceiver(); });
        velmo::malvor::UsbService::setDefaultHotplugThreadFactory ([this] (velmo::malvor::usb::HotplugSettings settings) {
            return std::make_unique<velmo::malvor::usb::HotplugThread> (settings, backend, velmo::malvor::usb::LinkClock::system(), check.factory());
        });
        velmo::malvor::ServiceProvider::getInstance()->initialize (manager);
        auto* provider = velmo::malvor::StateProvider::getInstance();
        provider->start (manager);

        unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
        auto script = UnitConnection::bootable();
        const auto bytes = gzip (catalogue);
        // Copied with an explicit length, because gzip data can contain zero bytes.
        script.catalogueBytes.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
        script.teach (*unit);
        family.teach (*unit);
        // Plugged in only after the script and the family have been taught to it, so that it is
        // ready to answer when the program discovers it.
        backend.plug ("/dev/hidraw-bench", unit);

        auto& connection = provider->getConnectionStateController();
        if (! benchUntil ([&] { return connection.getNumDevices() == 1 && ! connection.getConnectionState(); }))
        {
            failure = "the unit did not appear";
            return;
        }
        auto device = std::dynamic_pointer_cast<velmo::malvor::common::DeviceStateController> (connection.getDevice (0));
        connection.selectDevice (0);
        auto* models = velmo::malvor::ServiceProvider::getInstance()->getModelService();
        // The null test comes first because the lambda dereferences device. The wait then covers
        // the connection, the end of the boot and the catalogue, whose last model is 1008.
        if (device == nullptr
            || ! benchUntil ([&] { return device->isConnected() && ! device->isBootPending() && models->getModelRepository()->hasModel (1008); }))
        {
            failure = "the unit did not connect";
            return;
        }
        grid = device->getMainStateController()->getGridStateController();
        // Cleared before the recall is sent, so that the wait below sees the result of this preset
        // and not a flag left set earlier.
        models->getGridModel()->set ("presetLoaded", false);
        unit->send (family.reportRecall (std::nullopt, recalled));
        if (! benchUntil ([&] { return models->getGridModel()->get<bool> ("presetLoaded"); }))
        {
            failure = "the preset did not load";
            return;
        }
        content.setSize (1064, 758);
        manager.loadUserInterface (&sizes, nullptr, content);
        auto root = manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (
                                          velmo::mvc::ModalWrapperControllerOptions().withDefinition ("gridEditorViewController.xml").attachedToRoot())
                                    : nullptr;
        editor = std::dynamic_pointer_cast<GridEditorViewController> (made);
        if (editor == nullptr || editor->getGrid() == nullptr || editor->getNumChains() != 4 || editor->getNumSlotsPerChain() != 8)
            failure = "the editor did not show the 4 x 8 preset";
    }

    /** The controller of that definition made on the root view, over the grid's selection; null
        when its view did not load. */
    template <typename Controller>
    std::shared_ptr<Controller> showOnRoot (const juce::String& definition)
    {
        auto root = manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot())
                                    : nullptr;
        auto shown = std::dynamic_pointer_cast<Controller> (made);
        // Lets queued messages run before the view is checked, so that work the controller has
        // posted can finish first.
        drainMessageQueue();
        return shown != nullptr && shown->isViewLoaded() ? shown : nullptr;
    }

    /** Takes a controller showOnRoot made off the root view again. */
    void removeFromRoot (const std::shared_ptr<velmo::mvc::ViewController>& controller)
    {
        if (controller != nullptr)
            if (auto root = manager.getRootViewController())
                root->removeChild (controller);
    }

    // Also runs after a boot that stopped early, since the constructor returns rather than throws,
    // so the steps must cope with a null editor or an unloaded interface. The editor reference is
    // dropped before the interface is unloaded, and getInstanceWithoutCreating() avoids making a
    // provider merely to stop it. The factory is replaced by an empty one because it captured
    // this.
    ~GridEditorBenchContext()
    {
        editor.reset();
        manager.unloadUserInterface();
        if (auto* provider = velmo::malvor::StateProvider::getInstanceWithoutCreating())
            provider->stop();
        velmo::malvor::ServiceProvider::getInstance()->shutdown();
        velmo::malvor::UsbService::setDefaultHotplugThreadFactory ({});
        DeviceStateController::unregisterReceiverClass (Type::Updater);
        DeviceStateController::unregisterReceiverClass (Type::RecallPreset);
    }
};

} // namespace malvor::bench
