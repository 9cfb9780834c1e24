#pragma once
// The grid editor over a connected simulated unit: the grid fixture's preset of four chains
// (a Plexi at (0, 0) and (0, 1), a Looper at (1, 2)), a catalogue that also holds the two
// captures, the IR loader, model 3008 and a plug-in model, and the editor's own view
// attached to the root view.

#include "app/grid_commands/GridCommandsFixture.h"

#include "app/application/ApplicationTypes.h"
#include "app/services/StateProvider.h"
#include "app/state/ConnectionStateController.h"
#include "app/state/DeviceStateController.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <ProductionAutomation.pb.h>

namespace malvor::test
{
/** The window's content: a drag container that records the drags started in it instead of
    running them, so that a test plays the drop itself. */
struct RecordingDragContent : juce::Component, velmo::VelmoDragAndDropContainer
{
    std::vector<DragRequest> started;
    void startDragging (const DragRequest& request) override { started.push_back (request); }
};

class GridEditorFixture : public GridCommandsFixture
{
protected:
    using Editor = velmo::malvor::common::GridEditorViewController;

    static juce::String editorCatalogue()
    {
        juce::String captures;
        for (const char* id : { "14000", "14001" })
        {
            captures << "<Model id=\"" << id << "\" name=\"Capture " << id << "\" blob=\"c\">";
            for (int i = 0; i < 5; ++i)
                captures << "<Parameter name=\"P" << i << "\" type=\"float\" min=\"0\" max=\"1\"/>";
            captures << "<Parameter name=\"KEY\" type=\"string\"/></Model>";
        }
        return catalogue().replace ("</Models>", "<Category id=\"14\" name=\"Velmo Capture\">" + captures + "</Category>\n"
                                                 "<Category id=\"3\" name=\"Guitar Overdrive\"><Model id=\"3008\" name=\"Boost\" blob=\"b\"/>"
                                                 "<Model id=\"3100\" name=\"Plugged\" blob=\"p\" plugin_id=\"7\"/></Category>\n"
                                                 "<Category id=\"9\" name=\"Modulation\"><Model id=\"7040\" name=\"Pattern\" blob=\"t\"/></Category>\n</Models>");
    }

    /** The catalogue the unit sends; fixtures built on this one may add models. */
    virtual juce::String unitCatalogue() const { return editorCatalogue(); }

    void SetUp() override
    {
        static const bool registered = [] {
            velmo::malvor::registerApplicationTypes();
            return true;
        }();
        (void) registered;
        GridCommandsFixture::SetUp();
    }

    /** Boots the unit with the editor's catalogue through the program's own state provider (so
        that the editor finds its main state controller as in the program), has it recall the
        preset and opens the editor on the root view. */
    std::shared_ptr<Editor> openEditor (const ::BinaryPreset& recalled = preset())
    {
        velmo::malvor::common::unregisterUnitReceivers(); // the provider brings its own
        auto* provider = velmo::malvor::StateProvider::getInstance();
        provider->start (manager);
        unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
        auto script = healthy();
        const auto bytes = gzip (unitCatalogue());
        script.catalogueBytes.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
        script.teach (*unit);
        family().teach (*unit);
        library.teach (*unit);
        backend.plug (pathA, unit);
        auto& connection = provider->getConnectionStateController();
        if (! until ([&] { return connection.getNumDevices() == 1 && ! connection.getConnectionState(); }))
        {
            ADD_FAILURE() << "the unit did not appear";
            return nullptr;
        }
        auto current = std::dynamic_pointer_cast<velmo::malvor::common::DeviceStateController> (connection.getDevice (0));
        connection.selectDevice (0);
        if (current == nullptr
            || ! until ([&] { return current->isConnected() && ! current->isBootPending() && models().getModelRepository()->hasModel (14001); }))
        {
            ADD_FAILURE() << "the unit did not connect with the editor's catalogue";
            return nullptr;
        }
        gridController = current->getMainStateController()->getGridStateController();
        if (! recall (family().reportRecall (std::nullopt, recalled)))
        {
            ADD_FAILURE() << "the unit's preset did not load";
            return nullptr;
        }
        content.setSize (contentSize.x, contentSize.y);
        // The main view shows the library section, so that the editor opened here is the only
        // one and the grid section's own screen does not answer the grid as well.
        mainModel().set ("selectedSection", 0);
        manager.loadUserInterface (&sizes, nullptr, content);
        auto root = manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                  .withDefinition ("gridEditorViewController.xml")
                                                                  .attachedToRoot())
                                    : nullptr;
        editor = std::dynamic_pointer_cast<Editor> (made);
        flush();
        if (editor == nullptr || editor->getGrid() == nullptr)
            ADD_FAILURE() << "the editor's view did not load: " << (editor == nullptr ? "no editor" : "no grid");
        return editor != nullptr && editor->getGrid() != nullptr ? editor : nullptr;
    }

    void TearDown() override
    {
        editor.reset();
        manager.unloadUserInterface();
        if (auto* provider = velmo::malvor::StateProvider::getInstanceWithoutCreating())
            provider->stop();
        GridCommandsFixture::TearDown();
    }

    static void flush() { drainMessageQueue(); }

    velmo::layout::Grid& widget() { return *editor->getGrid(); }
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettings() { return mainModel().getSubModel ("deviceSettings"); }

    std::vector<pb::GridMoveMessage> movesSince (size_t since) { return received<pb::GridMoveMessage> (Type::GridMove, since); }

    std::shared_ptr<Editor> editor;
    velmo::layout::SizeSelector sizes;
    RecordingDragContent content;
    juce::Point<int> contentSize { 1064, 758 };
};
} // namespace malvor::test
