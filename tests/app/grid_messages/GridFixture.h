/*
 * Lets a test run the grid family's traffic on one thread and look at the model as soon as a call
 * returns. A message sent over the service reaches GridUnitThread, which encodes it, keeps the
 * frame, asks the simulated family for answers and dispatches each through the registry to a
 * receiver working on the main model. Frames a test makes up itself take the same way in through
 * receive and receiveText. The fixture builds model, program and receivers before it plugs the
 * unit in, and the family starts from the same preset as the program.
 */
#pragma once
// A unit's main model with a loaded four-chain preset, the grid family's receivers on a
// registry, and a unit behind a USB service whose link hands every frame to the simulated
// grid family and brings its answers back through the receivers, on the calling thread.

#include "app/presets/PresetTestSupport.h"
#include "support/ModelDocuments.h"
#include "support/PostedNotifications.h"
#include "support/SingleUnitThreadBase.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/UnitConnection.h"

#include "app/core/NotificationService.h"
#include "app/program/ProgramDeserializer.h"
#include "app/usb/IHotplugThread.h"
#include "app/usb/UsbController.h"
#include "app/usb/UsbService.h"
#include "app/usb/receivers/GridMessageReceiver.h"
#include "app/usb/receivers/GridMoveMessageReceiver.h"
#include "app/usb/receivers/IOMeterMessageReceiver.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"
#include "app/usb/receivers/SceneColorMessageReceiver.h"
#include "app/usb/receivers/SceneCopyMessageReceiver.h"
#include "app/usb/receivers/SceneLabelMessageReceiver.h"
#include "app/usb/receivers/SceneMessageReceiver.h"
#include "app/usb/receivers/UndoRedoMessageReceiver.h"
#include "app/usb/records/GridDataRecords.h"

#include <google/protobuf/text_format.h>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using Type = velmo::malvor::usb::MalvorMessageType;

// The type has to be named by the caller, as parsed<::Model> ("..."), since it cannot be deduced
// from the text. A text that does not parse is reported as a failure with the text shown, but the
// test runs on with whatever was read.
template <typename T>
T parsed (const std::string& text)
{
    T message;
    EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString (text, &message)) << text;
    return message;
}

/** The test catalogue with a block that has a level meter. */
inline juce::String gridCatalogue()
{
    // The block is spliced in by text: the closing tag of one category and the opening of category
    // 5 are found with their exact line break and indentation. If presetCatalogue is laid out
    // differently there, replace finds nothing and returns the catalogue unchanged, and model
    // 1004, which loadedPreset puts at (2, 5), is not defined.
    return juce::String (presetCatalogue)
        .replace ("</Category>\n  <Category id=\"5\"",
                  "<Model id=\"1004\" name=\"Comp\" blob=\"k\"><Parameter name=\"LEVEL\" type=\"float\" min=\"0\" max=\"10\"/>"
                  "<Parameter name=\"GR\" type=\"grMeter\" min=\"0\" max=\"10\"/></Model>\n  </Category>\n  <Category id=\"5\"");
}

/** The grid family's notifications. */
inline juce::StringArray gridNotifications()
{
    return { "willChangePresetModelsNotification", "didChangePresetModelNotification",
             "didChangePresetModelsNotification", "didChangePresetStompModeNotification",
             "didDisablePresetModelAuditioningNotification", "didReceiveSceneCopyDataNotification",
             "didMovePresetModelsNotification" };
}

/** A hot-plug thread that knows one unit, whose frames go to the simulated grid family;
    the family's answers are decoded from their bytes and dispatched at once. */
class GridUnitThread : public SingleUnitThreadBase
{
public:
    // The family and the registry are kept by reference and must outlive the thread; the fixture
    // declares both ahead of the service that owns it.
    GridUnitThread (juce::String unitPath, SimulatedGridFamily& family, velmo::malvor::usb::MessageReceiverRegistry& receivers)
        : SingleUnitThreadBase (std::move (unitPath)), unit (family), registry (receivers)
    {
    }

    std::set<juce::String> getDevicePaths() override { return { path }; }
    // Answers only whether the path is the known one; the status object is left as the caller
    // passed it.
    bool getDeviceStatus (const juce::String& p, velmo::malvor::usb::DeviceStatus&) override { return p == path; }

    // Returns false for a foreign path or a message that cannot be encoded, and in both cases
    // neither records a frame nor asks the family.
    bool sendMessage (const juce::String& p, const DeviceMessage& message) override
    {
        juce::MemoryBlock frame;
        if (! knows (p) || ! message.encode (frame))
            return false;
        // Recorded before the family is asked, so a test finds the request even if no answer
        // follows. The length is passed along because a frame may contain zero bytes.
        sent.push_back (UnitFrame::fromBytes (std::string ((const char*) frame.getData(), frame.getSize())));
        // The receivers run inside this call, before the sender gets its result, so anything a
        // receiver compares an answer with has to be in the model before the message is sent.
        for (const auto& answer : unit.answer (sent.back()))
            deliver (answer);
        return true;
    }

    /** A frame of the unit, as the receiver thread would bring it. */
    int deliver (const UnitFrame& frame)
    {
        const auto bytes = frame.bytes();
        const juce::MemoryBlock block (bytes.data(), bytes.size());
        DeviceMessage message (path);
        // The trailer is decoded first, and if that fails the payload is not tried. A failure is
        // reported but does not stop the dispatch below.
        EXPECT_TRUE (message.decodeTrailer (block) && message.decodePayload (block));
        return registry.dispatch (message);
    }

    // Frames in the order they were sent, added up over the whole test; a test interested in later
    // ones has to remember the size first.
    std::vector<UnitFrame> sent;

private:
    SimulatedGridFamily& unit;
    velmo::malvor::usb::MessageReceiverRegistry& registry;
};

class GridFixture : public ::testing::Test
{
protected:
    // The service and the controller are both given this path, and the thread accepts no other, so
    // the three have to agree for a message to get through.
    static inline const juce::String unitPath { "/dev/hidraw-grid" };

    GridFixture()
    {
        prepareModelKinds();
        // Small definitions for the submodels around the grid. The level meters start at -40.0,
        // their minimum, so a reading above it shows that a level has been written.
        documents.add ("gmMain.xml", R"(<modelDefinition class="model">
              <properties><intProperty id="gridMoveRequestId" default="0"/></properties>
              <submodels>
                <submodel id="grid" definition="gridModel.xml"/>
                <submodel id="undoRedo" definition="gmUndoRedo.xml"/>
                <submodel id="meter" definition="gmMeter.xml"/>
                <submodel id="deviceSettings" definition="gmDeviceSettings.xml"/>
              </submodels></modelDefinition>)")
            .add ("gmUndoRedo.xml", R"(<modelDefinition class="model"><properties>
              <intProperty id="undoFrames" default="0"/><intProperty id="redoFrames" default="0"/></properties></modelDefinition>)")
            .add ("gmMeter.xml", R"(<modelDefinition class="model"><properties>
              <doubleProperty id="gridXlr1" default="-40.0" min="-40.0" max="0.0"/></properties></modelDefinition>)")
            .add ("gmDeviceSettings.xml", R"(<modelDefinition class="model"><submodels>
              <submodel id="input1Settings" definition="gmPort.xml"/><submodel id="input2Settings" definition="gmPort.xml"/>
              <submodel id="output1Settings" definition="gmPort.xml"/><submodel id="send1Settings" definition="gmPort.xml"/>
              <submodel id="usbSettings" definition="gmUsb.xml"/><submodel id="hpSettings" definition="gmHp.xml"/>
              </submodels></modelDefinition>)")
            .add ("gmPort.xml", R"(<modelDefinition class="model"><properties>
              <doubleProperty id="levelMeter" default="-40.0" min="-40.0" max="0.0"/>
              <doubleProperty id="limiterMeter" default="-40.0" min="-40.0" max="0.0"/></properties></modelDefinition>)")
            .add ("gmUsb.xml", R"(<modelDefinition class="model"><properties>
              <doubleProperty id="in1lMeter" default="-40.0" min="-40.0" max="0.0"/></properties></modelDefinition>)")
            .add ("gmHp.xml", R"(<modelDefinition class="model"><properties>
              <doubleProperty id="levelMeterL" default="-40.0" min="-40.0" max="0.0"/>
              <boolProperty id="limiterActiveMeter" default="false"/></properties></modelDefinition>)");

        repository = createNode<velmo::malvor::modelRepo::Repository> ("modelRepoRepository.xml");
        repository->buildFromCatalogue (catalogueTree (gridCatalogue()), {});
        main = documents.create ("gmMain.xml");
        grid = main->getSubModel ("grid");
        program = grid->getSubModel<velmo::malvor::program::Program> ("program");
        // The repository goes in before the preset is read, because the preset names its blocks by
        // id alone, such as the Comp's 1004 from gridCatalogue.
        program->setRepository (repository.get());
        EXPECT_TRUE (velmo::malvor::program::ProgramDeserializer (program.get()).deserialize (loadedPreset()));
        // Set by hand, because the preset was read straight into the program and no message from
        // the unit has announced it.
        grid->set ("presetLoaded", true);

        // The receivers get a plain pointer and do not keep the model alive; main is declared
        // before the registry and so is released after it.
        auto* m = main.get();
        registry.add (Type::Grid, std::make_unique<velmo::malvor::usb::GridMessageReceiver> (m));
        registry.add (Type::GridMove, std::make_unique<velmo::malvor::usb::GridMoveMessageReceiver> (m));
        registry.add (Type::Scene, std::make_unique<velmo::malvor::usb::SceneMessageReceiver> (m));
        registry.add (Type::SceneColor, std::make_unique<velmo::malvor::usb::SceneColorMessageReceiver> (m));
        registry.add (Type::SceneLabel, std::make_unique<velmo::malvor::usb::SceneLabelMessageReceiver> (m));
        registry.add (Type::SceneCopy, std::make_unique<velmo::malvor::usb::SceneCopyMessageReceiver> (m));
        registry.add (Type::UndoRedo, std::make_unique<velmo::malvor::usb::UndoRedoMessageReceiver> (m));
        registry.add (Type::IOMeter, std::make_unique<velmo::malvor::usb::IOMeterMessageReceiver> (m));

        service.enableCommunication();
        service.addPluggedDevice (unitPath);
        controller = std::make_shared<velmo::malvor::common::UsbController> (service, unitPath, nullptr, main.get());
    }

    /** Four chains of eight slots: a Plexi at (0, 0) and (1, 2), a Comp at (2, 5), the rest
        empty; every column bypass with its eight scenes, eight scene labels and colours. */
    static ::BinaryPreset loadedPreset()
    {
        ::BinaryPreset preset;
        for (int row = 0; row < 4; ++row)
        {
            auto& chain = *preset.add_chains();
            auto* points = chain.add_split_control_points();
            // Split and mix start at -1, outside columns 0 to 7, so a test that moves one to a
            // column sees a change.
            points->set_split (-1);
            points->set_mix (-1);
            for (int column = 0; column < 8; ++column)
            {
                // Empty slots get an empty Model too, so a model's index in its chain stays its
                // column: the Comp is models (5) of chains (2), with five empty ones before it.
                const bool plexi = (row == 0 && column == 0) || (row == 1 && column == 2);
                const bool comp = row == 2 && column == 5;
                *chain.add_models() = plexi ? modelMessage (1001, 5) : comp ? modelMessage (1004, 4) : ::Model();
            }
            *preset.add_bypass() = bypassMessage (8);
        }
        preset.add_tags ("old");
        // All eight scenes start with the same label and colour, so a label or colour changed by a
        // message stands out from the rest.
        for (int scene = 0; scene < 8; ++scene)
        {
            preset.add_scene_labels ("Scene");
            preset.add_scene_colors (0);
        }
        return preset;
    }

    /** The message the receivers would get from the unit, through the registry. */
    int receive (int type, const google::protobuf::Message& message) { return unitThread->deliver (UnitFrame::of (type, message)); }

    // The prototype only supplies the message type: New makes an empty message of the same kind,
    // owned here, and the prototype itself is not changed. A text that does not parse is reported,
    // yet what was read is still delivered.
    int receiveText (int type, const google::protobuf::Message& prototype, const std::string& text)
    {
        std::unique_ptr<google::protobuf::Message> message (prototype.New());
        EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString (text, message.get())) << text;
        return receive (type, *message);
    }

    std::shared_ptr<velmo::malvor::program::Model> slot (int row, int column) const { return program->getChain (row)->getModel (column); }

    /** A value in parameter units. */
    double value (int row, int column, int parameter, int scene) const
    {
        // All four indices count from zero and each step is followed without a check, so the slot
        // must hold a block with that parameter and scene.
        return slot (row, column)->getParameter (parameter)->getValue (scene)->get<double> ("value");
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // controller is released before the service, the service with its thread before the family and
    // the registry it refers to, and the receivers before the main model.
    ModelDocuments documents;
    PostedNotifications posted { gridNotifications() };
    std::shared_ptr<velmo::malvor::modelRepo::Repository> repository;
    std::shared_ptr<velmo::mvc::ModelNode> main, grid;
    std::shared_ptr<velmo::malvor::program::Program> program;
    velmo::malvor::usb::MessageReceiverRegistry registry;
    // The family keeps a preset of its own, made by the same function the program was read from,
    // so unit and model agree when a test begins.
    SimulatedGridFamily unit { loadedPreset() };

    // Owned by the service and null until the factory below has run, so receive cannot be used
    // earlier. It stands ahead of service so that this null is not written over a thread the
    // factory has already made.
    GridUnitThread* unitThread = nullptr;
    velmo::malvor::UsbService service { [this] (const velmo::malvor::usb::HotplugSettings&)
    {
        auto made = std::make_unique<GridUnitThread> (unitPath, unit, registry);
        // Taken before the return hands the thread over to the service, which leaves this pointer
        // as the fixture's only way to it.
        unitThread = made.get();
        return made;
    } };
    std::shared_ptr<velmo::malvor::common::UsbController> controller;
};
} // namespace malvor::test
